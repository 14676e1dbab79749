#include "bgi/term/text_finder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "bgi/font8x8.h"

namespace bgi {

namespace {

constexpr int kGlyph = 8;

// The German letters of code page 437 that a label or formula may hold.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 7> kGermanLetters = {{
    {0x84, U'ä'},
    {0x94, U'ö'},
    {0x81, U'ü'},
    {0x8E, U'Ä'},
    {0x99, U'Ö'},
    {0x9A, U'Ü'},
    {0xE1, U'ß'},
}};

std::uint64_t GlyphBits(const Glyph& glyph) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : glyph) {
    bits = bits << 8 | row;
  }
  return bits;
}

// Glyph bit pattern -> character, for every recognised character. A
// pattern shared by two characters keeps the first (ASCII before others).
const std::unordered_map<std::uint64_t, char32_t>& GlyphTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<std::uint64_t, char32_t>;
    for (int code = 0x21; code <= 0x7E; ++code) {
      if (code == '_') {
        continue;  // the same pattern as any stretch of a horizontal line
      }
      t->emplace(GlyphBits(GetGlyph(static_cast<std::uint8_t>(code))),
                 static_cast<char32_t>(code));
    }
    for (const auto& [code, character] : kGermanLetters) {
      t->emplace(GlyphBits(GetGlyph(code)), character);
    }
    return t;
  }();
  return *table;
}

// The 8 x 8 block at (x, y) as bits: set where the pixel has `colour`.
std::uint64_t BlockBits(const IndexedView& view,
                        int x,
                        int y,
                        std::uint8_t colour) {
  std::uint64_t bits = 0;
  for (int row = 0; row < kGlyph; ++row) {
    for (int col = 0; col < kGlyph; ++col) {
      bits = bits << 1 | (view.At(x + col, y + row) == colour ? 1u : 0u);
    }
  }
  return bits;
}

// The character whose glyph fills the block at (x, y) exactly, or 0.
char32_t CharacterAt(const IndexedView& view,
                     int x,
                     int y,
                     std::uint8_t colour) {
  if (x < 0 || y < 0 || x + kGlyph > view.width || y + kGlyph > view.height) {
    return 0;
  }
  const auto& table = GlyphTable();
  const auto found = table.find(BlockBits(view, x, y, colour));
  return found == table.end() ? 0 : found->second;
}

// Counts of the pixels of one colour in any rectangle, from a summed-area
// table, so that empty blocks are passed over at once.
class ColourCounts {
 public:
  ColourCounts(const IndexedView& view, std::uint8_t colour)
      : stride_(view.width + 1),
        sums_(static_cast<size_t>(stride_) * (view.height + 1)) {
    for (int y = 0; y < view.height; ++y) {
      int row_sum = 0;
      for (int x = 0; x < view.width; ++x) {
        row_sum += view.At(x, y) == colour ? 1 : 0;
        Sum(x + 1, y + 1) = Sum(x + 1, y) + row_sum;
      }
    }
  }
  bool Any() const { return sums_.back() > 0; }
  int InBlock(int x, int y) const {
    return Get(x + kGlyph, y + kGlyph) - Get(x, y + kGlyph) -
           Get(x + kGlyph, y) + Get(x, y);
  }

 private:
  int& Sum(int x, int y) { return sums_[static_cast<size_t>(y) * stride_ + x]; }
  int Get(int x, int y) const {
    return sums_[static_cast<size_t>(y) * stride_ + x];
  }
  int stride_;
  std::vector<int> sums_;
};

// Finds the text that starts with a character at (x, y) in `colour`, if
// any, and marks its blocks in `taken`.
bool TakeText(const IndexedView& view,
              int x,
              int y,
              std::uint8_t colour,
              std::vector<bool>& taken,
              std::vector<PictureText>& texts) {
  const char32_t first = CharacterAt(view, x, y, colour);
  if (first == 0) {
    return false;
  }
  std::u32string characters(1, first);
  int next = x + kGlyph;
  int spaces = 0;
  for (;;) {
    const char32_t ch = CharacterAt(view, next, y, colour);
    if (ch != 0) {
      characters.append(static_cast<size_t>(spaces), U' ');
      characters += ch;
      spaces = 0;
    } else if (spaces < 2 && next + kGlyph <= view.width &&
               BlockBits(view, next, y, colour) == 0) {
      ++spaces;  // a blank between words, kept only if a character follows
    } else {
      break;
    }
    next += kGlyph;
  }
  // Lone punctuation is more likely a piece of a line or a dot pattern.
  if (std::none_of(characters.begin(), characters.end(), [](char32_t ch) {
        return ch > 0x7F || std::isalnum(static_cast<int>(ch));
      })) {
    return false;
  }
  const int end = x + static_cast<int>(characters.size()) * kGlyph;
  for (int row = y; row < y + kGlyph; ++row) {
    for (int col = x; col < end; ++col) {
      taken[static_cast<size_t>(row) * view.width + col] = true;
    }
  }
  PictureText text{x, y, "", colour};
  for (char32_t ch : characters) {
    AppendUtf8(text.text, ch);
  }
  texts.push_back(std::move(text));
  return true;
}

}  // namespace

std::vector<PictureText> FindTexts(const IndexedView& view) {
  std::vector<PictureText> texts;
  std::vector<std::pair<std::uint8_t, ColourCounts>> colours;
  for (std::uint8_t c = 1; c < 16; ++c) {
    ColourCounts counts(view, c);
    if (counts.Any()) {
      colours.emplace_back(c, std::move(counts));
    }
  }
  // Pixels already inside a found text, so that no character is found twice.
  std::vector<bool> taken(static_cast<size_t>(view.width) * view.height);
  for (int y = 0; y + kGlyph <= view.height; ++y) {
    for (int x = 0; x + kGlyph <= view.width; ++x) {
      if (taken[static_cast<size_t>(y) * view.width + x]) {
        continue;
      }
      for (const auto& [colour, counts] : colours) {
        if (counts.InBlock(x, y) > 0 &&
            TakeText(view, x, y, colour, taken, texts)) {
          break;
        }
      }
    }
  }
  return texts;
}

}  // namespace bgi
