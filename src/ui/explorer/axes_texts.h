#pragma once

// The phase explorer's band texts of its axes and its 3-D view, in the
// language each function is given.

#include <string>
#include <vector>

#include "compute/solve_system.h"
#include "messages/language.h"
#include "ui/explorer/phase_explorer_state.h"

namespace ui {

/// The band's lines (CP437) of a note of the axes' keys, or none: the
/// help's page of the 3-D view (H there), the page of the axes (H again in
/// the plane), that the field and nullclines belong to the plane of a
/// system of two (R or N elsewhere).
std::vector<std::string> AxesNoteLines(const PhaseExplorerState& state,
                                       messages::Language language);

/// The crosshair's lines: in the plane of a system of two its x and y (as
/// the scalar explorer shows them); elsewhere the two coordinates it sets
/// and that the other variables of a new start come from the problem's
/// start. None without a crosshair.
std::vector<std::string> CrosshairLines(const PhaseExplorerState& state,
                                        const compute::Solved& solved,
                                        messages::Language language);

/// The lines that stand in the band when nothing else does: in the time
/// picture `equation` (CP437) and its axes (t across, every variable it
/// draws); none in the plane of the two variables of a system of two (the
/// equation alone); otherwise `equation` and the axes (with the angles and
/// zoom in the 3-D view).
std::vector<std::string> AxesLines(const PhaseExplorerState& state,
                                   const compute::Solved& solved,
                                   const std::string& equation,
                                   messages::Language language);

}  // namespace ui
