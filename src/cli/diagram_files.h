#pragma once

// A bifurcation diagram as text for scripts: a JSON document of its
// branches and special points, and CSV with one row per point.

#include <string>
#include <string_view>

#include "compute/continuation.h"

namespace cli {

/// The name of a special point's kind in the files: "fold", "hopf",
/// "branch".
std::string_view SpecialKindName(compute::SpecialKind kind);

/// {"parameter": NAME, "branches": [{"kind": "equilibria"|"cycles",
/// "points": [{"value": P, "state": {VARIABLE: …}, "stable": bool} …]} …],
/// "special_points": [{"type": "fold"|"hopf"|"branch", "value": P,
/// "state": {…}} …]}; a cycle's point adds "period", "min" and "max" (each
/// an object by variable), a Hopf point "frequency". Names in UTF-8; a
/// number that is not finite is null. Ends in "\n".
std::string DiagramJson(const compute::Diagram& diagram);

/// "branch,kind,value,<variables>,stable" (",period" when a branch of
/// cycles is there), then one row per point of each branch in order:
/// its index, "equilibria" or "cycles", the parameter's value, the state,
/// 1 or 0. Rows end in "\n".
std::string DiagramCsv(const compute::Diagram& diagram);

}  // namespace cli
