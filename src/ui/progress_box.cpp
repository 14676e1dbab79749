#include "ui/progress_box.h"

#include <string>

#include "messages/progress_texts.h"
#include "messages/text.h"
#include "tv/application.h"
#include "tv/controls.h"
#include "tv/window.h"

namespace ui {

namespace {

constexpr int kWidth = 44;
constexpr int kHeight = 8;
// The box is drawn again at most this often.
constexpr auto kDrawInterval = std::chrono::milliseconds(100);

// The box's lines, each centred ("\x03"), separated by "\r".
std::string BoxText(const compute::Progress& progress,
                    messages::Language language) {
  std::string text;
  for (const std::string& line : messages::Cp437Lines(messages::ProgressText(
           messages::MessageId::ProgressBoxText, progress, language))) {
    if (!text.empty()) {
      text += '\r';
    }
    if (!line.empty()) {
      text += "\x03" + line;
    }
  }
  return text;
}

}  // namespace

ProgressBox::ProgressBox(messages::Language language,
                         std::chrono::milliseconds delay)
    : start_(std::chrono::steady_clock::now()),
      delay_(delay),
      language_(language) {}

ProgressBox::~ProgressBox() {
  if (dialog_ != nullptr) {
    tv::Desktop()->Remove(dialog_);
    tv::TApplication::Current()->Redraw();
  }
}

compute::ProgressCallback ProgressBox::Callback() {
  return [this](const compute::Progress& progress) { return Update(progress); };
}

bool ProgressBox::Update(const compute::Progress& progress) {
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < delay_) {
    return true;
  }
  tv::TApplication* app = tv::TApplication::Current();
  if (app == nullptr) {
    return true;
  }
  if (dialog_ == nullptr) {
    const tv::Point size = tv::Desktop()->Size();
    const int left = (size.x - kWidth) / 2;
    const int top = (size.y - kHeight) / 2;
    dialog_ = tv::Desktop()->Insert(std::make_unique<tv::TDialog>(
        tv::Rect(left, top, left + kWidth, top + kHeight),
        messages::Cp437Text(messages::MessageId::ProgressTitle, language_)));
    text_ = dialog_->Insert(std::make_unique<tv::TStaticText>(
        tv::Rect(2, 2, kWidth - 2, kHeight - 1), ""));
    last_draw_ = now - kDrawInterval;
  }
  if (now - last_draw_ >= kDrawInterval) {
    text_->text = BoxText(progress, language_);
    text_->DrawView();
    app->Redraw();
    last_draw_ = now;
  }
  for (tv::TEvent event = app->terminal().ReadEvent(0);
       event.what != tv::evNothing; event = app->terminal().ReadEvent(0)) {
    if (event.what == tv::evKeyDown && event.key.key_code == tv::kbEsc) {
      return false;
    }
  }
  return true;
}

}  // namespace ui
