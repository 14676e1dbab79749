#include "compute/system_field.h"

#include <cmath>

#include "formula/named_formula.h"
#include "real/arithmetic_fault.h"
#include "real/number_text.h"

namespace compute {

std::optional<SystemCompileError> CompileSystem(
    const model::OdeProblem& problem,
    CompiledSystem& compiled) {
  formula::SymbolTable symbols;
  symbols.variables = problem.variables;
  CompiledSystem result;
  result.variables = problem.variables;
  for (const model::Parameter& parameter : problem.parameters) {
    symbols.parameters.push_back(parameter.name);
    result.parameters.push_back(real::DecimalDouble(parameter.value));
  }
  for (std::size_t i = 0; i < problem.formulas.size(); ++i) {
    const formula::CompileResult code =
        formula::CompileNamedFormula(problem.formulas[i], symbols);
    if (!code.ok()) {
      return SystemCompileError{static_cast<int>(i), *code.error};
    }
    result.codes.push_back(code.code);
    result.uses_t = result.uses_t || code.uses_t;
  }
  compiled = std::move(result);
  return std::nullopt;
}

SystemField::SystemField(const CompiledSystem& system)
    : system_(system),
      point_(static_cast<std::size_t>(system.Dimension()), 0.0),
      gradient_(static_cast<std::size_t>(system.Dimension()), 0.0) {}

void SystemField::Evaluate(double t,
                           std::span<const double> y,
                           std::span<double> dydt) {
  const formula::NamedValues values{t, y, system_.parameters, {}};
  for (std::size_t i = 0; i < system_.codes.size(); ++i) {
    dydt[i] = formula::EvaluateNamedFormula(system_.codes[i], values);
  }
}

void SystemField::Jacobian(double t,
                           std::span<const double> y,
                           std::span<double> jacobian,
                           std::span<double> dfdt) {
  const formula::NamedValues values{t, y, system_.parameters, {}};
  const std::size_t n = system_.codes.size();
  for (std::size_t i = 0; i < n; ++i) {
    double d_dt = 0.0;
    formula::EvaluateNamedFormulaDual(system_.codes[i], values, {},
                                      jacobian.subspan(i * n, n), d_dt);
    dfdt[i] = d_dt;
  }
}

void SystemField::SetRest(std::span<const double> state) {
  for (std::size_t i = 0; i < point_.size() && i < state.size(); ++i) {
    point_[i] = state[i];
  }
}

std::array<formula::DualValue, 2> SystemField::Dual(long double t,
                                                    long double x,
                                                    long double y) const {
  std::vector<double> point = point_;
  point[0] = static_cast<double>(x);
  point[1] = static_cast<double>(y);
  const formula::NamedValues values{
      static_cast<double>(t), point, system_.parameters, {}};
  std::array<formula::DualValue, 2> result;
  for (std::size_t i = 0; i < 2; ++i) {
    double d_dt = 0.0;
    const double value = formula::EvaluateNamedFormulaDual(
        system_.codes[i], values, {}, gradient_, d_dt);
    result[i] = {value, gradient_[0], gradient_[1]};
  }
  return result;
}

std::optional<model::Point> DirectionAt(const CompiledSystem& system,
                                        std::span<const double> rest,
                                        long double t,
                                        long double x,
                                        long double y) {
  std::array<double, model::kMaxOdeEquations> point{};
  for (std::size_t i = 0; i < rest.size() && i < point.size(); ++i) {
    point[i] = rest[i];
  }
  point[0] = static_cast<double>(x);
  point[1] = static_cast<double>(y);
  const formula::NamedValues values{
      static_cast<double>(t),
      std::span<const double>(point.data(),
                              static_cast<std::size_t>(system.Dimension())),
      system.parameters,
      {}};
  try {
    const double f = formula::EvaluateNamedFormula(system.codes[0], values);
    const double g = formula::EvaluateNamedFormula(system.codes[1], values);
    if (!std::isfinite(f) || !std::isfinite(g)) {
      return std::nullopt;
    }
    return model::Point{f, g};
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace compute
