#pragma once

#include <string>

namespace real {

/// The 23-character exponent text of a value that a Real6 holds, as written
/// to the parameter file and used for axis labels: sign position (blank or
/// "-"), one digit, ".", 14 digits, "E", exponent sign, four exponent digits.
/// Digits come from the exact decimal expansion rounded to 18 significant
/// digits (nearest), then to 15 (halves up, carrying into the exponent).
/// Examples: 0 → " 0.00000000000000E+0000", -8 → "-8.00000000000000E+0000".
std::string ExponentText(long double value);

/// Fixed-point text: "-" only for negatives, the integer digits (a single 0
/// below 1), ".", exactly `decimals` decimals rounded half away from zero,
/// padded with leading blanks to `width` (never cut). Magnitudes of 1E36 and
/// above come out as the long exponent form (sign position, one digit, ".",
/// 17 digits, "E", sign, four digits) instead, padded the same way.
/// Examples: FixedText(-8, 4, 8) == " -8.0000"; FixedText(1.5, 3, 8) == "   1.500".
std::string FixedText(long double value, int decimals, int width);

}  // namespace real
