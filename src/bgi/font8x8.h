#pragma once

#include <array>
#include <cstdint>

namespace bgi {

/// The 8 × 8 bitmap of one character: eight rows from the top, the leftmost
/// pixel in the highest bit.
using Glyph = std::array<std::uint8_t, 8>;

/// The glyph of CP437 code `code`. Code 0 is blank; every other code has a
/// visible glyph. The table is generated at build time from a Debian console
/// font (Uni2-VGA8), mapped through its Unicode table.
const Glyph& GetGlyph(std::uint8_t code);

}  // namespace bgi
