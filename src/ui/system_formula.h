#pragma once

#include <optional>
#include <string_view>

#include "formula/compile_formula.h"
#include "model/parameter.h"

namespace ui {

/// Compiles one right-hand side of a system, f(t, x, y) or g(t, x, y), with
/// the system's `parameters` (t, x and y are its variables), and returns
/// its compile error, if any. The system dialog checks its formulas only
/// through this function.
std::optional<formula::CompileError> CheckSystemFormula(
    std::string_view formula,
    const model::Parameters& parameters);

}  // namespace ui
