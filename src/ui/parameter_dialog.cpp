#include "ui/parameter_dialog.h"

#include <cstdio>
#include <vector>

#include "charset/cp437.h"
#include "formula/parameters.h"
#include "messages/parameter_texts.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "real/real6.h"
#include "tv/application.h"
#include "tv/controls.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "ui/session_parameters.h"

namespace ui {

namespace {

using messages::Cp437Text;
using Id = messages::MessageId;
using tv::Rect;

// The fewest digits that read back to the same Real6 value.
std::string ValueText(const real::Real6& value) {
  char text[48];
  // Starts at 6 digits, and %Lg drops trailing zeros, so 0.5 gives "0.5". A value like -1/3 takes
  // more rounds until StrToReal returns the same Real6. The limit of 20 digits ends the loop even
  // when no text reads back equal.
  for (int digits = 6;; ++digits) {
    std::snprintf(text, sizeof text, "%.*Lg", digits, real::LoadReal6(value));
    real::ConvStatus status;
    real::Real6 read;
    real::StrToReal(text, read, status);
    if ((status.conv_ok && read == value) || digits >= 20) {
      return text;
    }
  }
}

// The error box: 64 x 9, centred on the 80 x 23 desktop; its text area
// holds lines of kErrorLineWidth columns.
const Rect kErrorBounds(8, 7, 72, 16);
constexpr std::size_t kErrorLineWidth = 56;
// An entry longer than this is shown cut, so the box holds its message.
constexpr std::size_t kShownEntry = 30;

// Breaks `text` at blanks into lines of at most `width` columns (a longer
// word is cut).
std::vector<std::string> WrapLines(std::string_view text, std::size_t width) {
  // Starting with one empty line keeps lines.back() valid, and an empty text gives one empty line.
  std::vector<std::string> lines(1);
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size()
                                                       : blank + 1);
    word = word.substr(0, width);
    // The 1 counts the joining blank: at width 56, a line of 50 columns still takes a word of 5,
    // while a word of 6 starts a new line.
    if (!lines.back().empty() &&
        lines.back().size() + 1 + word.size() > width) {
      lines.emplace_back();
    }
    lines.back() += (lines.back().empty() ? "" : " ") + std::string(word);
  }
  return lines;
}

}  // namespace

std::string ParameterListText(const model::Parameters& parameters) {
  std::string text;
  for (const model::Parameter& parameter : parameters) {
    text += text.empty() ? "" : ", ";
    text += parameter.name + "=" + ValueText(parameter.value);
  }
  return text;
}

std::variant<model::Parameters, std::vector<std::string>> ReadParameterText(
    std::string_view cp437,
    messages::Language language) {
  auto read =
      formula::ParseParameterList(cp437, formula::ParameterNames::System);
  if (auto* error = std::get_if<formula::ParameterError>(&read)) {
    if (error->entry.size() > kShownEntry) {
      error->entry = error->entry.substr(0, kShownEntry) + "...";
    }
    // The entry goes into the message as UTF-8 and comes back as CP437.
    error->entry = charset::Cp437ToUtf8(error->entry);
    return WrapLines(
        messages::ToCp437(messages::ParameterErrorText(*error, language)),
        kErrorLineWidth);
  }
  return std::get<model::Parameters>(std::move(read));
}

std::unique_ptr<tv::TDialog> MakeParameterDialog(const std::string& text,
                                                 messages::Language language) {
  auto dialog = std::make_unique<tv::TDialog>(
      Rect(0, 0, 62, 9), Cp437Text(Id::ParameterTitle, language));
  dialog->options |= tv::ofCentered;
  dialog->help_ctx = hcParameter;
  auto* line = dialog->Insert(std::make_unique<tv::TInputLine>(
      Rect(11, 2, 59, 3), kParameterTextLength));
  dialog->Insert(std::make_unique<tv::TLabel>(
      Rect(2, 2, 10, 3), Cp437Text(Id::ParameterLabel, language), line));
  dialog->Insert(std::make_unique<tv::TStaticText>(
      Rect(11, 3, 59, 4), Cp437Text(Id::ParameterHint, language)));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(16, 5, 26, 7), Cp437Text(Id::ButtonOk, language), tv::cmOK,
      tv::bfDefault));
  dialog->Insert(std::make_unique<tv::TButton>(
      Rect(35, 5, 45, 7), Cp437Text(Id::ButtonEnd, language), tv::cmCancel,
      tv::bfNormal));
  dialog->SetData({text});
  line->Select();
  return dialog;
}

void ShowWrappedError(std::string_view text) {
  // The text is converted before wrapping, so the width counts columns and not UTF-8 bytes.
  tv::MessageBoxRect(
      kErrorBounds,
      tv::CenteredLines(WrapLines(messages::ToCp437(text), kErrorLineWidth)),
      tv::mfError | tv::mfOKButton);
}

void RunParameterDialog(Session& session) {
  std::string text = ParameterListText(session.parameters);
  for (;;) {
    std::unique_ptr<tv::TDialog> dialog =
        MakeParameterDialog(text, session.language);
    if (tv::Desktop()->ExecView(*dialog) != tv::cmOK) {
      return;
    }
    const tv::DataRecord record = dialog->GetData();
    text = record.empty() ? std::string() : record.front();
    auto read = ReadParameterText(text, session.language);
    if (auto* parameters = std::get_if<model::Parameters>(&read)) {
      SetSessionParameters(session, std::move(*parameters));
      return;
    }
    tv::MessageBoxRect(
        kErrorBounds,
        tv::CenteredLines(std::get<std::vector<std::string>>(read)),
        tv::mfError | tv::mfOKButton);
  }
}

}  // namespace ui
