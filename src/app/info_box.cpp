#include "app/info_box.h"

#include <memory>

#include "tv/application.h"
#include "tv/controls.h"
#include "tv/text.h"
#include "tv/window.h"

namespace app {

std::string InfoText() {
  return tv::Cp437(
      "\r"
      "\003Numerische Lösung von expliziten\r"
      "\003Differential-Gleichungen erster Ordnung\r"
      "\r"
      "\003Version 1.0 (2026)\r"
      "\003Das dglplot-Projekt");
}

void ShowInfo() {
  tv::TDialog dialog(tv::Rect(0, 0, 45, 11), "Info");
  dialog.options |= tv::ofCentered;
  tv::Rect r = dialog.GetExtent();
  r.Grow(-1, -1);
  r.b.y -= 3;
  dialog.Insert(std::make_unique<tv::TStaticText>(r, InfoText()));
  dialog.Insert(std::make_unique<tv::TButton>(tv::Rect(17, 8, 27, 10), "~O~K",
                                              tv::cmOK, tv::bfDefault));
  tv::Desktop()->ExecView(dialog);
}

}  // namespace app
