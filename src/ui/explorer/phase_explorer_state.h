#pragma once

// The rules by which keys and clicks change the phase picture of a system:
// the scalar explorer's rules (crosshair, trajectories through points, zoom,
// pan, field, lines, help) plus the layers only a system has.

#include "bgi/picture_output.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// What the user has changed in one showing of a phase picture.
struct PhaseExplorerState {
  /// Crosshair, trajectories through points (`starts`), view, axes, the
  /// field (R) and joined lines (L), the band's note.
  ExplorerState common;
  bool nullclines = false;    ///< N
  bool equilibria = false;    ///< E
  bool separatrices = false;  ///< S
  bool time = false;          ///< T: x(t) and y(t) instead of the plane
};

/// Applies one key, click or resize to `state`: N, E and S switch the
/// nullclines, the equilibria and the separatrices (each computed for the
/// view: Recompute), T switches between the phase picture and the time
/// picture; every other event as HandleEvent (P selects a parameter, [ ]
/// and { } step it and every layer is computed again in the same view, 0
/// returns to the first view and values). In the time picture only T, L,
/// H or F1, 0, the parameter keys and Esc act (the crosshair and the view
/// belong to the plane). Letters in either case.
ExplorerAction HandlePhaseEvent(PhaseExplorerState& state,
                                const bgi::PictureEvent& event);

}  // namespace ui
