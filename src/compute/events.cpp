#include "compute/events.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"
#include "real/number_text.h"

namespace compute {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

bool CompiledEvents::AnyStops() const {
  return std::any_of(requests.begin(), requests.end(),
                     [](const EventRequest& r) { return r.rule.stop; });
}

bool CompiledEvents::AnySections() const {
  return std::any_of(requests.begin(), requests.end(),
                     [](const EventRequest& r) { return r.section; });
}

std::optional<EventCompileError> CompileEvents(
    const model::OdeProblem& problem,
    const std::vector<EventRequest>& requests,
    CompiledEvents& compiled) {
  const formula::SymbolTable symbols = SymbolsOf(problem);
  CompiledEvents result;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    for (const bool right : {false, true}) {
      const std::string& side =
          right ? requests[i].rule.right : requests[i].rule.left;
      const formula::CompileResult code =
          formula::CompileNamedFormula(side, symbols);
      if (!code.ok()) {
        return EventCompileError{static_cast<int>(i), right, *code.error};
      }
      (right ? result.right : result.left).push_back(code.code);
    }
    result.requests.push_back(requests[i]);
  }
  compiled = std::move(result);
  return std::nullopt;
}

model::OdeProblem EventNamesOf(const model::Problem& problem) {
  model::OdeProblem names;
  names.variables = {"x", "y"};
  names.parameters = problem.parameters;
  // The single equation's parameters are its 6-byte reals, in its events
  // too.
  for (model::Parameter& parameter : names.parameters) {
    parameter.Set(parameter.value);
  }
  return names;
}

CompiledSystem ParametersOf(const model::OdeProblem& problem) {
  CompiledSystem system;
  system.variables = problem.variables;
  for (const model::Parameter& parameter : problem.parameters) {
    system.parameters.push_back(parameter.Binary64());
  }
  return system;
}

EventField::EventField(const CompiledSystem& system,
                       const CompiledEvents& events)
    : system_(system),
      events_(events),
      definition_values_(system.definitions.size(), 0.0) {}

bool EventField::Define(double t, std::span<const double> y) {
  try {
    EvaluateDefinitions(system_, t, y, definition_values_);
    return true;
  } catch (const real::ArithmeticFault&) {
    return false;
  }
}

double EventField::Side(int i, double t, std::span<const double> y) {
  const auto k = static_cast<std::size_t>(i);
  const formula::NamedValues values{t, y, system_.parameters,
                                    definition_values_};
  try {
    return formula::EvaluateNamedFormula(events_.left[k], values) -
           formula::EvaluateNamedFormula(events_.right[k], values);
  } catch (const real::ArithmeticFault&) {
    return kNoValue;
  }
}

void EventField::Evaluate(double t,
                          std::span<const double> y,
                          std::span<double> g) {
  const bool defined = Define(t, y);
  for (int i = 0; i < Count(); ++i) {
    g[static_cast<std::size_t>(i)] = defined ? Side(i, t, y) : kNoValue;
  }
}

double EventField::EvaluateOne(int i, double t, std::span<const double> y) {
  return Define(t, y) ? Side(i, t, y) : kNoValue;
}

model::EventDirection EventField::Direction(int i) const {
  return events_.requests[static_cast<std::size_t>(i)].rule.direction;
}

bool EventField::Stops(int i) const {
  return events_.requests[static_cast<std::size_t>(i)].rule.stop;
}

void AppendHits(const solver::EventLocator& locator,
                std::vector<EventPoint>& out) {
  const std::span<const solver::EventHit> hits = locator.hits();
  for (std::size_t h = 0; h < hits.size(); ++h) {
    const std::span<const double> state = locator.StateOf(h);
    out.push_back({hits[h].event, hits[h].t, hits[h].up,
                   std::vector<double>(state.begin(), state.end())});
  }
}

}  // namespace compute
