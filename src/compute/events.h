#pragma once

// Events and sections of trajectories: the sides of "LEFT=RIGHT" compiled
// against a problem's names, the function g = LEFT − RIGHT the engine's
// event locator watches, and the events found.

#include <optional>
#include <span>
#include <vector>

#include "compute/system_field.h"
#include "formula/code_field.h"
#include "formula/compile_formula.h"
#include "model/event.h"
#include "model/ode_problem.h"
#include "model/problem.h"
#include "solver/event_locator.h"

namespace compute {

/// One event or section to locate.
struct EventRequest {
  model::EventRule rule;
  /// A section: its points are the section picture (it never stops).
  bool section = false;
};

/// The compiled sides of the events, in the order asked for.
struct CompiledEvents {
  std::vector<EventRequest> requests;
  std::vector<formula::CodeField> left;
  std::vector<formula::CodeField> right;

  bool empty() const { return requests.empty(); }
  int Count() const { return static_cast<int>(requests.size()); }
  bool AnyStops() const;
  bool AnySections() const;
};

/// A compile error in a side of event `event`.
struct EventCompileError {
  int event = 0;
  bool right = false;  ///< in the right side, else the left one
  formula::CompileError error;
};

/// Compiles both sides of each request against `problem`'s variables, t,
/// parameters and definitions into `compiled`; the first error otherwise.
std::optional<EventCompileError> CompileEvents(
    const model::OdeProblem& problem,
    const std::vector<EventRequest>& requests,
    CompiledEvents& compiled);

/// The single equation dy/dx = f as the names its events see: variables x
/// and y, its parameters (t is x).
model::OdeProblem EventNamesOf(const model::Problem& problem);

/// The values of `problem`'s parameters, as a compiled system holds them,
/// with no formulas: what the single equation's events read.
CompiledSystem ParametersOf(const model::OdeProblem& problem);

/// g_i = LEFT − RIGHT of compiled events at states of `system` (its
/// parameters and definitions; both must outlive it). A side that faults
/// gives NaN. Allocates only in its constructor.
class EventField final : public solver::EventFunctions {
 public:
  EventField(const CompiledSystem& system, const CompiledEvents& events);

  int Count() const override { return events_.Count(); }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> g) override;
  double EvaluateOne(int i, double t, std::span<const double> y) override;
  model::EventDirection Direction(int i) const override;
  bool Stops(int i) const override;

 private:
  bool Define(double t, std::span<const double> y);
  double Side(int i, double t, std::span<const double> y);

  const CompiledSystem& system_;
  const CompiledEvents& events_;
  std::vector<double> definition_values_;
};

/// A located event: which request, where (t; x for the single equation),
/// the way g crossed, and the whole state there.
struct EventPoint {
  int event = 0;
  double t = 0.0;
  bool up = false;
  std::vector<double> state;
};

/// The hits of the locator's last scan as EventPoints, appended to `out`.
void AppendHits(const solver::EventLocator& locator,
                std::vector<EventPoint>& out);

}  // namespace compute
