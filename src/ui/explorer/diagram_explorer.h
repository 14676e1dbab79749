#pragma once

// A bifurcation diagram as the user explores it: the crosshair reads the
// nearest point, zoom and pan redraw it in other views (it is never
// computed again), and Enter opens the phase picture of the problem at
// that point's parameter value, from its state; Esc there comes back to
// the diagram as it was.

#include <memory>
#include <optional>
#include <string>

#include "compute/continuation.h"
#include "draw/phase_axes.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "ui/explorer/diagram_explorer_state.h"
#include "ui/explorer/explorer_core.h"
#include "ui/explorer/phase_explorer.h"
#include "ui/explorer/picture_explorer.h"

namespace ui {

class DiagramExplorer final : public PictureExplorer {
 public:
  /// Shows `diagram` (which must outlive this) of `problem` (copied) with
  /// variable `variable` up and `equation` (CP437) in the band; the band and
  /// the phase picture it opens speak `language`.
  DiagramExplorer(const model::OdeProblem& problem,
                  const compute::Diagram& diagram,
                  int variable,
                  std::string equation,
                  messages::Language language);
  DiagramExplorer(const model::OdeProblem& problem,
                  compute::Diagram&& diagram,
                  int variable,
                  std::string equation,
                  messages::Language language) = delete;  // it would dangle

  /// Applies a key, click or resize (HandleDiagramEvent); a new view gets
  /// new axes, and one that cannot be labelled leaves the last and says so.
  /// While the phase picture is open every event goes to it, and its Esc
  /// returns here (a closed window ends both).
  ExplorerAction Handle(const bgi::PictureEvent& event) override;

  /// Draws the diagram in its view, the crosshair and the band; or the
  /// phase picture while it is open. In a fresh explorer this is exactly
  /// DrawDiagramPicture.
  void Draw(bgi::Framebuffer& screen) const override;

  const DiagramExplorerState& state() const { return state_; }
  /// The open phase picture, or null.
  const PhaseExplorer* phase() const { return phase_.get(); }

 private:
  bool FitView();
  void OpenPhase();

  model::OdeProblem problem_;
  const compute::Diagram& diagram_;
  int variable_;
  std::string equation_;
  messages::Language language_;
  draw::PictureAxes axes_;
  DiagramExplorerState state_;
  ExplorerCore core_;
  std::unique_ptr<PhaseExplorer> phase_;
};

}  // namespace ui
