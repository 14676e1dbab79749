#pragma once

#include <string>

#include "bgi/picture_failure.h"

namespace messages {

/// The picture band's own words as CP437 bytes: the text put before the
/// formula and the hint at the band's right. The caller hands them to the
/// drawing (draw::BandTexts), which knows no language.
struct BandWords {
  std::string equation_prefix;
  std::string continue_hint;
};

/// The picture's band words in the current language.
BandWords PictureBandTexts();

/// Why a picture could not be shown, in the current language (UTF-8): the
/// reason alone, which the caller puts below or after NoGraphicsDriver, or
/// the whole text for a lost window (WindowClosed).
std::string PictureFailureText(const bgi::PictureFailure& failure);

}  // namespace messages
