#pragma once

// The outputs of one run, written all or none: every file together (none
// changes when one cannot be written), then the one output on standard
// output.

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "messages/language.h"

namespace cli {

class OutputBatch {
 public:
  /// Adds the output `target` (a file name, "-" for standard output, or
  /// nothing for an output not asked for) with the bytes `make_bytes()`
  /// makes; they are made only when the output is asked for.
  template <typename MakeBytes>
  void Add(const std::optional<std::string>& target, MakeBytes make_bytes) {
    if (!target) {
      return;
    }
    if (*target == "-") {
      stream_text_ = make_bytes();
    } else {
      files_.emplace_back(*target, make_bytes());
    }
  }

  /// The files so far (name, bytes), for those that add several at once.
  std::vector<std::pair<std::string, std::string>>& files() { return files_; }

  /// Writes the files atomically, then the stream output to `out` (that of
  /// a file named "-", as a picture adds it, if any). Returns kExitOk, or
  /// kExitCantCreate with the reason on `err`.
  int Commit(std::ostream& out,
             std::ostream& err,
             messages::Language language) const;

 private:
  std::vector<std::pair<std::string, std::string>> files_;
  std::optional<std::string> stream_text_;
};

}  // namespace cli
