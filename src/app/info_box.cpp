#include "app/info_box.h"

#include <memory>

#include "messages/text.h"
#include "tv/application.h"
#include "tv/controls.h"
#include "tv/text.h"
#include "tv/window.h"

namespace app {

std::string InfoText(messages::Language language) {
  // An empty first line, then the lines centred; an empty line of the text
  // stays without the centring mark.
  std::string text;
  for (const std::string& line :
       messages::Cp437Lines(messages::MessageId::InfoText, language)) {
    text += '\r';
    if (!line.empty()) {
      text += '\003' + line;
    }
  }
  return text;
}

void ShowInfo(messages::Language language) {
  tv::TDialog dialog(
      tv::Rect(0, 0, 45, 11),
      messages::Cp437Text(messages::MessageId::InfoTitle, language));
  dialog.options |= tv::ofCentered;
  tv::Rect r = dialog.GetExtent();
  r.Grow(-1, -1);
  r.b.y -= 3;
  dialog.Insert(std::make_unique<tv::TStaticText>(r, InfoText(language)));
  dialog.Insert(std::make_unique<tv::TButton>(
      tv::Rect(17, 8, 27, 10),
      messages::Cp437Text(messages::MessageId::ButtonOk, language), tv::cmOK,
      tv::bfDefault));
  tv::Desktop()->ExecView(dialog);
}

}  // namespace app
