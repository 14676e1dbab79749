#include "draw/svg/svg_canvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "charset/cp437.h"
#include "draw/clip_segment.h"
#include "draw/theme.h"

namespace draw {
namespace {

// Six significant digits without trailing zeros: 639.5 stays "639.5" and 5.0 becomes "5".
std::string Number(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", value);
  return text;
}

// Escapes the characters that XML reserves in text and attribute values.
std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

SvgCanvas::SvgCanvas(const bgi::Palette& palette) : palette_(palette) {}

// Seven characters, "#rrggbb", and the closing null fill the buffer exactly.
std::string SvgCanvas::Colour(std::uint8_t colour) const {
  const bgi::Rgb& rgb = palette_[bgi::PaletteIndex(colour)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green,
                rgb.blue);
  return text;
}

// Must run before anything else is appended to body_, or the pending pixels would end up on top of
// what was drawn after them. The colour goes back to -1, which no masked pixel colour equals, so
// the next pixel starts a new path.
void SvgCanvas::FlushPixels() {
  if (pixel_path_.empty()) {
    return;
  }
  body_ += "<path fill=\"" + Colour(static_cast<std::uint8_t>(pixel_colour_)) +
           "\" d=\"" + pixel_path_ + "\"/>\n";
  pixel_path_.clear();
  pixel_colour_ = -1;
}

void SvgCanvas::Line(int x1, int y1, int x2, int y2) {
  ScreenPoint from{static_cast<long double>(x1), static_cast<long double>(y1)};
  ScreenPoint to{static_cast<long double>(x2), static_cast<long double>(y2)};
  // Moves both ends to the visible part of the segment, or reports that there is none. Testing
  // this before the flush keeps an invisible line from splitting a run of pixels.
  if (!ClipSegment(kPictureRect, from, to)) {
    return;
  }
  FlushPixels();
  // Through the pixel centres; the square caps cover both end pixels.
  body_ += "<line x1=\"" + Number(from.col + 0.5L) + "\" y1=\"" +
           Number(from.row + 0.5L) + "\" x2=\"" + Number(to.col + 0.5L) +
           "\" y2=\"" + Number(to.row + 0.5L) + "\" stroke=\"" +
           Colour(colour_) + "\"/>\n";
}

// Each side is clipped on its own, so a rectangle that is partly outside gets no false edge along
// the picture's border.
void SvgCanvas::Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

void SvgCanvas::PutPixel(int x, int y, std::uint8_t colour) {
  if (!kPictureRect.Contains(x, y)) {
    return;
  }
  colour %= bgi::kVgaColourCount;
  if (colour != pixel_colour_) {
    FlushPixels();
    pixel_colour_ = colour;
  }
  pixel_path_ += "M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
}

void SvgCanvas::OutTextXY(int x, int y, std::string_view text) {
  // Counted in CP437 bytes, one per character, because the UTF-8 form written below can take
  // several bytes for each.
  const long width = static_cast<long>(text.size()) * bgi::kCharSize;
  // Only a text with no part inside is dropped; one that is partly visible is written whole.
  if (text.empty() || y <= -bgi::kCharSize || y >= bgi::kScreenHeight ||
      x >= bgi::kScreenWidth || x + width <= 0) {
    return;
  }
  FlushPixels();
  // The 8 × 8 font's base line lies under its seventh row.
  body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y + 7) + "\" textLength=\"" + std::to_string(width) +
           "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + Colour(colour_) +
           "\">" + EscapeXml(charset::Cp437ToUtf8(text)) + "</text>\n";
}

std::string SvgCanvas::Document() {
  FlushPixels();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" "
         "height=\"480\" viewBox=\"0 0 640 480\">\n"
         "<rect width=\"640\" height=\"480\" fill=\"" +
         Colour(kBackgroundColour) +
         "\"/>\n"
         "<g stroke-width=\"1\" stroke-linecap=\"square\" "
         "font-family=\"monospace\" font-size=\"10\" xml:space=\"preserve\" "
         "style=\"white-space:pre\">\n" +
         body_ + "</g>\n</svg>\n";
}

}  // namespace draw
