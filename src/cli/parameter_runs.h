#pragma once

// solve's --sweep and --exact: the problem's curve for several values of a
// parameter in one picture, and a known solution beside the computed one.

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

/// The colours of a sweep's `curve_count` curves (the sweep's, then the
/// added solutions) and one legend entry "NAME = VALUE" per swept value of
/// `extras.data`; marks `extras` as a sweep's.
void AddSweepColoursAndLegend(std::size_t curve_count,
                              RunExtras& extras,
                              messages::Language language);

/// Computes the problem's curve for every value of `sweep` (the problem's
/// parameters hold the sweep's name). First each value's curve is traced
/// across the problem's x range for its y range; then every curve is
/// computed in one view holding all of them (x: the problem's range, y:
/// every curve's range there, up to a fault). The result is the first
/// value's picture in that view, its curves the sweep's in order and then
/// the added solutions of `options.starts`. When no curve has a point in
/// the range, the first value's failure is returned.
compute::Result SolveSweep(const model::Problem& problem,
                           const Sweep& sweep,
                           compute::SolveOptions options,
                           RunExtras& extras,
                           messages::Language language);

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
