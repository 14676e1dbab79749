#include "real/number_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace real {
namespace {

// An exact non-negative decimal: digits (most significant first, '0'..'9')
// where digits[0] stands for 10^(point − 1).
struct Decimal {
  std::string digits;
  int point = 0;
};

constexpr std::uint32_t kLimbBase = 1000000000;  // base-10^9 limbs

// limbs (lowest first) := limbs × factor.
void Multiply(std::vector<std::uint32_t>& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// The exact decimal expansion of a finite, non-zero magnitude. A long double
// is M × 2^E with an integer M < 2^64, so it is the integer M × 2^E when
// E ≥ 0, and M × 5^−E shifted −E places to the right otherwise.
Decimal ExactDecimal(long double magnitude) {
  assert(std::isfinite(magnitude) && magnitude > 0.0L);
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);
  std::uint64_t mantissa =
      static_cast<std::uint64_t>(std::ldexp(fraction, 64));  // exact
  exponent -= 64;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }

  std::vector<std::uint32_t> limbs;
  for (std::uint64_t rest = mantissa; rest != 0; rest /= kLimbBase) {
    limbs.push_back(static_cast<std::uint32_t>(rest % kLimbBase));
  }
  // Powers in chunks that keep limb × factor + carry within 64 bits.
  constexpr int kTwoChunk = 29;   // 2^29 < 10^9
  constexpr int kFiveChunk = 13;  // 5^13 < 2^31
  for (int left = exponent; left > 0; left -= kTwoChunk) {
    Multiply(limbs, std::uint32_t{1} << std::min(left, kTwoChunk));
  }
  for (int left = -exponent; left > 0; left -= kFiveChunk) {
    std::uint32_t factor = 1;
    for (int i = 0; i < std::min(left, kFiveChunk); ++i) {
      factor *= 5;
    }
    Multiply(limbs, factor);
  }

  Decimal result;
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    std::string chunk = std::to_string(*limb);
    if (limb != limbs.rbegin()) {
      chunk.insert(0, 9 - chunk.size(), '0');
    }
    result.digits += chunk;
  }
  result.point = static_cast<int>(result.digits.size()) + std::min(exponent, 0);
  return result;
}

enum class Tie { Up, ToEven };

// Rounds `number` to its first `keep` digits (keep ≥ 1): nearest, with a
// tie (exactly 5 followed by zeros) rounded up or to an even last digit.
// A carry out of the first digit adds a digit in front and moves the point.
void RoundDigits(Decimal& number, int keep, Tie tie) {
  assert(keep >= 1);
  std::string& digits = number.digits;
  if (static_cast<int>(digits.size()) <= keep) {
    digits.append(keep - digits.size(), '0');
    return;
  }
  const char first_dropped = digits[keep];
  const bool beyond_half =
      digits.find_first_not_of('0', keep + 1) != std::string::npos;
  bool up = first_dropped > '5' || (first_dropped == '5' && beyond_half);
  if (first_dropped == '5' && !beyond_half) {
    up = tie == Tie::Up || (digits[keep - 1] - '0') % 2 == 1;
  }
  digits.resize(keep);
  if (!up) {
    return;
  }
  int i = keep - 1;
  while (i >= 0 && digits[i] == '9') {
    digits[i--] = '0';
  }
  if (i >= 0) {
    ++digits[i];
  } else {
    digits.insert(digits.begin(), '1');
    digits.pop_back();  // keep the digit count: 99.9 → 100 (3 digits)
    ++number.point;
  }
}

// "E", the exponent's sign and four digits.
std::string ExponentSuffix(int exponent) {
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 4) {
    digits.insert(0, 4 - digits.size(), '0');
  }
  return std::string("E") + (exponent < 0 ? '-' : '+') + digits;
}

// Sign position, one digit, ".", the other digits of `number`, exponent.
std::string ScientificText(bool negative, const Decimal& number) {
  std::string text(1, negative ? '-' : ' ');
  text += number.digits[0];
  text += '.';
  text += number.digits.substr(1);
  return text + ExponentSuffix(number.point - 1);
}

// Infinities and NaNs cannot come out of a Real6; they get a short mark
// rather than digits.
std::string NonFiniteText(long double value) {
  if (std::isnan(value)) {
    return " NAN";
  }
  return value < 0 ? "-INF" : " INF";
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string ExponentText(long double value) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  if (value == 0.0L) {
    return " 0.00000000000000" + ExponentSuffix(0);
  }
  Decimal number = ExactDecimal(std::fabs(value));
  // Digits 16..18 after the first rounding decide the second one, so the
  // rule for a tie at the 19th digit never changes the result.
  RoundDigits(number, 18, Tie::ToEven);
  RoundDigits(number, 15, Tie::Up);
  return ScientificText(value < 0, number);
}

std::string FixedText(long double value, int decimals, int width) {
  assert(decimals >= 0);
  if (!std::isfinite(value)) {
    return PadLeft(NonFiniteText(value), width);
  }
  const bool negative = value < 0;  // not for −0
  Decimal number;
  if (value == 0.0L) {
    number.digits = "0";
    number.point = 1;
  } else {
    number = ExactDecimal(std::fabs(value));
  }
  constexpr int kLongFormDigits = 37;  // 10^36 has 37 integer digits
  if (number.point >= kLongFormDigits) {
    RoundDigits(number, 18, Tie::ToEven);
    return PadLeft(ScientificText(negative, number), width);
  }
  if (number.point < 1) {  // lead with zeros so the units digit exists
    number.digits.insert(0, 1 - number.point, '0');
    number.point = 1;
  }
  RoundDigits(number, number.point + decimals, Tie::Up);
  number.digits.resize(number.point + decimals, '0');  // a carry drops one
  std::string integer = number.digits.substr(0, number.point);
  integer.erase(0,
                std::min(integer.find_first_not_of('0'), integer.size() - 1));
  std::string text = negative ? "-" + integer : integer;
  if (decimals > 0) {
    text += '.';
    text += number.digits.substr(number.point);
  }
  return PadLeft(text, width);
}

double DecimalDouble(const Real6& value) {
  const long double exact = LoadReal6(value);
  for (int digits = 1; digits <= 15; ++digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, exact);
    const long double read = std::strtold(text, nullptr);
    if (StoreReal6(read) == value) {
      return std::strtod(text, nullptr);
    }
  }
  return static_cast<double>(exact);
}

}  // namespace real
