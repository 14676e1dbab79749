#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "bgi/term/cells.h"
#include "bgi/term/terminal_io.h"
#include "bgi/term/terminal_output.h"
#include "charset/cp437.h"

namespace bgi {
namespace {

using namespace std::chrono_literals;

// A scripted terminal over two pipes: the code under test writes its
// queries to `out` and reads the terminal's replies from `in`.
class FakeTerminal {
 public:
  FakeTerminal() {
    EXPECT_EQ(pipe(to_program_), 0);
    EXPECT_EQ(pipe(from_program_), 0);
  }
  ~FakeTerminal() {
    for (int fd :
         {to_program_[0], to_program_[1], from_program_[0], from_program_[1]}) {
      if (fd >= 0)
        close(fd);
    }
  }
  int in() const { return to_program_[0]; }
  int out() const { return from_program_[1]; }
  void Type(std::string_view bytes) {
    ASSERT_TRUE(WriteAll(to_program_[1], bytes));
  }
  void Hangup() {
    close(to_program_[1]);
    to_program_[1] = -1;
  }
  // Everything the program has written so far.
  std::string Written() {
    std::string all;
    fcntl(from_program_[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t n;
    while ((n = read(from_program_[0], buffer, sizeof buffer)) > 0) {
      all.append(buffer, static_cast<size_t>(n));
    }
    return all;
  }

 private:
  int to_program_[2] = {-1, -1};
  int from_program_[2] = {-1, -1};
};

TEST(TerminalRepliesTest, RecognisesKittySixelAndPixelSize) {
  const struct {
    std::string bytes;
    bool kitty, attributes, sixel;
    int width, height;
  } rows[] = {
      {"\x1b_Gi=31;OK\x1b\\\x1b[4;480;800t\x1b[?62;22c", true, true, false, 800,
       480},
      {"\x1b[?62;4;6;22c", false, true, true, 0, 0},
      {"\x1b[?64;1;2;6;9;15;18;21;22c", false, true, false, 0, 0},
      {"\x1b[?4c", false, true, false, 0, 0},  // class 4 is not sixel
      {"\x1b_Gi=31;ENOENT:x\x1b\\\x1b[?1;2c", false, true, false, 0, 0},
      {"garbage\x1b[?62;4", false, false, false, 0, 0},  // cut short
      {"", false, false, false, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    const TerminalReplies r = ParseTerminalReplies(row.bytes);
    EXPECT_EQ(r.kitty, row.kitty);
    EXPECT_EQ(r.attributes, row.attributes);
    EXPECT_EQ(r.sixel, row.sixel);
    EXPECT_EQ(r.pixel_width, row.width);
    EXPECT_EQ(r.pixel_height, row.height);
  }
}

TEST(QueryTerminalTest, ReadsScriptedRepliesAndSendsQueries) {
  const struct {
    std::string reply;
    bool kitty, sixel;
  } rows[] = {
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", true, false},
      {"\x1b[?62;4;22c", false, true},
      {"\x1b[?1;2c", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.reply));
    FakeTerminal terminal;
    // The reply arrives in two parts, later than the query.
    std::thread answer([&] {
      std::this_thread::sleep_for(10ms);
      terminal.Type(row.reply.substr(0, 5));
      std::this_thread::sleep_for(10ms);
      terminal.Type(row.reply.substr(5));
    });
    const TerminalReplies r = QueryTerminal(terminal.in(), terminal.out(), 2s);
    answer.join();
    EXPECT_TRUE(r.attributes);
    EXPECT_EQ(r.kitty, row.kitty);
    EXPECT_EQ(r.sixel, row.sixel);
    const std::string queries = terminal.Written();
    EXPECT_NE(queries.find("\x1b_Gi=31,"), std::string::npos);
    EXPECT_NE(queries.find("\x1b[c"), std::string::npos);
  }
}

TEST(QueryTerminalTest, SilentTerminalCostsOnlyTheTimeout) {
  FakeTerminal terminal;
  const auto start = std::chrono::steady_clock::now();
  const TerminalReplies r = QueryTerminal(terminal.in(), terminal.out(), 100ms);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(r.attributes);
  EXPECT_FALSE(r.kitty);
  EXPECT_GE(elapsed, 100ms);
  EXPECT_LT(elapsed, 2s);  // generous: only a hang fails
}

TEST(WaitForEscapeTest, OnlyALoneEscEndsTheWait) {
  FakeTerminal terminal;
  std::thread typist([&] {
    terminal.Type("a\x1b[A\x1bOP\x1b[15~\x1bx");  // keys, arrows, F1, F5, Alt-x
    std::this_thread::sleep_for(150ms);
    terminal.Type("\x1b");
    std::this_thread::sleep_for(150ms);
    terminal.Type("after");
  });
  WaitForEscape(terminal.in());
  typist.join();
  char rest[16] = {};
  ASSERT_EQ(read(terminal.in(), rest, 5), 5);
  EXPECT_EQ(std::string(rest), "after");
}

TEST(WaitForEscapeTest, AltBracketAndEndOfInputEndTheWait) {
  {
    FakeTerminal terminal;
    terminal.Type("q\x1b]z");
    WaitForEscape(terminal.in());
    char rest = 0;
    ASSERT_EQ(read(terminal.in(), &rest, 1), 1);
    EXPECT_EQ(rest, 'z');
  }
  {
    FakeTerminal terminal;
    terminal.Type("abc");
    terminal.Hangup();
    WaitForEscape(terminal.in());  // returns instead of hanging
  }
}

// A picture with a frame, a text, a white line and a yellow curve crossing.
Framebuffer SamplePicture() {
  Framebuffer picture(160, 96);
  picture.Rectangle(0, 0, 159, 95);
  picture.OutTextXY(16, 40, "y=1.5E+00");
  picture.Line(0, 20, 159, 20);
  for (int x = 0; x < 160; ++x) {
    picture.PutPixel(x, 60 + x / 20, kYellow);
  }
  return picture;
}

TEST(CellsTest, BrailleShowsLinesTextAndYellowCurve) {
  const Framebuffer picture = SamplePicture();
  // 20 x 6 cells: 4 x 4 pixels per braille dot.
  const CellGrid grid = RenderCells(ViewOf(picture), PictureTexts(picture),
                                    {20, 6}, CellStyle::Braille);
  EXPECT_EQ(CellGridText(grid),
            "⡏⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⠉⢹\n"
            "⡗⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⢺\n"
            "⡇ y=1.5E+00        ⢸\n"
            "⣇⣀⣀⣀⣀⣀⣀⣀⣀⣀         ⢸\n"
            "⡇         ⠉⠉⠉⠉⠉⠉⠉⠉⠉⢹\n"
            "⣇⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣀⣸\n");
  EXPECT_EQ(grid.At(5, 0).foreground, kWhite);
  EXPECT_EQ(grid.At(5, 3).foreground, kYellow);
  EXPECT_EQ(grid.At(15, 4).foreground, kYellow);
  EXPECT_EQ(grid.At(0, 3).foreground, kYellow);  // curve over the frame
  EXPECT_EQ(grid.At(3, 2), (Cell{U'=', kWhite, 0}));
}

// `count` cells of `row` from `column` on, as UTF-8.
std::string CellsText(const CellGrid& grid, int column, int row, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    charset::AppendUtf8(text, grid.At(c, row).character);
  }
  return text;
}

TEST(CellsTest, TextsShowExactlyWhereLaterPixelsCrossThem) {
  // The status band and a y label as the plot drawing makes them, a label
  // cut at the right edge, then a grid dot and the curve across the label.
  Framebuffer picture;
  picture.Rectangle(0, 0, picture.GetMaxX(), picture.GetMaxY());
  picture.Line(0, 459, picture.GetMaxX(), 459);
  picture.Line(485, 459, 485, picture.GetMaxY());
  picture.OutTextXY(500, 466, "Weiter mit <ESC>");
  picture.OutTextXY(15, 466, "dy/dx = cos(x)*y");
  picture.OutTextXY(327, 97, "1.0E-01");
  picture.SetColour(kLightRed);
  picture.OutTextXY(560, 200, "\x8Enderungsrate");  // 10 of 13 fit
  picture.PutPixel(330, 100, kWhite);
  for (int x = 300; x <= 400; ++x) {
    picture.PutPixel(x, 90 + (x - 300) / 5, kYellow);
  }
  // 80 x 24 cells: 8 x 20 pixels per cell, one cell per character.
  const CellGrid grid = RenderCells(ViewOf(picture), PictureTexts(picture),
                                    {80, 24}, CellStyle::Braille);
  EXPECT_EQ(CellsText(grid, 2, 23, 16), "dy/dx = cos(x)*y");
  EXPECT_EQ(CellsText(grid, 63, 23, 16), "Weiter mit <ESC>");
  EXPECT_EQ(CellsText(grid, 40, 5, 8), " 1.0E-01");
  EXPECT_EQ(CellsText(grid, 70, 10, 10), "Änderungsr");
  for (int column = 41; column < 48; ++column) {
    EXPECT_EQ(grid.At(column, 5).foreground, kWhite);
  }
  // The curve goes on right of the label.
  EXPECT_EQ(grid.At(48, 5).foreground, kYellow);
  EXPECT_GT(grid.At(48, 5).character, U'\u2800');
  EXPECT_EQ(grid.At(70, 10), (Cell{U'Ä', kLightRed, 0}));

  // In a narrower grid a text that would pass the right edge moves left
  // and stays whole.
  const CellGrid narrow = RenderCells(ViewOf(picture), PictureTexts(picture),
                                      {40, 12}, CellStyle::HalfBlock);
  EXPECT_EQ(CellsText(narrow, 30, 5, 10), "Änderungsr");
  EXPECT_EQ(CellsText(narrow, 24, 11, 16), "Weiter mit <ESC>");
}

// The band as the explorers draw it: the equation and the hint, then the
// band's left part blanked and two lines 9 pixels apart written there.
Framebuffer TwoLineBand(std::string_view first, std::string_view second) {
  Framebuffer picture;
  picture.Rectangle(0, 0, picture.GetMaxX(), picture.GetMaxY());
  picture.Line(0, 459, picture.GetMaxX(), 459);
  picture.Line(485, 459, 485, picture.GetMaxY());
  picture.OutTextXY(500, 466, "Weiter mit <ESC>");
  // An equation longer than the band's left part: its end "y)" reaches
  // over the divider and stays there.
  picture.OutTextXY(15, 466, std::string(57, 'q') + "-y)");
  picture.SetColour(kBlack);
  picture.Bar(1, 460, 484, 478);
  picture.SetColour(kWhite);
  picture.OutTextXY(15, 461, first);
  picture.OutTextXY(15, 470, second);
  return picture;
}

// The cells of `row` as UTF-8, with the blank cells and braille dots as
// spaces, so that only the texts are left.
std::string RowTexts(const CellGrid& grid, int row) {
  std::string text;
  for (int c = 0; c < grid.columns; ++c) {
    const char32_t character = grid.At(c, row).character;
    charset::AppendUtf8(text, character >= U'\u2800' && character <= U'\u28FF'
                                  ? U' '
                                  : character);
  }
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

TEST(CellsTest, TheBandsTwoLinesTakeTwoRowsAndNothingOldShows) {
  struct Row {
    int columns;
    int rows;
    std::string first;
    std::string second;
    // The texts of the last three rows, the lowest last.
    std::vector<std::string> expected;
  };
  const std::string long_line =
      "Zyklus: Periode 6.2831853, neutral (Multiplikatoren)";
  const Row table[] = {
      // The first line is longer than the second: none of its end is left
      // in the second's row.
      {80,
       24,
       long_line,
       "Achsen: X t  Y y  Z keine",
       {"", "  " + long_line,
        "  Achsen: X t  Y y  Z keine" + std::string(33, ' ') +
            "y) Weiter mit <ESC>"}},
      {100,
       30,
       "R field  L lines",
       "Arrows cross",
       {"", "  R field  L lines",
        "  Arrows cross" + std::string(61, ' ') + "y) Weiter mit <ESC>"}},
      // 70 columns: the hint moves left to stay whole and meets the long
      // second line, so it goes a row up, and so do the equation's end and
      // the first line.
      {70,
       20,
       "R Feld",
       std::string(56, 'w'),
       {"", "  R Feld" + std::string(44, ' ') + "y)Weiter mit <ESC>",
        "  " + std::string(56, 'w')}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::to_string(row.columns) + "x" + std::to_string(row.rows));
    const Framebuffer picture = TwoLineBand(row.first, row.second);
    const CellGrid grid =
        RenderCells(ViewOf(picture), PictureTexts(picture),
                    {row.columns, row.rows}, CellStyle::Braille);
    std::vector<std::string> last;
    for (int r = row.rows - 3; r < row.rows; ++r) {
      last.push_back(RowTexts(grid, r));
    }
    EXPECT_EQ(last, row.expected);
  }
}

TEST(CellsTest, ATextLongerThanTheGridEndsInAnEllipsis) {
  Framebuffer picture(160, 16);
  picture.OutTextXY(8, 4, "abcdefghijklmnopqrst");  // 20 characters
  const CellGrid grid = RenderCells(ViewOf(picture), PictureTexts(picture),
                                    {10, 1}, CellStyle::HalfBlock);
  EXPECT_EQ(CellGridText(grid), "abcdefghi\u2026\n");
}

TEST(CellsTest, HalfBlocksKeepTwoColoursPerCell) {
  Framebuffer picture(4, 4);
  picture.PutPixel(0, 0, kWhite);
  picture.PutPixel(0, 2, kYellow);
  picture.PutPixel(2, 3, kYellow);
  picture.PutPixel(3, 3, kYellow);
  const CellGrid grid =
      RenderCells(ViewOf(picture), {}, {2, 2}, CellStyle::HalfBlock);
  EXPECT_EQ(grid.At(0, 0), (Cell{U'▀', kWhite, 0}));
  EXPECT_EQ(grid.At(1, 0), (Cell{U' ', 7, 0}));
  EXPECT_EQ(grid.At(0, 1), (Cell{U'▀', kYellow, 0}));
  EXPECT_EQ(grid.At(1, 1), (Cell{U'▄', kYellow, 0}));
  // Colours become SGR attributes, VGA yellow (14) as bright yellow (93).
  EXPECT_NE(CellGridAnsi(grid).find("\x1b[0;93;40m▀"), std::string::npos);
}

// A 16-colour terminal shows an added curve's colour as the VGA colour
// nearest to it: the first curve colour (a soft red) as light red (91).
TEST(CellsTest, CurveColoursShowAsTheNearestVgaColour) {
  Framebuffer picture(2, 2);
  picture.PutPixel(0, 0, kFirstCurveColour);
  const CellGrid grid =
      RenderCells(ViewOf(picture), {}, {1, 1}, CellStyle::HalfBlock);
  EXPECT_EQ(grid.At(0, 0), (Cell{U'▀', kFirstCurveColour, 0}));
  EXPECT_NE(CellGridAnsi(grid).find("\x1b[0;91;40m▀"), std::string::npos)
      << CellGridAnsi(grid);
}

TEST(CellOutputTest, DrawsWaitsForEscAndClearsTheScreen) {
  FakeTerminal terminal;
  terminal.Type("x\x1b");
  CellPictureOutput output(terminal.in(), terminal.out(), CellStyle::Braille);
  EXPECT_TRUE(output.UsesTerminal());
  EXPECT_EQ(output.Show(SamplePicture()), std::nullopt);
  const std::string written = terminal.Written();
  // Not a terminal: the default 80 x 24 cells.
  EXPECT_NE(written.find("\x1b[24;1H"), std::string::npos);
  EXPECT_NE(written.find("y=1.5E+00"), std::string::npos);
  EXPECT_EQ(written.substr(written.size() - 6), "\x1b[?25h");
}

// Interactive frames: the first clears and turns on mouse reports, later
// ones draw over it from the top left; keys and clicks (mapped from cells
// to picture pixels) come back as events; the end turns everything off.
TEST(CellOutputTest, FramesReplaceEachOtherAndReportKeysAndClicks) {
  FakeTerminal terminal;
  CellPictureOutput output(terminal.in(), terminal.out(), CellStyle::Braille);
  ASSERT_EQ(output.ShowFrame(SamplePicture()), std::nullopt);
  const std::string first = terminal.Written();
  EXPECT_EQ(
      first.rfind(
          "\x1b[0m\x1b[?25l\x1b[2J\x1b[H\x1b[?1000h\x1b[?1002h\x1b[?1006h", 0),
      0u);
  ASSERT_EQ(output.ShowFrame(SamplePicture()), std::nullopt);
  const std::string second = terminal.Written();
  EXPECT_EQ(second.rfind("\x1b[H", 0), 0u);
  EXPECT_EQ(second.find("\x1b[2J"), std::string::npos) << "no flicker";

  // 80 x 24 cells over the 160 x 96 sample: cell (40, 12) has its middle
  // at pixel (79, 46).
  terminal.Type("\x1b[<0;40;12M\x1b[<0;40;12mR\x1b[1;5D\x1b");
  std::vector<PictureEvent> events;
  for (int i = 0; i < 4; ++i) {
    events.push_back(output.NextEvent());
  }
  EXPECT_EQ(events[0].kind, PictureEvent::Kind::Click);
  EXPECT_EQ(events[0].x, 79);
  EXPECT_EQ(events[0].y, 46);
  EXPECT_EQ(events[1].character, 'R');
  EXPECT_EQ(events[2].key, PictureKey::Left);
  EXPECT_TRUE(events[2].ctrl);
  EXPECT_EQ(events[3].key, PictureKey::Escape);

  output.EndFrames();
  const std::string end = terminal.Written();
  EXPECT_NE(end.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
  EXPECT_EQ(end.substr(end.size() - 6), "\x1b[?25h");
  terminal.Hangup();
  EXPECT_EQ(output.NextEvent().kind, PictureEvent::Kind::Closed);
}

TEST(TerminalOutputTest, CellsMapToPicturePixels) {
  const struct {
    Placement placement;
    int column, row;
    std::optional<std::pair<int, int>> expected;
  } rows[] = {
      {{80, 24, 1, 1}, 1, 1, std::pair{4, 10}},
      {{80, 24, 1, 1}, 80, 24, std::pair{636, 470}},
      {{64, 24, 1, 1}, 65, 1, std::nullopt},             // kitty: right of it
      {{640, 480, 8, 16}, 80, 30, std::pair{636, 472}},  // sixel, pixels
      {{640, 480, 8, 16}, 1, 31, std::nullopt},          // the free row below
      {{80, 24, 1, 1}, 0, 5, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.column << "," << row.row);
    EXPECT_EQ(CellToPixel(row.placement, {640, 480}, row.column, row.row),
              row.expected);
  }
}

TEST(TerminalOutputTest, FitsThePictureIntoCells) {
  const struct {
    int columns, rows;
    Size cell, expected;
  } rows[] = {
      {80, 24, {8, 16}, {64, 24}},  // height bound: 384 px high, 512 wide
      {200, 24, {10, 20}, {64, 24}},
      {80, 60, {10, 20}, {80, 30}},  // width bound
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.columns << "x" << row.rows);
    EXPECT_EQ(FitInCells({640, 480}, row.columns, row.rows, row.cell),
              row.expected);
  }
  EXPECT_EQ(WrapForTmux("\x1b_Ga=d\x1b\\"),
            "\x1bPtmux;\x1b\x1b_Ga=d\x1b\x1b\\\x1b\\");
}

}  // namespace
}  // namespace bgi
