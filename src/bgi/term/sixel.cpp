#include "bgi/term/sixel.h"

#include <algorithm>
#include <array>
#include <span>

namespace bgi {

namespace {

// Appends `count` copies of the sixel character `sixel`, compressed with the
// repeat introducer once that is shorter.
void AppendRun(std::string& out, int count, char sixel) {
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

int Percent(std::uint8_t level) {
  return (level * 100 + 127) / 255;
}

// One band of up to six rows, starting at row `top`.
void AppendBand(std::string& out, const IndexedView& view, int top) {
  const int rows = std::min(6, view.height - top);
  std::array<bool, kPaletteSize> present{};
  for (int y = top; y < top + rows; ++y) {
    for (int x = 0; x < view.width; ++x) {
      present[PaletteIndex(view.At(x, y))] = true;
    }
  }
  bool first = true;
  for (int colour = 0; colour < kPaletteSize; ++colour) {
    if (!present[colour]) {
      continue;
    }
    if (!first) {
      out += '$';  // back to the band's left edge for the next colour
    }
    first = false;
    out += '#';
    out += std::to_string(colour);
    char run_char = 0;
    int run = 0;
    for (int x = 0; x < view.width; ++x) {
      int bits = 0;
      for (int dy = 0; dy < rows; ++dy) {
        if (PaletteIndex(view.At(x, top + dy)) == colour) {
          bits |= 1 << dy;
        }
      }
      const char sixel = static_cast<char>(0x3F + bits);
      if (sixel == run_char) {
        ++run;
        continue;
      }
      if (run > 0) {
        AppendRun(out, run, run_char);
      }
      run_char = sixel;
      run = 1;
    }
    if (run_char != 0x3F) {
      AppendRun(out, run, run_char);
    }
  }
}

}  // namespace

std::string EncodeSixel(const IndexedView& view) {
  std::string out = "\x1bP0;0;0q\"1;1;";
  out += std::to_string(view.width);
  out += ';';
  out += std::to_string(view.height);
  // Registers for the added curves' colours only when the picture has them,
  // so that other pictures keep their bytes.
  const int registers = UsedPaletteSize(std::span<const std::uint8_t>(
      view.pixels, static_cast<std::size_t>(view.width) * view.height));
  for (int colour = 0; colour < registers; ++colour) {
    const Rgb& rgb = view.palette[colour];
    // Appended piece by piece: "literal" + std::string trips GCC 12's
    // -Wrestrict at -O3.
    out += '#';
    out += std::to_string(colour);
    out += ";2;";
    out += std::to_string(Percent(rgb.red));
    out += ';';
    out += std::to_string(Percent(rgb.green));
    out += ';';
    out += std::to_string(Percent(rgb.blue));
  }
  for (int top = 0; top < view.height; top += 6) {
    if (top > 0) {
      out += '-';  // next band of six rows
    }
    AppendBand(out, view, top);
  }
  out += "\x1b\\";
  return out;
}

}  // namespace bgi
