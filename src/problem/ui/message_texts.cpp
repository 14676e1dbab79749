/*
 * Builds centred message box text, with code 13 only between lines, and shows a file error through
 * it.
 */
#include "problem/ui/message_texts.h"

#include "tv/message_box.h"

namespace problem {

std::string CenteredLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // An empty first line still leaves code 3 here.
    if (!text.empty()) {
      text += '\x0D';
    }
    text += '\x03';
    text += line;
  }
  return text;
}

void ShowFileError(const FileError& error) {
  tv::MessageBox(CenteredLines({FileErrorText(error)}),
                 tv::mfError | tv::mfOKButton);
}

}  // namespace problem
