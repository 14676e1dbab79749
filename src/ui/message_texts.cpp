#include "ui/message_texts.h"

#include <algorithm>
#include <optional>

#include "charset/cp437.h"
#include "messages/file_error_texts.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "tv/application.h"
#include "tv/message_box.h"

namespace ui {

using messages::Cp437Lines;
using messages::Cp437Text;
using messages::MessageId;

std::string InputErrorText(messages::Language language) {
  return tv::CenteredLines(Cp437Lines(MessageId::InputErrorText, language));
}

std::string SystemInputErrorText(messages::Language language) {
  return tv::CenteredLines(
      Cp437Lines(MessageId::SystemInputErrorText, language));
}

std::string SystemMethodErrorText(std::string_view found,
                                  messages::Language language) {
  return tv::CenteredLines(messages::Cp437Lines(
      messages::Format(MessageId::SystemMethodError, language,
                       {{"found", charset::Cp437ToUtf8(found)}})));
}

std::string FileNotFoundText(messages::Language language) {
  return tv::CenteredLines({Cp437Text(MessageId::FileNotFound, language)}) +
         "\x0D\x0D";
}

std::string OverwriteText(messages::Language language) {
  return tv::CenteredLines({Cp437Text(MessageId::FileExists, language),
                            Cp437Text(MessageId::OverwriteQuestion, language)});
}

std::string FileErrorBoxText(const files::FileError& error,
                             int width,
                             messages::Language language) {
  std::string path;
  if (std::optional<std::string> cp437 = charset::Utf8ToCp437(error.path)) {
    path = *cp437;
  } else {
    for (char c : error.path) {
      path += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
  }
  // A long path keeps its end, where the file name is.
  if (static_cast<int>(path.size()) > width) {
    path =
        "..." + path.substr(path.size() - static_cast<std::size_t>(width - 3));
  }
  return tv::CenteredLines(
      {path, messages::ToCp437(messages::FileErrorDetail(error, language))});
}

void ShowFileError(const files::FileError& error, messages::Language language) {
  // Wider than the standard box: a path and a message with the text found.
  constexpr int kWidth = 64;
  constexpr int kHeight = 10;
  const tv::TDesktop* desktop = tv::Desktop();
  const tv::Point size = desktop ? desktop->Size() : tv::Point{80, 23};
  const int x = std::max(0, (size.x - kWidth) / 2);
  const int y = std::max(0, (size.y - kHeight) / 2);
  tv::MessageBoxRect(tv::Rect(x, y, x + kWidth, y + kHeight),
                     FileErrorBoxText(error, kWidth - 5, language),
                     tv::mfError | tv::mfOKButton);
}

void ShowCompileError(std::string_view formula,
                      const formula::CompileError& error,
                      messages::Language language,
                      std::string_view heading) {
  const tv::Rect bounds(13, 6, 67, 17);
  std::vector<std::string> lines =
      messages::CompileErrorBoxLines(formula, error, language);
  if (!heading.empty()) {
    lines.insert(lines.begin(), std::string(heading));
  }
  tv::MessageBoxRect(bounds, tv::CenteredLines(lines),
                     tv::mfError | tv::mfOKButton);
}

}  // namespace ui
