#include "ui/explorer/diagram_explorer.h"

#include <utility>

#include "draw/diagram_picture.h"
#include "draw/framebuffer_canvas.h"
#include "messages/picture_texts.h"

namespace ui {

DiagramExplorer::DiagramExplorer(const compute::Diagram& diagram,
                                 int variable,
                                 std::string equation,
                                 messages::Language language)
    : diagram_(diagram),
      variable_(variable),
      equation_(std::move(equation)),
      language_(language) {}

ExplorerAction DiagramExplorer::Handle(const bgi::PictureEvent& event) {
  using Kind = bgi::PictureEvent::Kind;
  if (event.kind == Kind::Closed ||
      (event.kind == Kind::Key && event.key == bgi::PictureKey::Escape)) {
    return ExplorerAction::End;
  }
  return event.kind == Kind::Resize ? ExplorerAction::Redraw
                                    : ExplorerAction::None;
}

void DiagramExplorer::Draw(bgi::Framebuffer& screen) const {
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  const messages::BandWords words = messages::PictureBandTexts(language_);
  draw::FramebufferCanvas canvas(screen);
  draw::DrawDiagramPicture(diagram_, variable_, equation_,
                           {"", words.continue_hint}, canvas);
}

}  // namespace ui
