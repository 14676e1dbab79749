#pragma once

// What solve's --sweep and --exact add to a run: a parameter's value set
// for one run, and a known solution beside the computed one.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/data_files.h"
#include "cli/parameter_options.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "messages/language.h"
#include "model/problem.h"

namespace cli {

/// What a sweep or a known solution adds to a run's outputs.
struct RunExtras {
  CurveExtras data;
  /// Colours of the sweep's curves (then of the added solutions), in order.
  std::vector<std::uint8_t> colours;
  std::vector<draw::LegendEntry> legend;
  std::vector<model::Point> known_solution;
  /// A sweep draws every curve as an added one: the record's own pixels
  /// are not drawn.
  bool sweep = false;
};

/// Sets the parameter `name` of `parameters` (when it has one) to `value`
/// rounded to a Real6 and returns the value stored.
long double SetParameterValue(model::Parameters& parameters,
                              const std::string& name,
                              long double value);

/// Adds the known solution `formula` (UTF-8, a formula in x that may use
/// the problem's parameters): its value at each point of the problem's
/// curves (each sweep curve with its own value) and a line of it across the
/// picture. A formula that does not compile is reported on `err` with its
/// exit code.
std::optional<int> AddKnownSolution(const std::string& formula,
                                    const model::Problem& problem,
                                    const std::optional<Sweep>& sweep,
                                    const compute::Solved& run,
                                    RunExtras& extras,
                                    std::ostream& err,
                                    messages::Language language);

}  // namespace cli
