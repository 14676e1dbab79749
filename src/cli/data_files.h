#pragma once

// The numbers of a computation as text for scripts: CSV of the curves and
// of the range pass's steps, and a JSON document of the whole result.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/json_values.h"
#include "compute/isoclines.h"
#include "compute/solve.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"
#include "model/plot_data.h"
#include "model/problem.h"

namespace cli {

/// The shortest decimal text that reads back (as a double) to `value`,
/// as std::to_chars writes it ("0.001", "1e-05", "-2.5"). Every Real6 value
/// is exact as a double. A value that is not finite gives "nan", "inf" or
/// "-inf".
std::string ShortestNumber(long double value);

/// What a sweep or a known solution adds to the data files, per curve (in
/// the order of Solved::trajectories); empty vectors add nothing.
struct CurveExtras {
  /// The swept parameter's name and its value for each curve.
  std::string parameter_name;
  std::vector<long double> parameter_values;
  /// The known solution's formula (UTF-8) and, per curve, its value at each
  /// point of the curve (NaN where it cannot be evaluated); a curve without
  /// such values has none.
  std::string exact_formula;
  std::vector<std::vector<long double>> exact;
  /// The isoclines, when asked for (then one entry per slope).
  std::vector<compute::Isocline> isoclines;

  bool HasParameter() const { return !parameter_values.empty(); }
  /// The swept value of curve `curve` (an index into the curves), when it
  /// has one: the sweep's curves come first.
  std::optional<long double> ParameterOf(std::size_t curve) const;
  /// The swept parameter's CSV column after "curve,": "NAME," in a sweep,
  /// else "".
  std::string ParameterColumn() const;
  /// The CSV fields that start each row of curve `curve`: "C," and in a
  /// sweep its value ("C,VALUE,", or "C,," for an added curve).
  std::string RowStart(std::size_t curve) const;
  bool HasExact() const { return !exact.empty(); }
  /// The largest |y - exact| over every point that has an exact value.
  long double MaxError(const std::vector<compute::Trajectory>& curves) const;
};

/// One curve of a CSV of trajectories: a trajectory's points, or the
/// states of one at sampling times.
using CsvCurve = std::variant<const compute::Trajectory*,
                              const std::vector<compute::SampledState>*>;

/// The curves of a result's CSV, pointing into `run`: the problem's
/// trajectory (0) first, a system's states every --sample step instead when
/// it was sampled, then the added ones in order, then one period of each
/// cycle a system found (at the --sample steps when sampled).
std::vector<CsvCurve> CsvCurvesOf(const compute::Solved& run);

/// The names in a problem's data files: the time's and the variables'
/// columns, and those of an event's state.
struct DataNames {
  std::string time;
  std::vector<std::string> variables;
  std::vector<std::string> event_state;

  /// The single equation: time "x", the one variable "y", events at (x, y).
  static DataNames Scalar();
  /// A system: time "t" and its variables.
  static DataNames System(const model::OdeProblem& problem);
};

/// The state of `trajectory` at its point k: n values.
std::span<const double> StateAt(const compute::Trajectory& trajectory,
                                std::size_t k,
                                std::size_t n);

/// "curve,TIME,<variables>" and one row per point of each curve in order
/// ("curve,x,y" for the single equation: time "x", the one variable "y";
/// "curve,t,<variables>" for a system); rows end in "\n", numbers as
/// ShortestNumber writes them. The extras add columns: "curve,NAME,..."
/// for a sweep (the value of the curve's parameter, empty for an added
/// curve) and ",exact,error" after the state for a known solution (empty
/// fields where a point has none).
std::string TrajectoriesCsv(std::span<const CsvCurve> curves,
                            std::string_view time,
                            const std::vector<std::string>& variables,
                            const CurveExtras& extras = {});

/// ",NAME" for each name (CP437 in, UTF-8 out): a CSV header's columns.
std::string VariableColumns(const std::vector<std::string>& names);

/// ",VALUE" for each value, as ShortestNumber writes it.
std::string StateColumns(std::span<const double> state);

/// "TIME,<variables>,h" and one row per step record: "x,y,h" for the
/// single equation (time "x", the one variable "y"), "t,<variables>,h"
/// for a system.
std::string StepsCsv(const std::vector<compute::StepRecord>& steps,
                     std::string_view time,
                     const std::vector<std::string>& variables);

/// The text of a fault for people: its message lines joined by blanks,
/// UTF-8.
std::string FaultText(const compute::FaultAt& fault,
                      messages::Language language);

/// The parts of a result's JSON document that are its kind's own, in the
/// order they are written.
struct DocumentParts {
  Json problem;
  /// One object per trajectory.
  Json curves;
  Json axes;
  /// The keys after the axes, in their order.
  Json before_events = Json::object();
  /// The names of an event's state (DataNames::event_state).
  std::vector<std::string> event_state;
  /// The keys after the events, in their order.
  Json after_events = Json::object();
};

/// The one JSON document of every result: {"problem", "curves", "axes",
/// <before_events>, "events" (only when events or sections were asked
/// for: every trajectory's, the problem's first), <after_events>}.
Json AssembleDocument(const compute::Solved& result, DocumentParts parts);

/// The JSON document of the single equation's result (AssembleDocument):
///   {"problem": {"formula", "x_min", "x_max", "y_start", "accuracy"},
///    "curves": [{"start": [x, y], "points": [[x, y], ...],
///                "fault": null | {...}}, ...],
///    "axes": {"x": {"min", "max", "step", "labels": [...]}, "y": {...}},
///    "fault": null | {"code", "message", "x", "y"}}
/// where the top "fault" is that of curve 0 (only a view lets curve 0 end
/// in a fault and still give a picture). Texts are UTF-8, labels without
/// their padding blanks. With `extras`: "parameters": {NAME: VALUE, ...} in
/// the problem when it has any, "parameter": VALUE in each curve of a
/// sweep, "exact": [...] and "error": [...] in each curve with exact
/// values, "exact": {"formula", "max_error"} at the top, and with isoclines
///   "isoclines": [{"slope": c, "curves": [[[x, y], ...], ...]}, ...]
/// after the axes.
Json ResultDocument(const model::Problem& problem,
                    const compute::Solved& result,
                    messages::Language language,
                    const CurveExtras& extras = {});

/// The text of ResultDocument (JsonText).
std::string ResultJson(const model::Problem& problem,
                       const compute::Solved& result,
                       messages::Language language,
                       const CurveExtras& extras = {});

/// A fault of the single equation: {"code", "message", "x", "y"}, or null.
Json FaultJson(const std::optional<compute::FaultAt>& fault,
               messages::Language language);

}  // namespace cli
