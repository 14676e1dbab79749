#pragma once

// A bifurcation diagram on the picture output: shown until Esc (or the
// window closes), drawn again after a resize.

#include <string>

#include "compute/continuation.h"
#include "messages/language.h"
#include "ui/explorer/picture_explorer.h"

namespace ui {

class DiagramExplorer final : public PictureExplorer {
 public:
  /// Shows `diagram` (which must outlive this) with variable `variable`
  /// up and `equation` (CP437) in the band, which speaks `language`.
  DiagramExplorer(const compute::Diagram& diagram,
                  int variable,
                  std::string equation,
                  messages::Language language);

  ExplorerAction Handle(const bgi::PictureEvent& event) override;
  void Draw(bgi::Framebuffer& screen) const override;

 private:
  const compute::Diagram& diagram_;
  int variable_;
  std::string equation_;
  messages::Language language_;
};

}  // namespace ui
