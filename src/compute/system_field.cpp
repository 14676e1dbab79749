#include "compute/system_field.h"

#include <cassert>
#include <cmath>

#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"
#include "real/number_text.h"

namespace compute {

// Definition k of `system` at (t, y) into values[k], each once and in order:
// a definition reads only those before it.
void EvaluateDefinitions(const CompiledSystem& system,
                         double t,
                         std::span<const double> y,
                         std::span<double> values) {
  for (std::size_t k = 0; k < system.definitions.size(); ++k) {
    // first(k) hands over only the values already computed, so what is left in later slots from an
    // earlier point cannot be read.
    const formula::NamedValues at{t, y, system.parameters, values.first(k)};
    values[k] = formula::EvaluateNamedFormula(system.definitions[k], at);
  }
}

namespace {

// As EvaluateDefinitions, with each definition's gradient by y and t
// (n + 1 values, ∂/∂t last) into row k of `gradients`.
void EvaluateDefinitionsDual(const CompiledSystem& system,
                             double t,
                             std::span<const double> y,
                             std::span<double> values,
                             std::span<double> gradients) {
  const std::size_t n = y.size();
  for (std::size_t k = 0; k < system.definitions.size(); ++k) {
    const formula::NamedValues at{t, y, system.parameters, values.first(k)};
    // Rows are n + 1 long. With n = 2, definition 1 is given entries 0 to 2, the row of definition
    // 0, and writes its own ∂/∂y to 3 and 4 and its ∂/∂t to 5.
    const formula::NamedGradients given{gradients.first(k * (n + 1))};
    double d_dt = 0.0;
    values[k] = formula::EvaluateNamedFormulaDual(
        system.definitions[k], at, given, gradients.subspan(k * (n + 1), n),
        d_dt);
    gradients[k * (n + 1) + n] = d_dt;
  }
}

}  // namespace

formula::SymbolTable SymbolsOf(const model::OdeProblem& problem) {
  formula::SymbolTable symbols;
  symbols.variables = problem.variables;
  for (const model::Parameter& parameter : problem.parameters) {
    symbols.parameters.push_back(parameter.name);
  }
  for (const model::Definition& definition : problem.definitions) {
    symbols.definitions.push_back(definition.name);
  }
  return symbols;
}

std::optional<ProblemCompileError> CompileSystem(
    const model::OdeProblem& problem,
    CompiledSystem& compiled) {
  formula::SymbolTable symbols;
  symbols.variables = problem.variables;
  CompiledSystem result;
  result.variables = problem.variables;
  for (const model::Parameter& parameter : problem.parameters) {
    symbols.parameters.push_back(parameter.name);
    result.parameters.push_back(parameter.Binary64());
  }
  // Definition k sees only the definitions before it, so that none can use
  // itself or a later one.
  for (std::size_t k = 0; k < problem.definitions.size(); ++k) {
    const formula::CompileResult code =
        formula::CompileNamedFormula(problem.definitions[k].formula, symbols);
    if (!code.ok()) {
      return ProblemCompileError{static_cast<int>(k), *code.error, true};
    }
    result.definitions.push_back(code.code);
    result.uses_t = result.uses_t || code.uses_t;
    symbols.definitions.push_back(problem.definitions[k].name);
  }
  for (std::size_t i = 0; i < problem.formulas.size(); ++i) {
    const formula::CompileResult code =
        formula::CompileNamedFormula(problem.formulas[i], symbols);
    if (!code.ok()) {
      return ProblemCompileError{static_cast<int>(i), *code.error};
    }
    result.codes.push_back(code.code);
    result.uses_t = result.uses_t || code.uses_t;
  }
  compiled = std::move(result);
  return std::nullopt;
}

ShownCompileError ShownError(const model::OdeProblem& problem,
                             const ProblemCompileError& error) {
  const auto index = static_cast<std::size_t>(error.formula);
  if (!error.definition) {
    return {problem.formulas[index], error.error};
  }
  const model::Definition& definition = problem.definitions[index];
  const std::string head = definition.name + " := ";
  formula::CompileError shifted = error.error;
  shifted.position += static_cast<int>(head.size());
  return {head + definition.formula, shifted};
}

SystemField::SystemField(const CompiledSystem& system)
    : system_(system),
      point_(static_cast<std::size_t>(system.Dimension()), 0.0),
      gradient_(static_cast<std::size_t>(system.Dimension()), 0.0),
      definition_values_(system.definitions.size(), 0.0),
      definition_gradients_(
          system.definitions.size() *
              (static_cast<std::size_t>(system.Dimension()) + 1),
          0.0) {}

void SystemField::Evaluate(double t,
                           std::span<const double> y,
                           std::span<double> dydt) {
  // Has to come before the formulas, which read these values through the span in `values`.
  EvaluateDefinitions(system_, t, y, definition_values_);
  const formula::NamedValues values{t, y, system_.parameters,
                                    definition_values_};
  for (std::size_t i = 0; i < system_.codes.size(); ++i) {
    dydt[i] = formula::EvaluateNamedFormula(system_.codes[i], values);
  }
}

// Row i of `jacobian` holds the derivatives of formula i, so ∂f_i/∂y_j is at i * n + j; with n =
// 3, ∂f_1/∂y_2 is entry 5. `dfdt` takes the derivatives by t separately. Definitions pass their
// gradients on, so what a formula depends on through a helper is counted too.
void SystemField::Jacobian(double t,
                           std::span<const double> y,
                           std::span<double> jacobian,
                           std::span<double> dfdt) {
  EvaluateDefinitionsDual(system_, t, y, definition_values_,
                          definition_gradients_);
  const formula::NamedValues values{t, y, system_.parameters,
                                    definition_values_};
  const formula::NamedGradients given{definition_gradients_};
  const std::size_t n = system_.codes.size();
  for (std::size_t i = 0; i < n; ++i) {
    double d_dt = 0.0;
    formula::EvaluateNamedFormulaDual(system_.codes[i], values, given,
                                      jacobian.subspan(i * n, n), d_dt);
    dfdt[i] = d_dt;
  }
}

// Copies as many values as both sides have: surplus ones are ignored, and components not given
// keep their earlier value. Dual replaces the first two anyway.
void SystemField::SetRest(std::span<const double> state) {
  for (std::size_t i = 0; i < point_.size() && i < state.size(); ++i) {
    point_[i] = state[i];
  }
}

// Varies only the first two components and takes the others from SetRest, so the system needs at
// least two equations. Although const, it writes to the object's buffers, so one SystemField must
// not be used by two threads at once.
std::array<formula::DualValue, 2> SystemField::Dual(long double t,
                                                    long double x,
                                                    long double y) const {
  std::vector<double> point = point_;
  point[0] = static_cast<double>(x);
  point[1] = static_cast<double>(y);
  EvaluateDefinitionsDual(system_, static_cast<double>(t), point,
                          definition_values_, definition_gradients_);
  const formula::NamedValues values{static_cast<double>(t), point,
                                    system_.parameters, definition_values_};
  const formula::NamedGradients given{definition_gradients_};
  std::array<formula::DualValue, 2> result;
  for (std::size_t i = 0; i < 2; ++i) {
    double d_dt = 0.0;
    const double value = formula::EvaluateNamedFormulaDual(
        system_.codes[i], values, given, gradient_, d_dt);
    // gradient_ is overwritten by the next formula, so its first two entries are copied out now;
    // derivatives by the other components are dropped.
    result[i] = {value, gradient_[0], gradient_[1]};
  }
  return result;
}

std::optional<model::Point> DirectionAt(const CompiledSystem& system,
                                        std::span<const double> rest,
                                        long double t,
                                        long double x,
                                        long double y) {
  // Components that `rest` does not give stay 0, and its first two values are replaced by x and y
  // below.
  std::array<double, model::kMaxOdeEquations> point{};
  for (std::size_t i = 0; i < rest.size() && i < point.size(); ++i) {
    point[i] = rest[i];
  }
  point[0] = static_cast<double>(x);
  point[1] = static_cast<double>(y);
  const std::span<const double> state(
      point.data(), static_cast<std::size_t>(system.Dimension()));
  std::array<double, model::kMaxDefinitions> definitions{};
  assert(system.definitions.size() <= definitions.size());
  const std::span<double> defined(definitions.data(),
                                  system.definitions.size());
  // `defined` is a view, so `values` can be set up before the definitions are computed; they are
  // filled in before the first formula reads them.
  const formula::NamedValues values{static_cast<double>(t), state,
                                    system.parameters, defined};
  try {
    // Inside the try because a definition can fault as well as a formula, and either means that
    // there is no direction here.
    EvaluateDefinitions(system, static_cast<double>(t), state, defined);
    const double f = formula::EvaluateNamedFormula(system.codes[0], values);
    const double g = formula::EvaluateNamedFormula(system.codes[1], values);
    // An infinite or NaN result need not raise a fault, so it is tested for separately and gives
    // the same empty answer.
    if (!std::isfinite(f) || !std::isfinite(g)) {
      return std::nullopt;
    }
    return model::Point{f, g};
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace compute
