// Build-time generator of the 8 × 8 CP437 font table.
//
//   make_font8x8 FONT.psf.gz OUTPUT.cpp
//
// Reads an 8 × 8 PSF1 console font with a Unicode table (Debian's
// Uni2-VGA8.psf.gz), looks up the glyph of every CP437 code through the
// Unicode character the code stands for, and writes a C++ source file that
// defines bgi::GetGlyph. Five CP437 characters have no glyph in that font;
// they are drawn below. Any other missing character is an error, so a changed
// font cannot silently blank a character.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 8>;

// The Unicode character of each CP437 code; 0 for code 0, which stays blank.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Second choices where the font has the glyph under a neighbouring code
// point: the black pointers of CP437 0x10 and 0x11 as black triangles.
const std::map<int, char32_t> kAlternates = {
    {0x10, 0x25B6},
    {0x11, 0x25C0},
};

// Our own drawings of the characters the console font lacks.
const std::map<int, Glyph> kOwnGlyphs = {
    // peseta sign: a P with a small ts
    {0x9E, {0xF0, 0xD8, 0xD8, 0xF4, 0xC4, 0xCE, 0xC4, 0xC6}},
    // reversed not sign
    {0xA9, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},
    // infinity
    {0xEC, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},
    // intersection
    {0xEF, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},
    // identical to
    {0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},
};

std::optional<std::vector<std::uint8_t>> ReadGzip(const char* path) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> buffer{};
  int count = 0;
  while ((count = gzread(file, buffer.data(), buffer.size())) > 0) {
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
  }
  const bool ok = count == 0;
  gzclose(file);
  if (!ok) {
    return std::nullopt;
  }
  return bytes;
}

// Unicode character -> glyph, from a PSF1 font with a Unicode table.
std::optional<std::map<char32_t, Glyph>> ParsePsf1(
    const std::vector<std::uint8_t>& bytes,
    std::string& error) {
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) {
    error = "not a PSF1 font";
    return std::nullopt;
  }
  const int mode = bytes[2];
  const std::size_t height = bytes[3];
  const std::size_t count = (mode & 0x01) != 0 ? 512 : 256;
  if (height != 8 || (mode & 0x02) == 0) {
    error = "not an 8x8 font with a Unicode table";
    return std::nullopt;
  }
  std::size_t pos = 4 + count * height;
  if (bytes.size() < pos) {
    error = "font truncated";
    return std::nullopt;
  }
  std::map<char32_t, Glyph> glyphs;
  for (std::size_t index = 0; index < count; ++index) {
    Glyph glyph{};
    for (std::size_t row = 0; row < 8; ++row) {
      glyph[row] = bytes[4 + index * height + row];
    }
    // Entries are 16-bit little-endian code points up to 0xFFFF (end of this
    // glyph's list); after 0xFFFE come combining sequences, which we skip.
    bool in_sequence = false;
    while (true) {
      if (pos + 2 > bytes.size()) {
        error = "Unicode table truncated";
        return std::nullopt;
      }
      const char32_t unit =
          static_cast<char32_t>(bytes[pos] | bytes[pos + 1] << 8);
      pos += 2;
      if (unit == 0xFFFF) {
        break;
      }
      if (unit == 0xFFFE) {
        in_sequence = true;
      } else if (!in_sequence) {
        glyphs.emplace(unit, glyph);
      }
    }
  }
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_font8x8 FONT.psf.gz OUTPUT.cpp\n");
    return 2;
  }
  const auto bytes = ReadGzip(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "make_font8x8: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string error;
  const auto font = ParsePsf1(*bytes, error);
  if (!font) {
    std::fprintf(stderr, "make_font8x8: %s: %s\n", argv[1], error.c_str());
    return 1;
  }

  std::array<Glyph, 256> table{};
  for (int code = 1; code < 256; ++code) {
    auto found = font->find(kCp437[static_cast<std::size_t>(code)]);
    if (found == font->end() && kAlternates.contains(code)) {
      found = font->find(kAlternates.at(code));
    }
    const auto own = kOwnGlyphs.find(code);
    if (found != font->end()) {
      table[static_cast<std::size_t>(code)] = found->second;
    } else if (own != kOwnGlyphs.end()) {
      table[static_cast<std::size_t>(code)] = own->second;
    } else {
      std::fprintf(stderr, "make_font8x8: %s has no glyph for CP437 0x%02X\n",
                   argv[1], code);
      return 1;
    }
  }

  std::ofstream out(argv[2]);
  out << "// Generated by make_font8x8 from Uni2-VGA8.psf.gz; do not edit.\n"
         "#include \"bgi/font8x8.h\"\n\n"
         "namespace bgi {\nnamespace {\n\n"
         "constexpr std::array<Glyph, 256> kFont = {{\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {";
    for (int row = 0; row < 8; ++row) {
      char hex[8];
      std::snprintf(
          hex, sizeof hex, "0x%02X",
          table[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)]);
      out << hex << (row < 7 ? ", " : "");
    }
    char comment[16];
    std::snprintf(comment, sizeof comment, "},  // %02X\n", code);
    out << comment;
  }
  out << "}};\n\n}  // namespace\n\n"
         "const Glyph& GetGlyph(std::uint8_t code) {\n"
         "  return kFont[code];\n}\n\n}  // namespace bgi\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_font8x8: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
