#pragma once

// The rules by which keys and clicks change the shown bifurcation diagram
// (the common crosshair, zoom, pan and help; Enter asks for the phase
// picture), and the diagram's point nearest the crosshair. Pure: tested
// without a terminal.

#include <optional>
#include <vector>

#include "bgi/picture_output.h"
#include "compute/continuation.h"
#include "model/axis_scale.h"
#include "model/ode_problem.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// What the user has changed in one showing of a diagram.
struct DiagramExplorerState {
  /// The crosshair, the view (nothing: the fitted one), the axes shown and
  /// the band's note (Help, ViewNotPossible); no starts, layers or
  /// parameters.
  ExplorerState common;
  /// Enter asked for the phase picture at the point nearest the crosshair
  /// (the explorer clears it).
  bool phase_requested = false;
  /// The phase picture took longer than the time budget; until the next
  /// key.
  bool phase_too_long = false;
};

/// Applies one key, click or resize to `state`: arrows move the crosshair
/// (the first shows it at the centre), a left click in the plot area puts
/// it there, + and - zoom about it, Ctrl with an arrow, PgUp, PgDn, Home and
/// End pan by a quarter, 0 returns to the fitted view (each a Recompute of
/// the axes only: the diagram is not computed again), Enter asks for the
/// phase picture when there is a crosshair, H or F1 shows the keys until
/// the next key, Esc ends. Other keys only end a note.
ExplorerAction HandleDiagramEvent(DiagramExplorerState& state,
                                  const bgi::PictureEvent& event);

/// What the crosshair reads: one point of the diagram.
struct DiagramPoint {
  enum class Kind {
    Equilibrium,    ///< a point of a branch of equilibria
    CycleLeast,     ///< a cycle at its least value of the variable
    CycleGreatest,  ///< a cycle at its greatest value
    Special,        ///< a fold, Hopf point or branch point
  };
  Kind kind = Kind::Equilibrium;
  /// Indices into Diagram::branches and its points, or for Special into
  /// Diagram::special_points (`point` then unused).
  int branch = 0;
  int point = 0;
  /// The parameter's value, the plotted variable's value there (a cycle's
  /// least or greatest) and the whole state a phase picture starts from.
  double value = 0.0;
  double y = 0.0;
  std::vector<double> state;
};

/// How near (in pixels, in both directions) the crosshair must be to a
/// special point's mark for that point to win over the branches' points.
inline constexpr int kSpecialPickRadius = 4;

/// The point of `diagram` (variable `variable` up, drawn with `scale`)
/// nearest `crosshair` on the screen: a special point whose mark the
/// crosshair is on (within kSpecialPickRadius), else the nearest among
/// every branch point (a cycle as its least and its greatest value) and
/// special point. Points with a value that is not finite are skipped;
/// nothing when none is left.
std::optional<DiagramPoint> NearestDiagramPoint(const compute::Diagram& diagram,
                                                int variable,
                                                const model::AxisScale& scale,
                                                const Crosshair& crosshair);

/// `problem` at `point`: the diagram's parameter (by name, case ignored;
/// added when missing) set to point.value rounded to a Real6, and
/// point.state as the start.
model::OdeProblem ProblemAtPoint(const model::OdeProblem& problem,
                                 const compute::Diagram& diagram,
                                 const DiagramPoint& point);

}  // namespace ui
