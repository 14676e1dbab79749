#pragma once

// The numbers of a system's computation as text for scripts: CSV of the
// trajectories and of the problem's steps, and a JSON document of the whole
// result.

#include <string>

#include "compute/solve_system.h"
#include "model/system_problem.h"

namespace cli {

/// "curve,t,x,y" and one row per point of each trajectory: the problem's
/// (0) first, then the added ones in order. Rows end in "\n"; numbers as
/// ShortestNumber writes them.
std::string TrajectoriesCsv(const std::vector<compute::Trajectory>& curves);

/// "t,x,y,h" and one row per step record.
std::string SystemStepsCsv(const std::vector<compute::SystemStepRecord>& steps);

/// The name of an equilibrium's kind in the JSON document: "saddle",
/// "node", "spiral", "center", "degenerate".
std::string_view EquilibriumKindName(compute::EquilibriumKind kind);

/// A JSON document of a system's result:
///   {"problem": {"dx", "dy", "t_min", "t_max", "x_start", "y_start",
///                "accuracy"},
///    "curves": [{"start": [t, x, y], "points": [[t, x, y], ...],
///                "forward_end", "backward_end": "reached" | "left_box" |
///                "step_budget" | "fault",
///                "fault": null | {"code", "message", "t", "x", "y"}}, ...],
///    "axes": {"x": {"min", "max", "step", "labels"}, "y": {...}},
///    "equilibria": [{"x", "y", "kind", "stable": true | false | null,
///                    "eigenvalues": [[re, im], [re, im]]}, ...],
///    "nullclines": {"f": [[[x, y], ...], ...], "g": [...]},
///    "separatrices": [{"equilibrium", "stable", "points": [[x, y], ...]}]}
/// The axes are the phase picture's (draw::PhaseAxes). Texts are UTF-8.
std::string SystemJson(const model::SystemProblem& problem,
                       const compute::SystemSolved& result);

}  // namespace cli
