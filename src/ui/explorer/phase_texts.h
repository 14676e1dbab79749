#pragma once

// The phase explorer's band texts in the language each function is given.

#include <optional>
#include <string>
#include <vector>

#include "compute/solve_system.h"
#include "messages/language.h"
#include "ui/explorer/phase_explorer_state.h"

namespace ui {

/// The equilibrium whose symbol the crosshair is on (within a few pixels),
/// if the equilibria are shown.
std::optional<compute::Equilibrium> EquilibriumUnderCrosshair(
    const PhaseExplorerState& state,
    const compute::Solved& solved);

/// The lines (CP437, at most two, each at most kMaxBandLine characters)
/// that replace the equation in the band, or none when the equation stays:
/// a note first (the help's pages), then what the last C, G or O came to
/// (a cycle's period, stability and multipliers, none near the crosshair,
/// the largest Lyapunov exponent, given up; the picture O shows and the
/// section picture's number of points, or how to give a section), then an
/// equilibrium under the crosshair (its kind, place
/// and eigenvalues), then the way the newest trajectory (the problem's when
/// none was added) stopped early, then the crosshair's x and y.
std::vector<std::string> PhaseBandLines(const PhaseExplorerState& state,
                                        const compute::Solved& solved,
                                        messages::Language language);

/// The lines that stand in the band when PhaseBandLines gives none: in the
/// section picture `equation` (CP437; beyond the plane of a system of two
/// the axes instead) over the section's number of points, else AxesLines;
/// in `language`.
std::vector<std::string> RestingBandLines(const PhaseExplorerState& state,
                                          const compute::Solved& solved,
                                          const std::string& equation,
                                          messages::Language language);

}  // namespace ui
