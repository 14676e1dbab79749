#include "cli/output_batch.h"

#include "cli/command_line.h"
#include "cli/commands.h"
#include "files/file_io.h"
#include "messages/text.h"

namespace cli {

int OutputBatch::Commit(std::ostream& out,
                        std::ostream& err,
                        messages::Language language) const {
  if (auto error = files::WriteFilesAtomically(files_)) {
    PrintFileError(err, *error, language);
    return kExitCantCreate;
  }
  if (stream_text_) {
    out.write(stream_text_->data(),
              static_cast<std::streamsize>(stream_text_->size()));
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
