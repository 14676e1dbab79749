#pragma once

// The numbers of a system's computation as text for scripts: CSV of the
// trajectories and of the problem's steps, and a JSON document of the whole
// result.

#include <string>

#include "cli/data_files.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"

namespace cli {

/// The name of an equilibrium's kind in the JSON document: "saddle",
/// "node", "spiral", "center", "degenerate".
std::string_view EquilibriumKindName(compute::EquilibriumKind kind);

/// The JSON document of a system's result (AssembleDocument):
///   {"problem": {"equations": {NAME: FORMULA, ...}, "dx", "dy" (a system
///                in x and y), "start": {NAME: VALUE, ...}, "t_min",
///                "t_max", "method", "rtol", "atol",
///                "parameters": {NAME: VALUE, ...},
///                "definitions": {NAME: FORMULA, ...}},
///    "curves": [{"start": [t, <state>], "state": {NAME: VALUE, ...},
///                "parameter": VALUE, "points": [[t, <state>], ...],
///                "forward_end", "backward_end": "reached" | "left_box" |
///                "step_budget" | "fault" | "stiff" | "event",
///                "fault": null | {"code", "message", "t", "x", "y"}}, ...],
///    "axes": {"x": {"min", "max", "step", "labels"}, "y": {...}},
///    "equilibria": [{"x", "y", "kind", "stable": true | false | null,
///                    "eigenvalues": [[re, im], [re, im]],
///                    "state", "unstable_dimension"}, ...]
///                  (beyond the plane: [{"state", "unstable_dimension",
///                  "kind", "stable", "eigenvalues": [[re, im], ...]}]),
///    "nullclines": {"f": [[[x, y], ...], ...], "g": [...]},
///    "separatrices": [{"equilibrium", "stable", "points": [[x, y], ...]}],
///    "events": [{"event": TEXT, "at": t, "state": {NAME: VALUE, ...}}]}
/// "events" only when events or sections were asked for (every
/// trajectory's, the problem's first); "parameters" and "definitions" only when
/// the system has any, "parameter" only in the curves of a sweep (`extras`).
/// The axes are the phase picture's (draw::PhaseAxes). Texts are UTF-8.
///    "lyapunov": [λ1, …, λn],
///    "cycles": [{"period", "state": {NAME: VALUE, ...},
///                "multipliers": [[re, im], ...], "stable",
///                "minimum": {NAME: VALUE, ...}, "maximum": {...},
///                "points": [[t, <state>], ...]}, ...]}
/// "lyapunov" only when computed (empty when the trajectory ended before
/// t1), "cycles" only when searched (empty when none was found; the points
/// are one period, at the --sample steps when sampled);
/// "parameters" and "definitions" only when the system has any, "parameter"
/// only in the curves of a sweep (`extras`). The axes are the phase picture's
/// (draw::PhaseAxes). Texts are UTF-8.
Json ResultDocument(const model::OdeProblem& problem,
                    const compute::Solved& result,
                    messages::Language language,
                    const CurveExtras& extras = {});

/// The text of ResultDocument (JsonText).
std::string ResultJson(const model::OdeProblem& problem,
                       const compute::Solved& result,
                       messages::Language language,
                       const CurveExtras& extras = {});

}  // namespace cli
