#pragma once

// The lines of a text file as the system problem file's reader sees them.

#include <cstddef>
#include <string_view>

namespace files {

/// Splits the bytes into lines that end at LF, CR LF or CR.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view bytes) : rest_(bytes) {}

  /// The next line without its end, or false at the end of the bytes.
  bool Next(std::string_view& line) {
    if (rest_.empty()) {
      return false;
    }
    ++number_;
    const std::size_t end = rest_.find_first_of("\r\n");
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      rest_ = {};
      return true;
    }
    const bool crlf =
        rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
    return true;
  }

  /// 1-based number of the line Next gave last.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

}  // namespace files
