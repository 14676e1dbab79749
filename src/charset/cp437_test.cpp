/*
 * Checks the conversion between code page 437 and Unicode, for single characters and for whole
 * strings. Table rows pin chosen characters in both directions, and a string of 255 codes checks
 * that the two string conversions undo each other. Malformed UTF-8 and characters without a code
 * must give nothing rather than a substitute.
 */
#include "charset/cp437.h"

#include <gtest/gtest.h>

namespace charset {
namespace {

TEST(Cp437Test, MapsTheScreenCharacters) {
  struct Row {
    std::uint8_t code;
    char32_t unicode;
  };
  const Row rows[] = {
      {0x00, U' '}, {0x01, U'☺'},      {0x03, U'♥'}, {0x0D, U'♪'}, {0x1F, U'▼'},
      {0x20, U' '}, {0x41, U'A'},      {0x7E, U'~'}, {0x7F, U'⌂'}, {0x81, U'ü'},
      {0x84, U'ä'}, {0x8E, U'Ä'},      {0x94, U'ö'}, {0x99, U'Ö'}, {0x9A, U'Ü'},
      {0xE1, U'ß'}, {0xC9, U'╔'},      {0xDB, U'█'}, {0xE3, U'π'}, {0xFB, U'√'},
      {0xFD, U'²'}, {0xFF, U'\u00A0'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(Cp437ToUnicode(row.code), row.unicode);
    // Code 0 shows as a blank, and a blank maps back to 0x20, so this row holds in one direction.
    if (row.code != 0x00) {
      EXPECT_EQ(UnicodeToCp437(row.unicode), row.code);
    }
  }
}

TEST(Cp437Test, EveryCodeButZeroRoundTrips) {
  std::string all;
  for (int code = 1; code < 256; ++code) {
    all += static_cast<char>(code);
  }
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  // The explicit length is needed: a string built from the literal "\0" would be empty.
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437Test, AppendsUtf8AtEveryLengthBoundary) {
  struct Row {
    char32_t c;
    std::string utf8;
  };
  // The rows from 0x7F on stand in pairs, the last code point of one length and the first of the
  // next: 0x7FF takes two bytes, 0x800 three.
  const Row rows[] = {
      {U'\0', std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<std::uint32_t>(row.c));
    // Starting with text already in the string shows that AppendUtf8 adds to it and does not
    // replace it.
    std::string out = "x";
    AppendUtf8(out, row.c);
    EXPECT_EQ(out, "x" + row.utf8);
  }
}

TEST(Cp437Test, ConvertsUtf8Text) {
  EXPECT_EQ(Cp437ToUtf8("Unzul\x84ssige Werte"), "Unzulässige Werte");
  EXPECT_EQ(Utf8ToCp437("Unzulässige Werte"), "Unzul\x84ssige Werte");
  EXPECT_EQ(Utf8ToCp437(""), "");
}

TEST(Cp437Test, RefusesUnknownCharactersAndMalformedUtf8) {
  const char* rows[] = {
      "€",          // no CP437 code
      "x\xCE\xB2",  // Greek beta is not the sharp s of 0xE1
      "😀",
      "\xC3",              // truncated
      "\xC3(",             // bad continuation byte
      "\x80",              // stray continuation byte
      "\xC0\xA0",          // overlong blank
      "\xE0\x80\xA0",      // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xFF",
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Utf8ToCp437(row), std::nullopt);
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
}

}  // namespace
}  // namespace charset
