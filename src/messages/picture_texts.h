#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/picture_failure.h"
#include "messages/language.h"

namespace messages {

/// The picture band's own words as CP437 bytes: the text put before the
/// formula and the hint at the band's right. The caller hands them to the
/// drawing (draw::BandTexts), which knows no language.
struct BandWords {
  std::string equation_prefix;
  std::string continue_hint;
};

/// The picture's band words in `language`.
BandWords PictureBandTexts(Language language);

/// The band's equation of a system's pictures as CP437 bytes, for
/// draw::DrawPhasePicture with an empty prefix: "dx/dt = DX, dy/dt = DY"
/// (the formulas as typed, CP437), and the time the direction field is
/// drawn at when `field_t` is given (a field that depends on t).
std::string SystemBandEquation(std::string_view dx,
                               std::string_view dy,
                               std::optional<long double> field_t,
                               Language language);

/// The band's equation of a system of any size: as above for one in x and
/// y, else "dNAME/dt = FORMULA" joined by ", " for each variable.
std::string SystemBandEquation(const std::vector<std::string>& variables,
                               const std::vector<std::string>& formulas,
                               std::optional<long double> field_t,
                               Language language);

/// Why a picture could not be shown, in `language` (UTF-8): the
/// reason alone, which the caller puts below or after NoGraphicsDriver, or
/// the whole text for a lost window (WindowClosed).
std::string PictureFailureText(const bgi::PictureFailure& failure,
                               Language language);

}  // namespace messages
