#pragma once

// The rules by which keys and clicks change the phase picture of a system:
// the scalar explorer's rules (crosshair, trajectories through points, zoom,
// pan, field, lines, help) plus the layers only a system has.

#include "bgi/picture_output.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// What C and Y ask the explorer to compute (it clears the request).
enum class PhaseRequest { None, Cycle, Lyapunov };

/// What the last C or Y came to, shown in the band until the next key.
enum class DynamicsNote {
  None,
  Cycle,     ///< the newest cycle: period, stability, multipliers
  NoCycle,   ///< none near the crosshair
  Lyapunov,  ///< the largest exponent of the problem's trajectory
  TooLong,   ///< given up after the time budget
};

/// What the user has changed in one showing of a phase picture.
struct PhaseExplorerState {
  /// Crosshair, trajectories through points (`starts`), view, axes, the
  /// field (R) and joined lines (L), the band's note.
  ExplorerState common;
  bool nullclines = false;    ///< N
  bool equilibria = false;    ///< E
  bool separatrices = false;  ///< S
  bool time = false;          ///< T: x(t) and y(t) instead of the plane
  PhaseRequest request = PhaseRequest::None;
  DynamicsNote dynamics = DynamicsNote::None;
};

/// Applies one key, click or resize to `state`: N, E and S switch the
/// nullclines, the equilibria and the separatrices (each computed for the
/// view: Recompute), T switches between the phase picture and the time
/// picture, C asks for the cycle nearest the crosshair and Y for the
/// largest Lyapunov exponent (`request`; any key clears `dynamics`), H
/// twice shows the second page of the help (C and Y); every other event as
/// HandleEvent (P selects a parameter, [ ]
/// and { } step it and every layer is computed again in the same view, 0
/// returns to the first view and values). In the time picture only T, L,
/// H or F1, 0, the parameter keys and Esc act (the crosshair and the view
/// belong to the plane). Letters in either case.
ExplorerAction HandlePhaseEvent(PhaseExplorerState& state,
                                const bgi::PictureEvent& event);

}  // namespace ui
