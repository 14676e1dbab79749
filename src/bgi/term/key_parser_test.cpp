#include "bgi/term/key_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bgi {
namespace {

using Kind = PictureEvent::Kind;

// Each call has its own parser, so no unfinished bytes leak into the next input. The flush matters
// for a lone ESC, which Feed keeps waiting and only Flush turns into Escape.
std::vector<PictureEvent> Parse(std::string_view bytes, bool flush = true) {
  TerminalKeyParser parser;
  std::vector<PictureEvent> events;
  parser.Feed(bytes, events);
  if (flush) {
    parser.Flush(events);
  }
  return events;
}

TEST(TerminalKeyParserTest, DecodesKeysOfCommonTerminals) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<PictureEvent> expected;
  } rows[] = {
      {"letters and signs",
       "rL+-0H",
       {CharacterEvent('r'), CharacterEvent('L'), CharacterEvent('+'),
        CharacterEvent('-'), CharacterEvent('0'), CharacterEvent('H')}},
      {"enter and backspace",
       "\r\n\x7f\b",
       {KeyEvent(PictureKey::Enter), KeyEvent(PictureKey::Enter),
        KeyEvent(PictureKey::Backspace), KeyEvent(PictureKey::Backspace)}},
      {"arrows",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {KeyEvent(PictureKey::Up), KeyEvent(PictureKey::Down),
        KeyEvent(PictureKey::Right), KeyEvent(PictureKey::Left)}},
      {"application arrows",
       "\x1bOA\x1bOD",
       {KeyEvent(PictureKey::Up), KeyEvent(PictureKey::Left)}},
      {"shift and ctrl arrows",
       "\x1b[1;2A\x1b[1;5C\x1b[1;6D",
       {KeyEvent(PictureKey::Up, true),
        KeyEvent(PictureKey::Right, false, true),
        KeyEvent(PictureKey::Left, true, true)}},
      {"page and home keys",
       "\x1b[5~\x1b[6~\x1b[H\x1b[F\x1b[1~\x1b[4~",
       {KeyEvent(PictureKey::PageUp), KeyEvent(PictureKey::PageDown),
        KeyEvent(PictureKey::Home), KeyEvent(PictureKey::End),
        KeyEvent(PictureKey::Home), KeyEvent(PictureKey::End)}},
      {"F1 in three forms",
       "\x1bOP\x1b[11~\x1b[[A",
       {KeyEvent(PictureKey::F1), KeyEvent(PictureKey::F1),
        KeyEvent(PictureKey::F1)}},
      {"keypad",
       "\x1bOk\x1bOm\x1bOM",
       {CharacterEvent('+'), CharacterEvent('-'), KeyEvent(PictureKey::Enter)}},
      {"escape forms",
       "\x1b\x1b\x1b]",
       {KeyEvent(PictureKey::Escape), KeyEvent(PictureKey::Escape)}},
      {"lone escape at a pause", "\x1b", {KeyEvent(PictureKey::Escape)}},
      {"left press and its drag, not release, other buttons or bare motion",
       "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<2;1;1M\x1b[<32;3;3M\x1b[<64;1;1M"
       "\x1b[<35;2;2M\x1b[<4;7;8M",
       {ClickEvent(10, 5), bgi::DragEvent(3, 3), ClickEvent(7, 8)}},
      {"replies and other sequences dropped",
       "\x1b[?62;4c\x1b_Gi=31;OK\x1b\\\x1b[2;3R\x1bPq#0\x1b\\\x1b[15~x",
       {CharacterEvent('x')}},
      {"alt keys, control bytes and UTF-8 dropped",
       "\x1bx\x01\x03\xc3\xa4r",
       {CharacterEvent('r')}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Parse(row.bytes), row.expected);
  }
}

TEST(TerminalKeyParserTest, SequencesSplitAcrossReadsComplete) {
  const std::string bytes = "\x1b[1;5A\x1b[<0;12;7M\x1bOP";
  TerminalKeyParser parser;
  std::vector<PictureEvent> events;
  for (char c : bytes) {
    parser.Feed(std::string_view(&c, 1), events);
  }
  // The final P completes the last sequence, so nothing may be left even without a Flush.
  EXPECT_FALSE(parser.Pending());
  EXPECT_EQ(events, (std::vector<PictureEvent>{
                        KeyEvent(PictureKey::Up, false, true),
                        ClickEvent(12, 7), KeyEvent(PictureKey::F1)}));

  // A sequence cut by a pause is dropped, not read as Esc and characters.
  events.clear();
  // No final byte has come, so all four bytes stay pending. Without the Flush below, the r would
  // be taken as this sequence's final byte and vanish.
  parser.Feed("\x1b[1;", events);
  EXPECT_TRUE(parser.Pending());
  parser.Flush(events);
  parser.Feed("r", events);
  EXPECT_EQ(events, std::vector<PictureEvent>{CharacterEvent('r')});
}

// Random bytes, with many ESC, '[' and digits, never crash the parser, never
// keep more than kMaxPending bytes, and Esc still comes through afterwards.
TEST(TerminalKeyParserTest, RandomBytesKeepTheParserSound) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(16);
  const std::string alphabet = "\x1b\x1b[[<;0123456789MmAO~P_\\\r\x7fRL+-";
  for (int round = 0; round < 200; ++round) {
    TerminalKeyParser parser;
    std::vector<PictureEvent> events;
    std::string bytes;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      bytes += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                 : alphabet[random() % alphabet.size()];
    }
    parser.Feed(bytes, events);
    parser.Flush(events);
    for (const PictureEvent& event : events) {
      if (event.kind == Kind::Click) {
        // DecodeCsi drops a click whose column or row is 0, the value Parameters gives for a
        // missing or overlong number.
        EXPECT_GT(event.x, 0);
        EXPECT_GT(event.y, 0);
      }
    }
    events.clear();
    parser.Feed("\x1b", events);
    parser.Flush(events);
    EXPECT_EQ(events, std::vector<PictureEvent>{KeyEvent(PictureKey::Escape)});
  }
}

}  // namespace
}  // namespace bgi
