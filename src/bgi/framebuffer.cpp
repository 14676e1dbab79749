#include "bgi/framebuffer.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "bgi/font8x8.h"

namespace bgi {
namespace {

// Line arithmetic: coordinates are any int, so differences need 33 bits and
// the products of the closed form below up to 66.
__extension__ using Wide = __int128;

// The pixel k steps along the major axis of a line from (major1, minor1) to
// (major1 + major_sign * major_len, minor1 + minor_sign * minor_len), with
// major_len >= minor_len: the minor coordinate nearest to the ideal line,
// exact ties rounded away from the start.
std::int64_t MinorAt(std::int64_t minor1,
                     int minor_sign,
                     Wide k,
                     Wide major_len,
                     Wide minor_len) {
  if (major_len == 0) {
    return minor1;
  }
  const Wide offset = (2 * k * minor_len + major_len) / (2 * major_len);
  return minor1 + minor_sign * static_cast<std::int64_t>(offset);
}

// The range of steps k in [0, len] for which start + sign * k lies in
// [0, max]; empty when first > last.
std::pair<std::int64_t, std::int64_t> VisibleSteps(std::int64_t start,
                                                   int sign,
                                                   std::int64_t len,
                                                   std::int64_t max) {
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (sign > 0) {
    first = -start;
    last = max - start;
  } else {
    first = start - max;
    last = start;
  }
  return {std::max<std::int64_t>(first, 0), std::min(last, len)};
}

}  // namespace

Framebuffer::Framebuffer(int width, int height)
    : width_(width),
      height_(height),
      pixels_(
          static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
          kBlack) {
  assert(width >= 1 && height >= 1);
}

void Framebuffer::Clear(std::uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), PaletteIndex(colour));
  text_count_ = 0;
  text_bytes_used_ = 0;
}

void Framebuffer::PutPixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = PaletteIndex(colour);
}

std::uint8_t Framebuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return kBlack;
  }
  return pixels_[static_cast<std::size_t>(y) *
                     static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  const std::int64_t adx = std::abs(dx);
  const std::int64_t ady = std::abs(dy);
  // Walk only the steps whose major coordinate is on the picture, so a line
  // from far outside costs no more than one across it.
  if (adx >= ady) {
    const auto [first, last] = VisibleSteps(x1, sx, adx, GetMaxX());
    for (std::int64_t k = first; k <= last; ++k) {
      const std::int64_t y = MinorAt(y1, sy, k, adx, ady);
      if (y >= 0 && y < height_) {
        PutPixel(static_cast<int>(x1 + sx * k), static_cast<int>(y), colour_);
      }
    }
  } else {
    const auto [first, last] = VisibleSteps(y1, sy, ady, GetMaxY());
    for (std::int64_t k = first; k <= last; ++k) {
      const std::int64_t x = MinorAt(x1, sx, k, ady, adx);
      if (x >= 0 && x < width_) {
        PutPixel(static_cast<int>(x), static_cast<int>(y1 + sy * k), colour_);
      }
    }
  }
}

void Framebuffer::Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

void Framebuffer::Bar(int left, int top, int right, int bottom) {
  const int x0 = std::max(std::min(left, right), 0);
  const int x1 = std::min(std::max(left, right), GetMaxX());
  const int y0 = std::max(std::min(top, bottom), 0);
  const int y1 = std::min(std::max(top, bottom), GetMaxY());
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] = colour_;
    }
  }
  ForgetCoveredCharacters(x0, y0, x1, y1);
}

void Framebuffer::ForgetCoveredCharacters(int x0, int y0, int x1, int y1) {
  std::array<TextRecord, kMaxDrawnTexts> kept{};
  int count = 0;
  const auto keep = [&](const TextRecord& text) {
    if (text.length > 0 && count < kMaxDrawnTexts) {
      kept[static_cast<std::size_t>(count++)] = text;
    }
  };
  for (int i = 0; i < text_count_; ++i) {
    const TextRecord& text = text_records_[static_cast<std::size_t>(i)];
    if (text.y < y0 || text.y + kCharSize - 1 > y1) {
      keep(text);
      continue;
    }
    // Painted over and so forgotten: the characters whose cells lie wholly
    // in the bar, from first to end; what is left of the text on either
    // side stays.
    const std::int64_t first = std::clamp<std::int64_t>(
        (std::int64_t{x0} - text.x + kCharSize - 1) / kCharSize, 0,
        text.length);
    const std::int64_t end = std::clamp<std::int64_t>(
        (std::int64_t{x1} + 1 - text.x) / kCharSize, first, text.length);
    if (first == end) {
      keep(text);
      continue;
    }
    TextRecord before = text;
    before.length = static_cast<std::uint16_t>(first);
    TextRecord after = text;
    after.x = text.x + static_cast<int>(end) * kCharSize;
    after.start = static_cast<std::uint16_t>(text.start + end);
    after.length = static_cast<std::uint16_t>(text.length - end);
    keep(before);
    keep(after);
  }
  text_records_ = kept;
  text_count_ = count;
}

void Framebuffer::OutTextXY(int x, int y, std::string_view text) {
  if (y > GetMaxY() || std::int64_t{y} + kCharSize <= 0) {
    return;
  }
  RecordText(x, y, text);
  std::int64_t left = x;
  for (const char c : text) {
    if (left > GetMaxX()) {
      break;  // this and every later character lie right of the picture
    }
    if (left + kCharSize > 0) {
      const Glyph& glyph = GetGlyph(static_cast<std::uint8_t>(c));
      for (int row = 0; row < kCharSize; ++row) {
        for (int col = 0; col < kCharSize; ++col) {
          if (glyph[static_cast<std::size_t>(row)] & (0x80 >> col)) {
            PutPixel(static_cast<int>(left + col), y + row, colour_);
          }
        }
      }
    }
    left += kCharSize;
  }
}

void Framebuffer::RecordText(int x, int y, std::string_view text) {
  // Characters left of the picture and those starting right of it are not
  // drawn, so they are not recorded either.
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  const std::int64_t first =
      x + kCharSize > 0 ? 0 : (-std::int64_t{x}) / kCharSize;
  const std::int64_t end = std::min<std::int64_t>(
      size, x > GetMaxX() ? 0 : (GetMaxX() - std::int64_t{x}) / kCharSize + 1);
  if (first >= end || text_count_ == kMaxDrawnTexts ||
      end - first > kMaxDrawnTextBytes - text_bytes_used_) {
    return;
  }
  const auto length = static_cast<std::size_t>(end - first);
  text.substr(static_cast<std::size_t>(first), length)
      .copy(text_bytes_.data() + text_bytes_used_, length);
  text_records_[static_cast<std::size_t>(text_count_++)] = {
      static_cast<int>(x + first * kCharSize), y,
      static_cast<std::uint16_t>(text_bytes_used_),
      static_cast<std::uint16_t>(length), colour_};
  text_bytes_used_ += static_cast<int>(length);
}

std::vector<DrawnText> Framebuffer::DrawnTexts() const {
  std::vector<DrawnText> texts;
  texts.reserve(static_cast<std::size_t>(text_count_));
  for (int i = 0; i < text_count_; ++i) {
    const TextRecord& record = text_records_[static_cast<std::size_t>(i)];
    texts.push_back(
        {record.x, record.y, record.colour,
         std::string_view(text_bytes_.data() + record.start, record.length)});
  }
  return texts;
}

}  // namespace bgi
