#pragma once

// The phase plane of a system as the user explores it:
// trajectories through chosen points, the direction field, nullclines,
// typed equilibria, separatrices, other views and the time picture.

#include <memory>
#include <string>
#include <vector>

#include "compute/solve_system.h"
#include "compute/system_parts.h"
#include "draw/draw_plot.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "ui/explorer/explorer_core.h"
#include "ui/explorer/phase_explorer_state.h"
#include "ui/explorer/picture_explorer.h"

namespace ui {

class PhaseExplorer : public PictureExplorer {
 public:
  /// The explorer of `problem` whose first picture `first` is: Solve
  /// of the problem with the starts, view, layers and events of `shown`
  /// (none in a fresh state). The problem's parameters are the ones P and
  /// [ ] { } change; `0` returns to the fitted view and to their first
  /// values. The events of `first` are located on every trajectory traced
  /// later; with a section among them the section picture comes first (O
  /// switches to the orbits). The band speaks `language`.
  PhaseExplorer(model::OdeProblem problem,
                compute::Solved first,
                messages::Language language,
                PhaseExplorerState shown = {});

  /// Applies a key, click or resize and computes what it changed: a new
  /// start only its trajectory, a layer key only that layer, a view or a
  /// parameter value the whole picture; the result is the picture
  /// Solve gives for what is shown. A view or a layer that cannot be
  /// computed in time leaves the picture as it was and says so in the band.
  ExplorerAction Handle(const bgi::PictureEvent& event) override;

  /// Draws the phase picture (or the time picture), the crosshair and the
  /// band. In a fresh explorer this is exactly the first phase picture.
  void Draw(bgi::Framebuffer& screen) const override;

  const PhaseExplorerState& state() const { return state_; }
  /// What the current picture shows, as computed.
  const compute::Solved& solved() const { return solved_; }

 private:
  // What a computation depends on; the picture is computed again only when
  // it changes, and only the parts that changed.
  struct Request {
    std::vector<model::Point> starts;
    std::optional<compute::ViewRange> view;
    compute::PlaneLayers layers;
    model::Parameters parameters;
    /// The plane the trajectories are traced in (no depth).
    compute::PlotAxes plane;
    friend bool operator==(const Request&, const Request&) = default;
  };
  Request CurrentRequest() const;
  bool Compute(const Request& request);
  bool ComputeAll(const Request& request, std::size_t kept);
  void ToNewPlane();
  bool ComputeStarts(const Request& request);
  // C and G: the cycle nearest the crosshair, the largest exponent.
  void Answer(PhaseRequest request);
  std::vector<double> CrosshairState() const;

  model::OdeProblem problem_;
  PhaseExplorerState state_;
  compute::Solved solved_;
  Request computed_;
  std::string equation_;
  messages::Language language_;
  draw::BandTexts band_;
  ExplorerCore core_;
};

/// The window title of `problem`'s pictures (UTF-8).
std::string SystemPictureTitle(const model::OdeProblem& problem,
                               messages::Language language);

}  // namespace ui
