/*
 * Checks a formula by compiling it over t, x and y, keeping only the error.
 */
#include "ui/system_formula.h"

namespace ui {

std::optional<formula::CompileError> CheckSystemFormula(
    std::string_view formula,
    const model::Parameters& parameters) {
  return formula::CompileFormula(formula, parameters,
                                 formula::FormulaVariables::TXY)
      .error;
}

}  // namespace ui
