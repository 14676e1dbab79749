#pragma once

// The words of cycles and Lyapunov exponents in a language: the
// lines of the command line's report and the phase explorer's band.

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/language.h"

namespace messages {

/// Numbers for the report: each with `digits` significant digits, joined
/// by ", " ("0.906, 0.00027, -14.56").
std::string NumberList(std::span<const double> values, int digits);

/// Multipliers with six significant digits, joined by ", "; a complex one
/// as "RE+IMi" or "RE-IMi" ("1, 0.000862", "0.31+0.2i, 0.31-0.2i").
std::string MultiplierList(std::span<const std::complex<double>> values);

/// The word for a cycle's stability: stable, unstable, or neutral when it
/// is neither (a multiplier on the unit circle).
std::string_view CycleStability(std::optional<bool> stable, Language language);

/// The report's line of one cycle (UTF-8): period and state with ten
/// digits, the state as NAME=VALUE joined by ", ", its stability and
/// multipliers.
std::string CycleReportLine(double period,
                            std::optional<bool> stable,
                            const std::vector<std::string>& names,
                            std::span<const double> state,
                            std::span<const std::complex<double>> multipliers,
                            Language language);

/// The report's line of the Lyapunov exponents (UTF-8, six digits each),
/// or that there are none when `exponents` is empty (the trajectory ended
/// early).
std::string LyapunovReportLine(std::span<const double> exponents,
                               Language language);

}  // namespace messages
