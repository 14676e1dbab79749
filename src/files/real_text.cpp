#include "files/real_text.h"

#include <cassert>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "real/conversion.h"
#include "real/number_text.h"

namespace files {

namespace {

// A Real6 has 40 significant bits: 13 digits always tell it apart, and 17
// give back the double it is exactly.
constexpr int kMaxDigits = 17;
// Decimal exponents written with a point rather than "E".
constexpr int kLowestFixedExponent = -4;
constexpr int kHighestFixedExponent = 9;

bool ReadsBackTo(const std::string& text, long double value) {
  real::Real6 back;
  real::ConvStatus status;
  real::StrToReal(text, back, status);
  return status.conv_ok && real::LoadReal6(back) == value;
}

// to_chars' "1.5e-09" as the program writes exponents: "1.5E-9".
std::string ProgramExponent(std::string_view text, int& exponent) {
  const std::size_t e = text.find('e');
  assert(e != std::string_view::npos);
  exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return std::string(text.substr(0, e)) + "E" + std::to_string(exponent);
}

std::string Chars(double value, std::chars_format format, int precision) {
  char buffer[400];  // a fixed double below 1E10 with 17 digits fits well
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  assert(result.ec == std::errc());
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortRealText(const real::Real6& number) {
  const long double value = real::LoadReal6(number);
  if (value == 0.0L) {
    return "0";
  }
  // A Real6 value is exactly a double.
  const double exact = static_cast<double>(value);
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    int exponent = 0;
    const std::string scientific = ProgramExponent(
        Chars(exact, std::chars_format::scientific, digits - 1), exponent);
    if (!ReadsBackTo(scientific, value)) {
      continue;
    }
    if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent) {
      return scientific;
    }
    const int decimals = digits - 1 - exponent;
    const std::string fixed =
        Chars(exact, std::chars_format::fixed, decimals > 0 ? decimals : 0);
    return ReadsBackTo(fixed, value) ? fixed : scientific;
  }
  // Not reached: 17 digits give back every double, and so every Real6.
  assert(false);
  return real::ExponentText(value);
}

}  // namespace files
