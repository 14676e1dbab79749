#pragma once

// The band texts of the explorer of a diagram in the language it is given.

#include <string>
#include <vector>

#include "compute/continuation.h"
#include "messages/language.h"
#include "ui/explorer/diagram_explorer_state.h"

namespace ui {

/// The lines (CP437, at most two, each at most kMaxBandLine characters)
/// that replace the equation in the band, or none when the equation stays:
/// a note first (the keys, a view or a phase picture that cannot be
/// shown), then what the crosshair reads of `diagram` (variable `variable`
/// up): the nearest point's parameter value and variable value, and whether
/// it is an equilibrium (stable, or unstable with its unstable dimension),
/// a cycle (its period and stability, at its least or greatest value) or a
/// special point (its label; a Hopf point with the period its cycles are
/// born with). A diagram without points gives the crosshair's values.
/// Every text speaks `language`.
std::vector<std::string> DiagramBandLines(const DiagramExplorerState& state,
                                          const compute::Diagram& diagram,
                                          int variable,
                                          messages::Language language);

}  // namespace ui
