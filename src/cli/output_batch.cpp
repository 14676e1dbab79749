#include "cli/output_batch.h"

#include "cli/command_line.h"
#include "cli/commands.h"
#include "files/file_io.h"
#include "messages/text.h"

namespace cli {

int OutputBatch::Commit(std::ostream& out,
                        std::ostream& err,
                        messages::Language language) const {
  // A picture added under the name "-" goes to standard output too.
  std::vector<std::pair<std::string, std::string>> files;
  std::optional<std::string> stream_text = stream_text_;
  for (const auto& [name, bytes] : files_) {
    if (name == "-") {
      stream_text = bytes;
    } else {
      files.emplace_back(name, bytes);
    }
  }
  if (auto error = files::WriteFilesAtomically(files)) {
    PrintFileError(err, *error, language);
    return kExitCantCreate;
  }
  if (stream_text) {
    out.write(stream_text->data(),
              static_cast<std::streamsize>(stream_text->size()));
    out.flush();
    if (!out) {
      err << messages::Text(messages::MessageId::CliStdoutWriteError, language)
          << '\n';
      return kExitCantCreate;
    }
  }
  return kExitOk;
}

}  // namespace cli
