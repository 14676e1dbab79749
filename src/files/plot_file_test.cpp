/*
 * Checks the plot-file format with one small sample picture. Its text is split into lines, and
 * most cases swap a single line and parse the result, so the line numbers in the expected errors
 * follow from the sample's layout. Accepted variants must give the sample's data again, and
 * refused ones must leave formula and plot untouched. The last tests go through real files,
 * including a write that has to fail.
 */
#include "files/plot_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "files/temp_dir_for_test.h"

namespace files {
namespace {

using testing::ReadBytes;
using testing::RunUnprivileged;
using testing::TempDir;
using testing::WriteBytes;

// Compares every field, the unused label and point slots included.
bool SamePlot(const model::PlotData& a, const model::PlotData& b) {
  return a.point_last == b.point_last && a.points == b.points &&
         a.axis_geometry == b.axis_geometry &&
         a.x_label_last == b.x_label_last && a.y_label_last == b.y_label_last &&
         a.x_labels == b.x_labels && a.y_labels == b.y_labels;
}

// A picture as a run for x in -1..3 leaves it: the y-axis at column 169,
// x ticks every 150 pixels, y ticks every 105 pixels, the x-axis at row 229.
std::unique_ptr<model::PlotData> SamplePlot() {
  // Allocated on the heap because the structure has room for thousands of points.
  auto plot = std::make_unique<model::PlotData>();
  plot->axis_geometry = {19, 229, 619, 169, 19, 439, 150, 105};
  plot->x_label_last = 3;
  const char* x_labels[] = {"", " 1.0E+00", " 2.0E+00", " 3.0E+00"};
  for (int i = 0; i < 4; ++i) {
    plot->x_labels[i].Assign(x_labels[i]);
  }
  plot->y_label_last = 3;
  const char* y_labels[] = {"-1.0E+00", "", " 1.0E+00", " 2.0E+00"};
  for (int i = 0; i < 4; ++i) {
    plot->y_labels[i].Assign(y_labels[i]);
  }
  plot->point_last = 2;
  plot->points[0] = {19, 438};
  plot->points[1] = {20, 437};
  plot->points[2] = {619, 18};
  return plot;
}

// An error of "p.QKR" in `line`, the field (of point `point`) and the text
// found; the helpers below add the numbers of some kinds.
FileError At(int line,
             FileErrorKind kind,
             const char* field,
             std::string found = "",
             std::optional<int> point = {}) {
  return {.path = "p.QKR",
          .line = line,
          .kind = kind,
          .field = field,
          .point = point,
          .found = std::move(found)};
}

std::vector<std::string> SampleLines() {
  std::string text = PlotFileText("cos(x)*y", *SamplePlot());
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // The search succeeds each time because the written text ends its last line with CR LF too.
    std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The inverse of SampleLines, so unchanged lines give back the sample's exact bytes.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// The sample file with line `number` (1-based) replaced.
std::string SampleWith(int number, const std::string& line) {
  std::vector<std::string> lines = SampleLines();
  lines[number - 1] = line;
  return Join(lines);
}

TEST(PlotFileTextTest, WritesOneValuePerLineWithLastIndices) {
  std::vector<std::string> expected = {
      "cos(x)*y", "19",       "229", "619",      "169", "19",
      "439",      "150",      "105", "3",        "",    " 1.0E+00",
      " 2.0E+00", " 3.0E+00", "3",   "-1.0E+00", "",    " 1.0E+00",
      " 2.0E+00", "2",        "19",  "438",      "20",  "437",
      "619",      "18"};
  EXPECT_EQ(SampleLines(), expected);
  // The 16 are the formula, 8 geometry values, 3 last indices, the first label of each axis and
  // the 2 numbers of the first point. With last indices 3, 3 and 2 this makes 16 + 3 + 3 + 4 = 26.
  EXPECT_EQ(expected.size(), 16u + 3 + 3 + 2 * 2) << "16 + n + m + 2p lines";
}

TEST(ParsePlotFileTest, RoundTripGivesTheSameDataAndBytes) {
  auto original = SamplePlot();
  std::string text = PlotFileText("cos(x)*y", *original);
  auto read = std::make_unique<model::PlotData>();
  std::string formula;
  ASSERT_EQ(ParsePlotFile(text, "p.QKR", formula, *read), std::nullopt);
  EXPECT_EQ(formula, "cos(x)*y");
  EXPECT_TRUE(SamePlot(*read, *original));
  // Writing the parsed data again also catches a field that is read into the wrong place but
  // compared loosely.
  EXPECT_EQ(PlotFileText(formula, *read), text);
}

TEST(ParsePlotFileTest, AcceptsWhatTheFormatAllows) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  std::vector<std::string> lf_lines = SampleLines();
  std::string lf_text;
  for (const std::string& line : lf_lines) {
    lf_text += line + "\n";
  }
  // Each row is another spelling of the same picture, so one comparison with the sample serves
  // them all. Cutting 2 bytes off removes just the final CR LF.
  const Row rows[] = {
      {"LF line ends", lf_text},
      {"0x1A after the last value", Join(SampleLines()) + "\x1A"
                                                          "garbage"},
      {"no line end after the last value",
       Join(SampleLines()).substr(0, Join(SampleLines()).size() - 2)},
      {"blanks around numbers", SampleWith(2, "  19  ")},
      {"plus sign", SampleWith(2, "+19")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto plot = std::make_unique<model::PlotData>();
    std::string formula;
    ASSERT_EQ(ParsePlotFile(row.bytes, "p.QKR", formula, *plot), std::nullopt);
    EXPECT_TRUE(SamePlot(*plot, *SamplePlot()));
  }
}

TEST(ParsePlotFileTest, KeepsLabelSlotsAfterTheLastIndex) {
  auto plot = std::make_unique<model::PlotData>();
  // The sample's x labels end at index 3, so slot 7 is not in the file and has to keep this text.
  plot->x_labels[7].Assign("old");
  std::string formula;
  ASSERT_EQ(
      ParsePlotFile(PlotFileText("f", *SamplePlot()), "p", formula, *plot),
      std::nullopt);
  EXPECT_EQ(plot->x_labels[7].View(), "old");
}

TEST(ParsePlotFileTest, RefusesBadFilesAndChangesNothing) {
  struct Row {
    const char* name;
    std::string bytes;
    std::optional<FileError> expected;  // nothing: any error will do
  };
  std::string garbage;
  for (int i = 0; i < 600; ++i) {
    // A fixed formula instead of random bytes, so a failure can be repeated.
    garbage += static_cast<char>((i * 37 + 11) % 256);
  }
  std::vector<std::string> lines = SampleLines();
  lines.resize(21);  // ends after the first point's column
  std::string truncated = Join(lines);
  std::vector<std::string> many_points = SampleLines();
  many_points[19] = "5000";
  const Row rows[] = {
      {"not a number", SampleWith(3, "2x9"),
       At(3, FileErrorKind::NotAnInteger, "XAxisRow", "2x9")},
      {"real number", SampleWith(3, "229.0"),
       At(3, FileErrorKind::NotAnInteger, "XAxisRow", "229.0")},
      {"too long", SampleWith(3, std::string(33, '1')),
       At(3, FileErrorKind::NumberTooLong, "XAxisRow", std::string(32, '1'))},
      {"negative", SampleWith(4, "-5"),
       At(4, FileErrorKind::Negative, "XAxisRight", "-5")},
      {"above 65535", SampleWith(21, "65536"),
       WithMaximum(At(21, FileErrorKind::TooBig, "Col", "65536", 0), 65535)},
      {"far above 65535", SampleWith(2, "99999999999999999999"),
       WithMaximum(
           At(2, FileErrorKind::TooBig, "XAxisLeft", "99999999999999999999"),
           65535)},
      {"label index 10", SampleWith(10, "10"),
       WithMaximum(At(10, FileErrorKind::TooBig, "XLabelLast", "10"), 9)},
      {"point index 5001", SampleWith(20, "5001"),
       WithMaximum(At(20, FileErrorKind::TooBig, "PointLast", "5001"), 5000)},
      {"points missing", Join(many_points),
       At(27, FileErrorKind::EndsEarly, "Col", "", 3)},
      {"truncated file", truncated,
       At(22, FileErrorKind::EndsEarly, "Row", "", 0)},
      {"empty file", "", At(1, FileErrorKind::EndsEarly, "XAxisLeft")},
      {"binary garbage", garbage, std::nullopt},
      {"tick spacing 0 never ends", SampleWith(8, "0"),
       WithSpacing(At(8, FileErrorKind::TickSpacingOutOfRange, "XTickSpacing"),
                   0, 10, 32000)},
      {"tick spacing 9 may snap forever", SampleWith(9, "9"),
       WithSpacing(At(9, FileErrorKind::TickSpacingOutOfRange, "YTickSpacing"),
                   9, 10, 32000)},
      {"tick spacing above 16 bits", SampleWith(8, "40000"),
       WithSpacing(At(8, FileErrorKind::TickSpacingOutOfRange, "XTickSpacing"),
                   40000, 10, 32000)},
      {"more ticks than labels", SampleWith(8, "100"),
       WithTicks(At(8, FileErrorKind::TooFewLabels, "XTickSpacing"), 100, 5,
                 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto plot = SamplePlot();
    // Fills a slot the sample does not use, so the comparison below would also notice a change
    // outside the used labels.
    plot->x_labels[9].Assign("slot 9");
    auto before = std::make_unique<model::PlotData>(*plot);
    std::string formula = "unchanged";
    std::optional<FileError> error =
        ParsePlotFile(row.bytes, "p.QKR", formula, *plot);
    ASSERT_TRUE(error.has_value());
    if (row.expected) {
      EXPECT_EQ(*error, *row.expected);
    }
    EXPECT_EQ(formula, "unchanged");
    EXPECT_TRUE(SamePlot(*plot, *before));
  }
}

TEST(PlotFileTest, WriteAndReadThroughTheFileSystem) {
  TempDir dir;
  // The name is longer than 79 bytes and has blanks and a non-ASCII letter, so a fixed-length path
  // buffer or a split at blanks would fail here.
  std::string path = dir.Path(
      "ein langer Ordnername mit Leerzeichen, der die "
      "alte Grenze von 79 Zeichen weit übersteigt.QKR");
  auto plot = SamplePlot();
  ASSERT_EQ(WritePlotFile(path, "cos(x)*y", *plot), std::nullopt);
  EXPECT_EQ(ReadBytes(path), PlotFileText("cos(x)*y", *plot));
  auto read = std::make_unique<model::PlotData>();
  std::string formula;
  ASSERT_EQ(ReadPlotFile(path, formula, *read), std::nullopt);
  EXPECT_TRUE(SamePlot(*read, *plot));

  auto missing = ReadPlotFile(dir.Path("nichts.QKR"), formula, *read);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->line, 0);
}

TEST(PlotFileTest, FailedWriteKeepsTheExistingFile) {
  TempDir dir;
  std::string path = dir.Path("alt.QKR");
  WriteBytes(path, "old picture");
  ::chmod(dir.path().c_str(), 0555);
  std::optional<FileError> error;
  // The directory was made read-only above, so no file can be created or replaced in it. The
  // superuser is not bound by these mode bits, so the write has to run without privileges to fail.
  RunUnprivileged([&] { error = WritePlotFile(path, "f", *SamplePlot()); });
  ::chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(error.has_value());
  // The old bytes must still be complete, which rules out a writer that empties the file before it
  // knows that the new text can be stored.
  EXPECT_EQ(ReadBytes(path), "old picture");
}

}  // namespace
}  // namespace files
