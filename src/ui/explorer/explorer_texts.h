#pragma once

// The explorer's band texts in the language each function is given, from the
// message table.

#include <string>
#include <vector>

#include "messages/language.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// Longest band line: the band's left part holds 58 characters from x = 15.
inline constexpr std::size_t kMaxBandLine = 58;

/// `lines` with each line longer than kMaxBandLine cut to end in "..."
/// there, so that a cut always shows.
std::vector<std::string> FitBandLines(std::vector<std::string> lines);

/// A value of the band in at most 12 characters, e.g. "-1.2346E+00".
std::string ValueText(long double value);

/// The lines (CP437, at most two, each at most kMaxBandLine characters)
/// that replace the equation in the band, or none when the equation stays:
/// a note first, otherwise the crosshair's x and y.
std::vector<std::string> BandLines(const ExplorerState& state,
                                   messages::Language language);

}  // namespace ui
