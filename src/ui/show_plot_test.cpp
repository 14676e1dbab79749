#include "ui/show_plot.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bgi/term/cells.h"
#include "bgi/term/pseudo_terminal_for_test.h"
#include "bgi/term/terminal_io.h"
#include "bgi/term/terminal_output.h"
#include "tv/application.h"
#include "tv/fake_terminal.h"
#include "ui/picture_display.h"
#include "ui/session.h"

namespace ui {
namespace {

// A small plot: axes crossing at (169, 228) and a diagonal curve.
std::unique_ptr<model::PlotData> DiagonalPlot() {
  auto plot = std::make_unique<model::PlotData>();
  plot->axis_geometry = {19, 228, 619, 169, 19, 439, 150, 105};
  plot->x_label_last = 1;
  plot->y_label_last = 1;
  plot->x_labels[1].Assign(" 3.0E+00");
  plot->y_labels[1].Assign(" 1.0E+00");
  // Runs from (19, 438) to (419, 38). Every point has its own column, so the curve covers 401
  // different pixels, the number the terminal test expects in yellow.
  for (int k = 0; k <= 400; ++k) {
    plot->points[static_cast<std::size_t>(k)] = {
        static_cast<std::uint16_t>(19 + k),
        static_cast<std::uint16_t>(438 - k)};
  }
  // The index of the last point, not a count: 400 for 401 points.
  plot->point_last = 400;
  return plot;
}

// What a RecordingOutput saw; it outlives the output.
struct Record {
  int shows = 0;
  bool suspended_during_show = false;
  int yellow_pixels = 0;
};

// Records what it was asked to show and whether the desktop had given up
// the terminal at that moment.
class RecordingOutput : public bgi::PictureOutput {
 public:
  RecordingOutput(Record& record,
                  tv::FakeTerminal& term,
                  bool uses_terminal,
                  std::optional<bgi::PictureFailure> failure)
      : record_(record),
        term_(term),
        uses_terminal_(uses_terminal),
        failure_(failure) {}
  std::optional<bgi::PictureFailure> Show(
      const bgi::Framebuffer& picture) override {
    ++record_.shows;
    // Has to be sampled inside Show, since the desktop takes the terminal back before ShowPlot
    // returns.
    record_.suspended_during_show = term_.suspended();
    // Starts over with each picture, while shows keeps adding up.
    record_.yellow_pixels = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        record_.yellow_pixels += picture.GetPixel(x, y) == bgi::kYellow;
      }
    }
    // Decides the path ShowExplorer takes next: nullopt counts as a normal end, a failure brings
    // up an error box.
    return failure_;
  }
  bool UsesTerminal() const override { return uses_terminal_; }

 private:
  Record& record_;
  tv::FakeTerminal& term_;
  bool uses_terminal_;
  std::optional<bgi::PictureFailure> failure_;
};

class ShowPlotTest : public ::testing::Test {
 protected:
  // A factory that hands out `output` once and remembers the title.
  PictureOutputFactory Give(std::unique_ptr<bgi::PictureOutput> output) {
    // The shared_ptr keeps the lambda copyable, which it would not be with a captured unique_ptr.
    auto shared = std::make_shared<std::unique_ptr<bgi::PictureOutput>>(
        std::move(output));
    return [this, shared](std::string_view title) {
      titles.emplace_back(title);
      // Leaves null behind, so a second call would report that there is no output. A null passed
      // to Give does so on the first call.
      return std::move(*shared);
    };
  }

  // Declared before app, which is built on it and must be destroyed first.
  tv::FakeTerminal term{80, 25};
  tv::TApplication app{term};
  std::unique_ptr<model::PlotData> plot = DiagonalPlot();
  std::vector<std::string> titles;
};

TEST_F(ShowPlotTest, TerminalOutputGetsTheScreenAndTheDesktopComesBack) {
  app.Redraw();
  const std::string desktop_before = term.ToString();
  Record record;
  ShowPlot(*plot, "x+y", messages::Language::German,
           Give(std::make_unique<RecordingOutput>(record, term, true,
                                                  std::nullopt)));

  EXPECT_EQ(record.shows, 1);
  EXPECT_TRUE(record.suspended_during_show);
  EXPECT_EQ(record.yellow_pixels, 401);
  EXPECT_FALSE(term.suspended());
  EXPECT_EQ(term.ToString(), desktop_before);
  EXPECT_EQ(titles, std::vector<std::string>{"dglplot - dy/dx = x+y"});
}

TEST_F(ShowPlotTest, WindowOutputLeavesTheDesktopRunning) {
  Record record;
  ShowPlot(*plot, "x", messages::Language::German,
           Give(std::make_unique<RecordingOutput>(record, term, false,
                                                  std::nullopt)));
  EXPECT_EQ(record.shows, 1);
  EXPECT_FALSE(record.suspended_during_show);
}

TEST_F(ShowPlotTest, NoWorkingOutputShowsTheDriverMessage) {
  struct Row {
    const char* name;
    bool has_output;
    const char* second_line;  // nullptr: only the first line
  };
  const Row rows[] = {
      {"no output at all", false, nullptr},
      {"the output fails", true, "Terminal nicht beschreibbar"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string box;
    term.PushAction([&] { box = term.ToString(); });
    term.PushKey(tv::kbEnter);
    Record record;
    auto output =
        row.has_output
            ? std::make_unique<RecordingOutput>(
                  record, term, true,
                  bgi::PictureFailure{
                      bgi::PictureFailure::Kind::TerminalNotWritable, {}, 0})
            : nullptr;
    ShowPlot(*plot, "x", messages::Language::German, Give(std::move(output)));

    EXPECT_NE(box.find("Error"), std::string::npos) << box;
    EXPECT_NE(box.find("Kann Grafiktreiber nicht finden"), std::string::npos)
        << box;
    if (row.second_line) {
      EXPECT_NE(box.find(row.second_line), std::string::npos) << box;
    }
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_FALSE(term.suspended());
    app.Redraw();
    EXPECT_EQ(term.ToString().find("Kann Grafiktreiber"), std::string::npos);
  }
}

// A terminal on a pseudo-terminal that answers every query with a device
// attributes reply naming no pictures (so the cells are chosen at once) and
// presses Esc whenever a picture is up, until `pictures` were shown. It
// counts the queries.
class AnsweringTerminal {
 public:
  explicit AnsweringTerminal(int pictures)
      : player_([this, pictures] { Play(pictures); }) {}
  ~AnsweringTerminal() { player_.join(); }
  AnsweringTerminal(const AnsweringTerminal&) = delete;
  AnsweringTerminal& operator=(const AnsweringTerminal&) = delete;

  int program() const { return pty_.slave; }
  int queries() const { return queries_; }

 private:
  void Play(int pictures) {
    using namespace std::chrono_literals;
    const std::string query = "\x1b[c";
    const std::string band = "Weiter mit <ESC>";
    // Only against a hang: the program answers within moments.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::string seen;
    std::size_t scanned = 0;
    int shown = 0;
    while (shown < pictures && std::chrono::steady_clock::now() < deadline) {
      char buffer[4096];
      const int n = bgi::ReadSome(pty_.master, buffer, sizeof buffer, 100);
      if (n < 0) {
        return;
      }
      seen.append(buffer, static_cast<std::size_t>(n));
      // The queries and the pictures in the order the program wrote them.
      for (;;) {
        const std::size_t asked = seen.find(query, scanned);
        const std::size_t up = seen.find(band, scanned);
        if (asked == std::string::npos && up == std::string::npos) {
          break;
        }
        if (asked < up) {
          ++queries_;
          EXPECT_TRUE(pty_.Type("\x1b[?62;22c"));
          scanned = asked + query.size();
        } else {
          ++shown;
          EXPECT_TRUE(pty_.Type("\x1b"));
          scanned = up + band.size();
        }
      }
    }
    EXPECT_EQ(shown, pictures);
  }

  bgi::term_testing::PseudoTerminal pty_;
  std::atomic<int> queries_{0};
  std::thread player_;  // last: it starts once the terminal is open
};

// Each owner of the picture outputs (a desktop's session, a command) asks
// the terminal at its first picture and never again; a second owner in the
// same process asks for itself.
TEST_F(ShowPlotTest, EachOwnerOfTheOutputsAsksTheTerminalOnce) {
  const struct {
    const char* name;
    std::vector<int> pictures;  // per desktop, one desktop after the other
  } rows[] = {
      {"one desktop, one picture", {1}},
      {"one desktop, three pictures", {3}},
      {"two desktops", {2, 1}},
  };
  const bgi::PictureEnvironment xterm{"", false, false, "xterm-256color", {}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int all = 0;
    for (int pictures : row.pictures) {
      all += pictures;
    }
    AnsweringTerminal terminal(all);
    ASSERT_GE(terminal.program(), 0);
    int desktops = 0;
    for (int pictures : row.pictures) {
      PictureOutputs outputs(xterm, terminal.program(), terminal.program());
      Session session;
      session.picture_outputs = outputs.Factory();
      for (int k = 0; k < pictures; ++k) {
        ShowPlot(*plot, "x", messages::Language::German,
                 session.picture_outputs);
      }
      ++desktops;
      EXPECT_EQ(terminal.queries(), desktops);
    }
  }
}

// The cell output on pipes, as `dglplot show` uses it without a desktop:
// the equation and the labels as text, the curve in yellow, Esc ends it.
TEST(DisplayPlotTest, CellsShowTheEquationLabelsAndYellowCurve) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(fcntl(out[1], F_SETPIPE_SZ, 1 << 20) > 0, true);
  ASSERT_EQ(write(in[1], "\x1b", 1), 1);
  close(in[1]);

  auto plot = DiagonalPlot();
  const std::optional<std::string> failure = DisplayPlot(
      *plot, "cos(x)*y",
      [&](std::string_view) {
        return std::make_unique<bgi::CellPictureOutput>(
            in[0], out[1], bgi::CellStyle::Braille);
      },
      messages::Language::German);
  close(out[1]);
  std::string shown;
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  close(in[0]);
  close(out[0]);

  EXPECT_EQ(failure, std::nullopt);
  EXPECT_NE(shown.find("dy/dx = cos(x)*y"), std::string::npos);
  EXPECT_NE(shown.find("3.0E+00"), std::string::npos);
  EXPECT_NE(shown.find("Weiter mit <ESC>"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[0;93;"), std::string::npos) << "no bright yellow";
}

TEST(DisplayPlotTest, NoOutputGivesTheDriverMessage) {
  auto plot = DiagonalPlot();
  EXPECT_EQ(DisplayPlot(
                *plot, "x", [](std::string_view) { return nullptr; },
                messages::Language::German),
            "Kann Grafiktreiber nicht finden");
}

}  // namespace
}  // namespace ui
