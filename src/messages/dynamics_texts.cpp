#include "messages/dynamics_texts.h"

#include <cmath>
#include <cstdio>

#include "messages/text.h"

namespace messages {

namespace {

std::string Number(double value, int digits) {
  char text[40];
  // −0 reads as 0: a multiplier's imaginary part or an exponent near 0.
  std::snprintf(text, sizeof text, "%.*g", digits, value == 0.0 ? 0.0 : value);
  return text;
}

}  // namespace

std::string NumberList(std::span<const double> values, int digits) {
  std::string list;
  for (const double value : values) {
    list += (list.empty() ? "" : ", ") + Number(value, digits);
  }
  return list;
}

std::string MultiplierList(std::span<const std::complex<double>> values) {
  constexpr int kDigits = 6;
  std::string list;
  for (const std::complex<double>& value : values) {
    std::string text = Number(value.real(), kDigits);
    if (value.imag() != 0.0) {
      text += (value.imag() < 0.0 ? "-" : "+") +
              Number(std::fabs(value.imag()), kDigits) + "i";
    }
    list += (list.empty() ? "" : ", ") + text;
  }
  return list;
}

std::string_view CycleStability(std::optional<bool> stable, Language language) {
  if (!stable) {
    return Text(MessageId::CycleNeutral, language);
  }
  return Text(*stable ? MessageId::CycleStable : MessageId::CycleUnstable,
              language);
}

std::string CycleReportLine(double period,
                            std::optional<bool> stable,
                            const std::vector<std::string>& names,
                            std::span<const double> state,
                            std::span<const std::complex<double>> multipliers,
                            Language language) {
  constexpr int kDigits = 10;
  std::string at;
  for (std::size_t i = 0; i < state.size() && i < names.size(); ++i) {
    at += (at.empty() ? "" : ", ") + names[i] + "=" + Number(state[i], kDigits);
  }
  return Format(MessageId::CycleReport, language,
                {{"period", Number(period, kDigits)},
                 {"stability", CycleStability(stable, language)},
                 {"state", at},
                 {"multipliers", MultiplierList(multipliers)}});
}

std::string LyapunovReportLine(std::span<const double> exponents,
                               Language language) {
  if (exponents.empty()) {
    return std::string(Text(MessageId::LyapunovNone, language));
  }
  return Format(MessageId::LyapunovReport, language,
                {{"exponents", NumberList(exponents, 6)}});
}

}  // namespace messages
