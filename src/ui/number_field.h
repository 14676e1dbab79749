#pragma once

#include <string>

namespace ui {

/// Longest text of a number field of the input dialog.
inline constexpr int kNumberFieldLength = 12;

/// The text a number field of the input dialog shows for `value` (a value a
/// Real6 holds): the fixed-point text with `decimals` decimals, right-aligned
/// in `width` characters and cut to kNumberFieldLength characters.
///
/// Where that text would misstate the magnitude, because the cut removes
/// digits before the point or the exponent of the long form used from 1E36
/// on, or because a non-zero value shows as zeros only, the field shows a
/// short exponent form instead ("1E37", "1E-11", "-2.5E-7", right-aligned in
/// `width`), with as many digits as fit into the field and never beyond the
/// Real6 range, so that reading the field back gives nearly the same value.
/// Examples: NumberFieldText(0.371815, 4, 8) == "  0.3718";
/// NumberFieldText(1E-9, 10, 11) == "0.0000000010";
/// NumberFieldText(1E-11, 10, 11) == "      1E-11".
std::string NumberFieldText(long double value, int decimals, int width);

}  // namespace ui
