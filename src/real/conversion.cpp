#include "real/conversion.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace real {
namespace {

constexpr int kMaxExponent = 4998;
// Beyond this power of ten the extended range ends (largest ~1.19E4932).
constexpr int kMaxExtendedPower = 4932;
// 10^n is exact in extended precision while 5^n fits in 64 bits.
constexpr int kMaxExactPower = 27;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// 10^n (0 <= n <= kMaxExtendedPower) rounded once to the nearest extended
// value. For n <= 27 this is exact. Above, 10^n = 5^n × 2^n is worked out as
// an exact big integer 5^n whose top 64 bits are rounded to nearest (even on a
// tie, which never happens for a power of five): the correctly rounded value,
// which is what a table of extended powers of ten holds. The scan then
// multiplies or divides by it once, so the only roundings are that of the
// power and that of the one product or quotient.
long double PowerOfTen(int n) {
  assert(n >= 0 && n <= kMaxExtendedPower);
  if (n <= kMaxExactPower) {
    long double power = 1.0L;
    for (int i = 0; i < n; ++i) {
      power *= 10.0L;  // exact: every partial power fits in 64 bits
    }
    return power;
  }
  // limbs[0] is the lowest 32-bit limb of 5^n.
  std::vector<std::uint32_t> limbs{1};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry));
    }
  }
  const int top_bits = 32 - __builtin_clz(limbs.back());
  const int bit_length = 32 * static_cast<int>(limbs.size() - 1) + top_bits;
  auto bit = [&limbs](int index) {
    return (limbs[index / 32] >> (index % 32)) & 1u;
  };
  const int dropped = bit_length - 64;  // n > 27 gives more than 64 bits
  std::uint64_t mantissa = 0;
  for (int i = bit_length - 1; i >= dropped; --i) {
    mantissa = (mantissa << 1) | bit(i);
  }
  const bool half = bit(dropped - 1) != 0;
  bool sticky = false;
  for (int i = 0; i < dropped - 1 && !sticky; ++i) {
    sticky = bit(i) != 0;
  }
  int scale = dropped + n;
  if (half && (sticky || (mantissa & 1) != 0)) {
    ++mantissa;
    if (mantissa == 0) {  // carried out of the top bit
      mantissa = std::uint64_t{1} << 63;
      ++scale;
    }
  }
  return std::ldexp(static_cast<long double>(mantissa), scale);
}

// The 1-based position just behind the last character of `text`.
int EndPosition(std::string_view text) {
  return static_cast<int>(text.size()) + 1;
}

}  // namespace

bool FitsInReal6(long double value) {
  // Everything below (2 − 2^−40) × 2^126 rounds to at most kMaxReal6; from
  // there on the store's round-away carries beyond the range.
  constexpr long double kLimit = (2.0L - 1.0L / 1099511627776.0L) *
                                 85070591730234615865843651857942052864.0L;
  return std::fabs(value) < kLimit;  // false for infinities and NaNs too
}

ScanResult ScanReal(std::string_view text) {
  ScanResult result;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The mantissa: digits, optionally a point and more digits; at least one
  // character of them.
  const std::size_t mantissa_start = i;
  long double value = 0.0L;
  int fraction_digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    value = value * 10.0L + (text[i] - '0');
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      value = value * 10.0L + (text[i] - '0');
      ++fraction_digits;
      ++i;
    }
  }
  if (i == mantissa_start) {
    result.stop = static_cast<int>(i) + 1;
    return result;
  }

  // The exponent: a letter, an optional sign and digits. A text that ends
  // right after the letter or its sign fails; other characters there leave
  // the exponent at 0 and fail below as left over.
  int exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    if (i == text.size()) {
      result.stop = EndPosition(text);
      return result;
    }
    // Every digit belongs to the exponent, also when it leaves the range: the
    // formula compiler takes the constant's text from where the scan stops.
    while (i < text.size() && IsDigit(text[i])) {
      if (exponent <= kMaxExponent) {
        exponent = exponent * 10 + (text[i] - '0');
      }
      ++i;
    }
    if (exponent > kMaxExponent) {
      result.stop = static_cast<int>(i) + 1;
      return result;
    }
    if (exponent_negative) {
      exponent = -exponent;
    }
  }
  if (i != text.size()) {
    result.stop = static_cast<int>(i) + 1;
    return result;
  }

  // fraction_digits is bounded by the text length, so this cannot overflow
  // for any text that fits in memory below 2^31 characters.
  const long long power = static_cast<long long>(exponent) - fraction_digits;
  if (value != 0.0L) {
    if (power > kMaxExtendedPower) {
      value = HUGE_VALL;  // the power of ten itself overflows
    } else if (power >= 0) {
      value *= PowerOfTen(static_cast<int>(power));
    } else if (power >= -kMaxExtendedPower) {
      value /= PowerOfTen(static_cast<int>(-power));
    } else {
      // Divided by more than the extended range: far below every Real6.
      value = 0.0L;
    }
  }
  if (!std::isfinite(value)) {
    result.stop = EndPosition(text);
    return result;
  }
  result.value = negative ? -value : value;
  return result;
}

void StrToReal(std::string_view text, Real6& result, ConvStatus& status) {
  const ScanResult scan = ScanReal(text);
  int stop = scan.stop;
  if (stop == 0 && !FitsInReal6(scan.value)) {
    stop = EndPosition(text);
  }
  status.conv_code = stop;
  if (stop != 0) {
    result = Real6{};
    status.conv_ok = false;
    return;
  }
  result = StoreReal6(scan.value);  // cannot fault: the range was checked
}

void StrToInt(std::string_view text, std::int32_t& result, ConvStatus& status) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::int64_t limit =
      negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  const std::size_t digits_start = i;
  std::int64_t magnitude = 0;
  int stop = 0;
  while (i < text.size() && IsDigit(text[i])) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) {
      stop = static_cast<int>(i) + 1;
      break;
    }
    ++i;
  }
  if (stop == 0 && (i == digits_start || i != text.size())) {
    stop = static_cast<int>(i) + 1;
  }
  status.conv_code = stop;
  if (stop != 0) {
    result = 0;
    status.conv_ok = false;
    return;
  }
  result = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<double> NearestDouble(std::string_view text) {
  const ScanResult scan = ScanReal(text);
  if (scan.stop != 0) {
    return std::nullopt;
  }
  // from_chars rounds correctly and, unlike strtod, reads "." whatever the
  // locale; it takes neither the blanks nor a "+" that the scan allows.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || negative)) {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (std::fabs(scan.value) >= 1.0L) {
      return std::nullopt;
    }
    value = 0.0;
  } else if (error != std::errc{} || end != text.data() + text.size()) {
    // The scan's own form that from_chars does not read (a lone "."): its
    // value, which has no digits to round.
    value = static_cast<double>(std::fabs(scan.value));
  }
  return negative ? -value : value;
}

}  // namespace real
