#pragma once

// The rules by which keys and clicks change the phase picture of a system:
// the scalar explorer's rules (crosshair, trajectories through points, zoom,
// pan, field, lines, help) plus the layers only a system has.

#include <optional>

#include "bgi/picture_output.h"
#include "compute/solve_system.h"
#include "model/projection3.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// What C and Y ask the explorer to compute (it clears the request).
enum class PhaseRequest { None, Cycle, Lyapunov };

/// What the last C, G, O or S came to, shown in the band until the next
/// key.
enum class DynamicsNote {
  None,
  Cycle,      ///< the newest cycle: period, stability, multipliers
  NoCycle,    ///< none near the crosshair
  Lyapunov,   ///< the largest exponent of the problem's trajectory
  TooLong,    ///< given up after the time budget
  Help,       ///< the help's third page (H on the second): C, G and O
  Section,    ///< O: the section picture now, with its number of points
  Orbits,     ///< O: the orbit picture now
  NoSection,  ///< O without a section: how to give one
  NoSaddle,   ///< S found no saddle in the view, so no separatrices
};

/// What the user has changed in one showing of a phase picture.
struct PhaseExplorerState {
  /// Crosshair, trajectories through points (`starts`), view, axes, the
  /// field (R) and joined lines (L), the band's note.
  ExplorerState common;
  bool nullclines = false;    ///< N
  bool equilibria = false;    ///< E
  bool separatrices = false;  ///< S
  bool time = false;          ///< T: every variable over t
  /// Whether the picture has a section (show --section): only then does O
  /// switch between the section picture and the orbits.
  bool has_section = false;
  /// O: the section picture (only the points where the trajectories cross
  /// their sections) instead of the trajectories.
  bool section = false;
  PhaseRequest request = PhaseRequest::None;
  DynamicsNote dynamics = DynamicsNote::None;
  /// The axes shown (X, Y, Z): the plane's two (t or variables), and the
  /// depth (compute::kNoAxis: the plane; a variable: the 3-D view). Kept
  /// up to date by whoever computes the picture.
  compute::PlotAxes axes;
  /// The number of the system's variables, through which X, Y, Z cycle.
  int variables = 2;
  /// How the 3-D view's box is seen (arrows, a drag, + and -).
  model::View3 view3;
  /// Where the mouse was at the last click or drag step (a drag turns the
  /// 3-D view by the way it moved since).
  std::optional<Crosshair> drag_from;
  /// A layer's key pressed where its layer is not drawn: R or N outside
  /// the plane of two, E outside it and the 3-D view, S outside it.
  enum class PlaneNote { None, FieldAndNullclines, Equilibria, Separatrices };
  PlaneNote plane_note = PlaneNote::None;
  /// Whether the field and the nullclines can be drawn: in the plane of
  /// the two variables of a system of two.
  bool PlaneOfTwo() const {
    return variables == 2 && axes == compute::PlotAxes{0, 1};
  }
  bool ThreeD() const { return axes.ThreeD() && !time; }
  /// Whether the picture drawn is the section picture (the time picture
  /// and the 3-D view draw the trajectories).
  bool SectionShown() const {
    return section && has_section && !time && !ThreeD();
  }
};

/// Applies one key, click or resize to `state`: N, E and S switch the
/// nullclines, the equilibria and the separatrices (each computed for the
/// view: Recompute), T switches between the phase picture and the time
/// picture, C asks for the cycle nearest the crosshair and G for the
/// largest Lyapunov exponent (`request`; any key clears `dynamics`), O
/// switches between the section picture and the orbits when `has_section`
/// (else the band says how to give a section; the time picture and the
/// 3-D view ignore it), H three times shows the third page of the help (C, G
/// and O); every other event as HandleEvent (P selects a parameter, [ ] and { }
/// step it and every layer is computed again in the same view, 0 returns to the
/// first view and values). In the time picture only T, L, H or F1, 0, the
/// parameter keys and Esc act (the crosshair and the view belong to the plane).
/// Letters in either case.
ExplorerAction HandlePhaseEvent(PhaseExplorerState& state,
                                const bgi::PictureEvent& event);

/// The turn of one arrow key in the 3-D view, in degrees, and of a drag
/// per pixel; the zoom of + (and, inverted, -).
inline constexpr double kTurnStep = 15.0;
inline constexpr double kDragDegreesPerPixel = 0.5;
inline constexpr double kView3Zoom = 1.4142135623730951;

/// The keys of the axes and of the 3-D view, before the other rules: X and
/// Y take the next coordinate (t, then the variables) for the horizontal
/// and the vertical axis, skipping those the other axes show (a new plane:
/// Recompute, the crosshair hidden and the fitted view); Z the next depth
/// (none, then the variables; Redraw: the 3-D view only projects). In the
/// 3-D view the arrows turn by kTurnStep (right and up: azimuth and
/// elevation grow), a click and a drag turn as the mouse moves, + and -
/// zoom, 0 returns to the first view (then acts as everywhere), Enter and
/// the pan keys do nothing. R and N beyond the plane of a system of two
/// only say so in the band. Nothing when `event` is left to the other
/// rules.
std::optional<ExplorerAction> HandleAxesEvent(PhaseExplorerState& state,
                                              const bgi::PictureEvent& event);

}  // namespace ui
