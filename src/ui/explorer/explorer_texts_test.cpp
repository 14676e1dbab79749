#include "ui/explorer/explorer_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "bgi/framebuffer.h"
#include "messages/language.h"
#include "messages/text.h"
#include "model/axis_scale.h"
#include "real/real6.h"
#include "ui/explorer/band_drawing.h"

namespace ui {
namespace {

ExplorerState DefaultState() {
  ExplorerState state;
  // ScaleAxes needs a PlotData to work on, but the state keeps only the scale, so the plot is
  // dropped on return.
  auto plot = std::make_unique<model::PlotData>();
  ScaleAxes(-8.0L, 0.0L, 0.37L, 2.7L, state.scale, *plot);
  return state;
}

TEST(BandLinesTest, NotesBeforeTheCrosshairAndNothingOtherwise) {
  ExplorerState state = DefaultState();
  EXPECT_TRUE(BandLines(state, messages::Language::German).empty());
  state.crosshair = Crosshair{319, 228};
  EXPECT_EQ(BandLines(state, messages::Language::German),
            std::vector<std::string>{"x = -4.0000E+00   y = 1.5000E+00"});
  state.note = BandNote::CurveFault;
  state.fault = compute::FaultAt{real::Fault::DivisionByZero, 0.5L, 2.0L};
  EXPECT_EQ(BandLines(state, messages::Language::German),
            std::vector<std::string>{"Division durch 0 bei x = 5.0000E-01"});
  state.note = BandNote::Help;
  ASSERT_EQ(BandLines(state, messages::Language::German).size(), 2u);
  EXPECT_EQ(BandLines(state, messages::Language::German)[0].substr(0, 6),
            "R Feld");
  // With parameters the help starts with their keys, and P shows the value.
  state.parameters = {{"k", real::StoreReal6(0.5L)}, {"a", real::Real6{}}};
  ASSERT_EQ(BandLines(state, messages::Language::German).size(), 2u);
  EXPECT_EQ(BandLines(state, messages::Language::German)[0].substr(0, 32),
            "P Parameter  AltGr+8/9 -/+ 1/10,");
  state.note = BandNote::Parameter;
  EXPECT_EQ(BandLines(state, messages::Language::German),
            std::vector<std::string>{
                "k = 0.5000   AltGr+8/9 Schritt, AltGr+7/0 fein"});
  state.selected_parameter = 1;
  EXPECT_EQ(BandLines(state, messages::Language::German)[0].substr(0, 10),
            "a = 0.0000");
}

// Every note has its text in both languages, and each fits the band.
TEST(BandLinesTest, EveryNoteInBothLanguagesFitsTheBand) {
  const BandNote notes[] = {
      BandNote::Help,      BandNote::HelpIsoclines,   BandNote::TooManyCurves,
      BandNote::NoValues,  BandNote::ViewNotPossible, BandNote::CurveFault,
      BandNote::Parameter, BandNote::NoParameters};
  for (const char* lang : {"de", "en"}) {
    for (BandNote note : notes) {
      for (bool with_parameters : {false, true}) {
        SCOPED_TRACE(testing::Message() << lang << " " << static_cast<int>(note)
                                        << " " << with_parameters);
        ExplorerState state = DefaultState();
        if (with_parameters) {
          state.parameters = {{"omega", real::StoreReal6(-1.5e-7L)}};
        } else if (note == BandNote::Parameter) {
          continue;  // no parameter, no value to show
        }
        state.note = note;
        state.fault = compute::FaultAt{real::Fault::Overflow, -1e300L, 0.0L};
        const std::vector<std::string> lines =
            BandLines(state, *messages::ParseLanguage(lang));
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
          EXPECT_LE(line.size(), kMaxBandLine);
        }
      }
    }
  }
  ExplorerState state = DefaultState();
  state.note = BandNote::TooManyCurves;
  EXPECT_EQ(BandLines(state, messages::Language::English),
            std::vector<std::string>{"At most 16 solutions"});
}

// Every page of every explorer's help, and every fixed note of the band,
// in both languages: each line whole in the band's left part, drawn from
// x = 15 with 8 pixels a character, left of the divider at x = 485 (a text
// too long would be cut to end in "...", and a help page must not be).
TEST(BandLinesTest, EveryHelpPageAndNoteFitsTheBandWhole) {
  using messages::MessageId;
  constexpr int kDividerColumn = 485;
  const struct {
    MessageId id;
    std::size_t lines;
  } rows[] = {
      {MessageId::ExplorerHelp, 2},
      {MessageId::ExplorerHelpParameters, 2},
      {MessageId::ExplorerHelpIsoclines, 2},
      {MessageId::PhaseHelp, 2},
      {MessageId::PhaseHelpParameters, 2},
      {MessageId::PhaseHelpAxes, 2},
      {MessageId::PhaseHelpDynamics, 2},
      {MessageId::PhaseHelp3d, 2},
      {MessageId::DiagramHelp, 2},
      {MessageId::ExplorerNoParameters, 1},
      {MessageId::ExplorerTooManyCurves, 1},
      {MessageId::ExplorerNoValues, 1},
      {MessageId::ExplorerViewNotPossible, 1},
      {MessageId::PhaseTooManyTrajectories, 1},
      {MessageId::PhaseOnlyPlaneOfTwo, 1},
      {MessageId::PhaseEquilibriaOnlyPlane, 1},
      {MessageId::PhaseSeparatricesOnlyPlane, 1},
      {MessageId::PhaseCycleNone, 1},
      {MessageId::PhaseTooLong, 1},
      {MessageId::PhaseOrbitsShown, 1},
      {MessageId::PhaseNoSection, 1},
      {MessageId::PhaseNoSaddle, 1},
  };
  for (const messages::Language language :
       {messages::Language::German, messages::Language::English}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(language) << " "
                                      << static_cast<int>(row.id));
      const std::vector<std::string> lines =
          messages::Cp437Lines(messages::Format(row.id, language, {}));
      ASSERT_EQ(lines.size(), row.lines);
      EXPECT_EQ(FitBandLines(lines), lines);
      bgi::Framebuffer screen;
      DrawBandLines(lines, screen);
      const std::vector<bgi::DrawnText> drawn = screen.DrawnTexts();
      ASSERT_EQ(drawn.size(), lines.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(drawn[i].text, lines[i]);
        EXPECT_LT(
            drawn[i].x + bgi::kCharSize * static_cast<int>(lines[i].size()),
            kDividerColumn);
      }
    }
  }
}

TEST(BandLinesTest, ALineTooLongForTheBandIsCutToEndInDots) {
  const std::string fits(kMaxBandLine, 'x');
  const std::vector<std::string> lines = {fits, fits + "yz", "short"};
  EXPECT_EQ(
      FitBandLines(lines),
      (std::vector<std::string>{fits, std::string(55, 'x') + "...", "short"}));
}

// The band's texts come from the message table: the German ones as CP437
// bytes as they have always been, the English ones without a German word.
TEST(BandLinesTest, HelpAndNotesInEachLanguage) {
  const struct {
    messages::Language language;
    BandNote note;
    std::vector<std::string> lines;
  } rows[] = {
      {messages::Language::German,
       BandNote::Help,
       {"R Feld  L Linien  + - Zoom  Strg+Pfeil schieben  Esc Ende",
        "Pfeile Kreuz  Enter/Klick L\x94sung  R\x81"
        "ck l\x94schen  0 Anfang"}},
      {messages::Language::German,
       BandNote::TooManyCurves,
       {"H\x94"
        "chstens 16 L\x94sungen"}},
      {messages::Language::German,
       BandNote::CurveFault,
       {"Fließkommaüberlauf bei x = -1.0000E+00"}},
      {messages::Language::English,
       BandNote::Help,
       {"R field  L lines  + - zoom  0 first view  Esc end",
        "Arrows cross  Enter/click add  Bksp remove  Ctrl+arrow pan"}},
      {messages::Language::German,
       BandNote::HelpIsoclines,
       {"I Isoklinen f(x, y) = c f\x81r c = -2, -1, -1/2, 0, 1/2, 1, 2",
        "c = 0 in eigener Farbe: waagrechte Tangenten  H zur\x81"
        "ck"}},
      {messages::Language::English,
       BandNote::HelpIsoclines,
       {"I isoclines f(x, y) = c for c = -2, -1, -1/2, 0, 1/2, 1, 2",
        "c = 0 in a colour of its own: horizontal tangents  H back"}},
      {messages::Language::English,
       BandNote::CurveFault,
       {"Floating point overflow at x = -1.0000E+00"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lines[0]);
    ExplorerState state = DefaultState();
    state.note = row.note;
    state.fault = compute::FaultAt{real::Fault::Overflow, -1.0L, 0.0L};
    std::vector<std::string> expected = row.lines;
    if (row.note == BandNote::CurveFault) {
      expected = messages::ToCp437(expected);
    }
    EXPECT_EQ(BandLines(state, row.language), expected);
  }
}

// The parameter's keys as each language's keyboard types them: a German one
// types [ ] { } with AltGr, so the German texts name those keys; the
// English ones name the characters.
TEST(BandLinesTest, ParameterKeysAsTheKeyboardTypesThem) {
  const struct {
    messages::Language language;
    BandNote note;
    std::string first_line;
  } rows[] = {
      {messages::Language::German, BandNote::Parameter,
       "k = 0.5000   AltGr+8/9 Schritt, AltGr+7/0 fein"},
      {messages::Language::English, BandNote::Parameter,
       "k = 0.5000   [ ] step, { } fine"},
      {messages::Language::German, BandNote::Help,
       "P Parameter  AltGr+8/9 -/+ 1/10, AltGr+7/0 1/100  0 Anfang"},
      {messages::Language::English, BandNote::Help,
       "P parameter  [ ] value -/+ 1/10, { } 1/100  0 first"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first_line);
    ExplorerState state = DefaultState();
    state.parameters = {{"k", real::StoreReal6(0.5L)}};
    state.note = row.note;
    const std::vector<std::string> lines = BandLines(state, row.language);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], row.first_line);
  }
}

}  // namespace
}  // namespace ui
