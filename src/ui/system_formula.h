#pragma once

#include <optional>
#include <string_view>

#include "formula/compile_formula.h"
#include "model/parameter.h"

namespace ui {

/// Compiles one right-hand side of a system, f(t, x, y) or g(t, x, y), with
/// the system's `parameters`, and returns its compile error, if any. The
/// system dialog checks its formulas only through this function.
///
/// For now it is the compiler of single equations: x and y are variables, t
/// is still an unknown function. When the compiler learns systems, this is
/// the one place to switch.
std::optional<formula::CompileError> CheckSystemFormula(
    std::string_view formula,
    const model::Parameters& parameters);

}  // namespace ui
