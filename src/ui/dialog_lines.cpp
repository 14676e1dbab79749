/*
 * Builds the labelled input lines of the dialogs and formats the numbers they show. Both public
 * Add functions go through AddLine and differ just in the permitted length, while the two text
 * functions convert a Real6 and differ in decimals and width.
 */
#include "ui/dialog_lines.h"

#include <memory>

#include "model/problem.h"
#include "tv/controls.h"
#include "ui/number_field.h"

namespace ui {

namespace {

constexpr int kValueDecimals = 4;
constexpr int kValueWidth = 8;
constexpr int kAccuracyDecimals = 10;
constexpr int kAccuracyWidth = 11;

// The input goes in before its label because the label is constructed with a pointer to it. This
// order also counts for Tab and the data record, which follow insertion. The dialog owns both
// views, so the returned pointer must not be deleted.
tv::TInputLine* AddLine(tv::TDialog& dialog,
                        const tv::Rect& line,
                        int length,
                        const tv::Rect& label,
                        std::string_view caption) {
  auto* input = dialog.Insert(std::make_unique<tv::TInputLine>(line, length));
  dialog.Insert(std::make_unique<tv::TLabel>(label, caption, input));
  return input;
}

}  // namespace

tv::TInputLine* AddNumberLine(tv::TDialog& dialog,
                              const tv::Rect& line,
                              const tv::Rect& label,
                              std::string_view caption) {
  return AddLine(dialog, line, kNumberFieldLength, label, caption);
}

tv::TInputLine* AddFormulaLine(tv::TDialog& dialog,
                               const tv::Rect& line,
                               const tv::Rect& label,
                               std::string_view caption) {
  return AddLine(dialog, line, static_cast<int>(model::kMaxFormulaLength),
                 label, caption);
}

std::string ValueFieldText(const real::Real6& value) {
  return NumberFieldText(real::LoadReal6(value), kValueDecimals, kValueWidth);
}

std::string AccuracyFieldText(const real::Real6& value) {
  return NumberFieldText(real::LoadReal6(value), kAccuracyDecimals,
                         kAccuracyWidth);
}

}  // namespace ui
