#include "model/axis_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/screen_map.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace model {
namespace {

using real::LoadReal6;
using real::RoundToReal6;

std::vector<std::string> Labels(const std::array<LabelText, 10>& labels,
                                int last) {
  std::vector<std::string> texts;
  for (int k = 0; k <= last; ++k) {
    texts.emplace_back(labels[k].View());
  }
  return texts;
}

struct Scaled {
  AxisScale scale;
  PlotData plot;
};

Scaled Scale(long double x_min,
             long double x_max,
             long double y_low,
             long double y_high,
             LabelDigits labels = LabelDigits::AsFirstPicture) {
  Scaled result;
  ScaleAxes(RoundToReal6(x_min), RoundToReal6(x_max), RoundToReal6(y_low),
            RoundToReal6(y_high), result.scale, result.plot, labels);
  return result;
}

// The labels of a view the user chose.
Scaled ScaleView(long double x_min, long double x_max) {
  return Scale(x_min, x_max, -1, 1, LabelDigits::AsTheStepNeeds);
}

std::optional<real::Fault> FaultOf(auto&& run) {
  try {
    run();
  } catch (const real::ArithmeticFault& fault) {
    return fault.kind();
  }
  return std::nullopt;
}

TEST(PowerOfTenTest, ConvertsTheWrittenOutDigits) {
  EXPECT_EQ(PowerOfTen(3), 1000.0L);
  EXPECT_EQ(PowerOfTen(0), 1.0L);
  EXPECT_EQ(PowerOfTen(-1), RoundToReal6(0.1L));
  EXPECT_EQ(PowerOfTen(-3), RoundToReal6(0.001L));
  EXPECT_EQ(PowerOfTen(-39), 0.0L);  // below the Real6 range
}

TEST(ScaleAxesTest, XLabelsForTypicalRanges) {
  struct Row {
    long double x_min;
    long double x_max;
    std::vector<std::string> labels;
  } rows[] = {
      {0, 1, {" 2.0E-01", " 4.0E-01", " 6.0E-01", " 8.0E-01", " 1.0E+00"}},
      {0, 10, {" 2.0E+00", " 4.0E+00", " 6.0E+00", " 8.0E+00", " 1.0E+01"}},
      {-1, 3, {"", " 1.0E+00", " 2.0E+00", " 3.0E+00"}},
      // Made with two decimals, all ending in 0: shortened once.
      {0, 0.1L, {" 2.0E-02", " 4.0E-02", " 6.0E-02", " 8.0E-02", " 1.0E-01"}},
      // The 5 of the third label prevents shortening.
      {0.9L, 1.1L, {" 9.50E-01", " 1.00E+00", " 1.05E+00", " 1.10E+00"}},
      // 10 × 10^−4 lies just below 0.001: after the zero tick each tick
      // has a 9 in its first cut digit and is raised by 10^−5.
      {-0.003L,
       0.004L,
       {"-2.0000E-03", "-1.0000E-03", "", " 1.0099E-03", " 2.0199E-03",
        " 3.0299E-03", " 4.0300E-03"}},
      // Digits after the kept one are cut, not rounded.
      {100,
       130,
       {" 1.0E+02", " 1.1E+02", " 1.1E+02", " 1.2E+02", " 1.2E+02",
        " 1.3E+02"}},
      {10, 11, {" 1.0E+01", " 1.0E+01", " 1.0E+01", " 1.0E+01", " 1.1E+01"}},
      {-11, -10, {"-1.0E+01", "-1.0E+01", "-1.0E+01", "-1.0E+01", "-9.9E+00"}},
      {-0.02L, 0.02L, {"-9.899E-03", "", " 1.009E-02", " 2.019E-02"}},
      // The last label is the zero tick: no shortening is tried.
      {-1, -0.01L, {"-8.0E-01", "-6.0E-01", "-4.0E-01", "-2.0E-01", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.x_min) << ".."
                                    << static_cast<double>(row.x_max));
    const Scaled scaled = Scale(row.x_min, row.x_max, -1, 1);
    EXPECT_EQ(Labels(scaled.plot.x_labels, scaled.plot.x_label_last),
              row.labels);
  }
}

TEST(ScaleAxesTest, XGeometry) {
  struct Row {
    long double x_min;
    long double x_max;
    long double step;
    long double axis_min;
    long double axis_max;
    int left, right, y_axis_col, tick_spacing;
  } rows[] = {
      {0, 1, 0.2L, 0, 1, 19, 619, 19, 120},
      {-1, 3, 1, -1, 3, 19, 619, 169, 150},
      {-0.003L, 0.004L, 10 * PowerOfTen(-4), -0.003L, 0.004L, 19, 619, 276, 86},
      {100, 130, 5, 100, 130, 39, 619, 19, 100},
      {-1, -0.01L, 0.2L, -1, 0, 19, 619, 619, 120},  // axes meet at the right
      {-13, -1, 2, -14, 0, 19, 619, 619, 86},
      {-13, -2.5L, 2, -14, -2, 19, 599, 619, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.x_min) << ".."
                                    << static_cast<double>(row.x_max));
    const Scaled scaled = Scale(row.x_min, row.x_max, -1, 1);
    const AxisScale& scale = scaled.scale;
    const auto& geometry = scaled.plot.axis_geometry;
    EXPECT_EQ(LoadReal6(scale.x_step), RoundToReal6(row.step));
    EXPECT_NEAR(static_cast<double>(LoadReal6(scale.x_axis_min)),
                static_cast<double>(row.axis_min), 1e-9);
    EXPECT_NEAR(static_cast<double>(LoadReal6(scale.x_axis_max)),
                static_cast<double>(row.axis_max), 1e-9);
    EXPECT_EQ(LoadReal6(scale.x_scale),
              RoundToReal6(600.0L / (LoadReal6(scale.x_axis_max) -
                                     LoadReal6(scale.x_axis_min))));
    EXPECT_EQ(geometry[kXAxisLeft], row.left);
    EXPECT_EQ(geometry[kXAxisRight], row.right);
    EXPECT_EQ(geometry[kYAxisCol], row.y_axis_col);
    EXPECT_EQ(geometry[kXTickSpacing], row.tick_spacing);
    EXPECT_EQ(PixelColumn(scale, LoadReal6(scale.x_axis_min)), 19);
    EXPECT_EQ(PixelColumn(scale, LoadReal6(scale.x_axis_max)), 619);
  }
}

TEST(ScaleAxesTest, YGeometry) {
  struct Row {
    long double y_low;
    long double y_high;
    long double axis_min;
    long double axis_max;
    int x_axis_row, top, bottom, tick_spacing, label_last;
  } rows[] = {
      // A constant solution: step 1, centre 4, two intervals.
      {3.3L, 3.3L, 3, 5, 439, 19, 419, 210, 1},
      {-1, 1, -1, 1, 228, 19, 439, 105, 3},
      {0, 3, 0, 3, 439, 19, 439, 70, 5},  // starts at zero: not shortened
      {0.5L, 3, 0.5L, 3, 439, 19, 419, 84, 4},
      {-3, -0.5L, -3, -0.5L, 19, 39, 439, 84, 4},  // wholly below zero
      {-7, -2.5L, -7, -2, 19, 39, 439, 84, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.y_low) << ".."
                                    << static_cast<double>(row.y_high));
    const Scaled scaled = Scale(0, 1, row.y_low, row.y_high);
    const auto& geometry = scaled.plot.axis_geometry;
    EXPECT_NEAR(static_cast<double>(LoadReal6(scaled.scale.y_axis_min)),
                static_cast<double>(row.axis_min), 1e-9);
    EXPECT_NEAR(static_cast<double>(LoadReal6(scaled.scale.y_axis_max)),
                static_cast<double>(row.axis_max), 1e-9);
    EXPECT_EQ(geometry[kXAxisRow], row.x_axis_row);
    EXPECT_EQ(geometry[kYAxisTop], row.top);
    EXPECT_EQ(geometry[kYAxisBottom], row.bottom);
    EXPECT_EQ(geometry[kYTickSpacing], row.tick_spacing);
    EXPECT_EQ(scaled.plot.y_label_last, row.label_last);
    EXPECT_EQ(PixelRow(scaled.scale, LoadReal6(scaled.scale.y_axis_min)), 438);
    EXPECT_EQ(PixelRow(scaled.scale, LoadReal6(scaled.scale.y_axis_max)), 18);
  }
}

TEST(ScaleAxesTest, ConstantSolutionLabels) {
  const Scaled scaled = Scale(0, 1, 3.3L, 3.3L);
  EXPECT_EQ(LoadReal6(scaled.scale.y_step), 1.0L);
  EXPECT_EQ(Labels(scaled.plot.y_labels, scaled.plot.y_label_last),
            (std::vector<std::string>{" 4.0E+00", " 5.0E+00"}));
}

TEST(ScaleAxesTest, LaterRunLeavesOlderLabelsAfterItsLastIndex) {
  Scaled scaled = Scale(-0.003L, 0.004L, -1, 1);
  ScaleAxes(0, 1, -1, 1, scaled.scale, scaled.plot);
  EXPECT_EQ(scaled.plot.x_label_last, 4);
  EXPECT_EQ(scaled.plot.x_labels[5].View(), " 3.0299E-03");
}

// A narrow view (its labels need more than the classic digits) labels every
// tick with exactly the significant digits the step needs: neighbours
// differ, and no digit lies beyond the Real6's precision. Usual ranges keep
// their classic labels (the rows above); so does a view whose classic
// labels already carry the step's digit.
TEST(ScaleAxesTest, NarrowViewsCarryTheDigitsTheStepNeeds) {
  struct Row {
    long double x_min;
    long double x_max;
    std::vector<std::string> labels;
  } rows[] = {
      {1e37L,
       1.0000000001e37L,
       {" 1.00000000002E+37", " 1.00000000004E+37", " 1.00000000006E+37",
        " 1.00000000008E+37", " 1.00000000010E+37"}},
      // The Real6 nearest to 1E37 lies a little below it: the label is the
      // tick's grid value all the same.
      {-1.0000000001e37L,
       -1e37L,
       {"-1.00000000008E+37", "-1.00000000006E+37", "-1.00000000004E+37",
        "-1.00000000002E+37", "-1.00000000000E+37"}},
      {0, 1e-30L, {" 2.0E-31", " 4.0E-31", " 6.0E-31", " 8.0E-31", " 1.0E-30"}},
      // Across zero.
      {-3e-33L,
       4e-33L,
       {"-2.0E-33", "-1.0E-33", "", " 1.0E-33", " 2.0E-33", " 3.0E-33",
        " 4.0E-33"}},
      {15,
       15.00001L,
       {" 1.5000002E+01", " 1.5000004E+01", " 1.5000006E+01", " 1.5000008E+01",
        " 1.5000010E+01"}},
      {123456.7L,
       123456.8L,
       {" 1.2345672E+05", " 1.2345674E+05", " 1.2345676E+05", " 1.2345678E+05",
        " 1.2345680E+05"}},
      // Classic: one digit before the point and seven after already tell
      // the ticks apart.
      {1,
       1.000001L,
       {" 1.0000002E+00", " 1.0000004E+00", " 1.0000006E+00", " 1.0000008E+00",
        " 1.0000010E+00"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.x_min) << ".."
                                    << static_cast<double>(row.x_max));
    const Scaled scaled = ScaleView(row.x_min, row.x_max);
    EXPECT_EQ(Labels(scaled.plot.x_labels, scaled.plot.x_label_last),
              row.labels);
  }
}

// A first picture keeps the classic labels, equal neighbours and all: its
// labels (and so its plot file) are what they have always been.
TEST(ScaleAxesTest, AFirstPictureKeepsTheClassicLabelsWhereAViewHasMore) {
  struct Row {
    long double x_min;
    long double x_max;
    std::vector<std::string> first;
    std::vector<std::string> view;
  } rows[] = {
      {1000,
       1010,
       {" 1.0E+03", " 1.0E+03", " 1.0E+03", " 1.0E+03", " 1.0E+03"},
       {" 1.002E+03", " 1.004E+03", " 1.006E+03", " 1.008E+03", " 1.010E+03"}},
      {1e37L,
       1.0000000001e37L,
       {" 1.0E+37", " 1.0E+37", " 1.0E+37", " 1.0E+37", " 1.0E+37"},
       {" 1.00000000002E+37", " 1.00000000004E+37", " 1.00000000006E+37",
        " 1.00000000008E+37", " 1.00000000010E+37"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.x_min));
    const Scaled first = Scale(row.x_min, row.x_max, -1, 1);
    EXPECT_EQ(Labels(first.plot.x_labels, first.plot.x_label_last), row.first);
    const Scaled view = ScaleView(row.x_min, row.x_max);
    EXPECT_EQ(Labels(view.plot.x_labels, view.plot.x_label_last), row.view);
  }
}

// A view 10^6 times narrower than the first picture's, wherever it lies,
// shows labels that all differ.
TEST(ScaleAxesTest, AMillionTimesNarrowerViewHasDistinctLabels) {
  for (const long double centre : {0.5L, 7.25L, 15.0L, -123.4L, 9999.0L}) {
    SCOPED_TRACE(static_cast<double>(centre));
    const long double half = 5.0L / 1e6L;
    const Scaled scaled = ScaleView(centre - half, centre + half);
    const std::vector<std::string> labels =
        Labels(scaled.plot.x_labels, scaled.plot.x_label_last);
    for (std::size_t k = 1; k < labels.size(); ++k) {
      EXPECT_NE(labels[k], labels[k - 1]) << k;
    }
  }
}

// Beyond the Real6's digits a view cannot be labelled: ScaleAxes faults
// and AxesFit says no, for the x and the y range alike.
TEST(AxesFitTest, RefusesViewsBeyondTheDigits) {
  struct Row {
    long double x_min, x_max, y_low, y_high;
    bool fits;
  } rows[] = {
      {0, 1, -1, 1, true},
      {1e37L, 1.0000000001e37L, 0, 1, true},
      {0, 1e-30L, 0, 1, true},
      {1, 1.00000000001L, 0, 1, false},
      {1, 1.0000000001L, 0, 1, true},
      {0, 1, 1e37L, 1.000000000001e37L, false},
      {0, 1, 1e6L, 1e6L + 1e-6L, false},
      {-1.7e38L, 1.7e38L, 0, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.x_min) << " "
                                    << static_cast<double>(row.y_low));
    EXPECT_EQ(AxesFit(RoundToReal6(row.x_min), RoundToReal6(row.x_max),
                      RoundToReal6(row.y_low), RoundToReal6(row.y_high)),
              row.fits);
  }
}

// A first picture beyond the digits (a nearly constant solution) is drawn
// with the classic labels as before; only a chosen view is refused.
TEST(AxesFitTest, AFirstPictureBeyondTheDigitsKeepsItsClassicLabels) {
  const long double hi = RoundToReal6(1.00000000001L);
  EXPECT_FALSE(AxesFit(1, hi, -1, 1));
  const Scaled scaled = Scale(1, hi, -1, 1);
  EXPECT_EQ(scaled.plot.x_labels[0].View(), " 1.000000000001E+00");
}

// Mend: a range far from zero compared with its width is placed from
// m / step directly instead of counting millions of steps from zero.
TEST(ScaleAxesTest, RangeFarFromZeroIsPlacedDirectly) {
  const Scaled scaled = Scale(1e6L, 1e6L + 1, -1e9L, -1e9L + 100);
  const long double x_min = LoadReal6(scaled.scale.x_axis_min);
  const long double x_max = LoadReal6(scaled.scale.x_axis_max);
  // At most a tenth of a step (0.2) inside the range, less than a step out.
  EXPECT_LT(x_min, 1e6L + 0.02L);
  EXPECT_GT(x_min, 1e6L - 0.2L);
  EXPECT_GT(x_max, 1e6L + 1 - 0.02L);
  EXPECT_LT(x_max, 1e6L + 1.2L);
  EXPECT_GE(scaled.plot.x_label_last, 3);
  EXPECT_LE(scaled.plot.x_label_last, 8);
  EXPECT_GE(scaled.plot.y_label_last, 3);
  EXPECT_LE(scaled.plot.y_label_last, 8);
}

// Mend: stepping that can no longer change an axis value ends with a fault
// instead of looping for ever.
TEST(ScaleAxesTest, AxisThatCannotBeSteppedFaults) {
  struct Row {
    const char* name;
    long double x_min, x_max, y_low, y_high;
  } rows[] = {
      {"y range narrow and far from zero", 0, 1, 1e6L, 1e6L + 1e-6L},
      {"constant solution far from zero", 0, 1, 1e30L, 1e30L},
      {"step below the Real6 range", 0, 3e-38L, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(
        FaultOf([&] { Scale(row.x_min, row.x_max, row.y_low, row.y_high); }),
        real::Fault::RangeTooNarrow);
  }
}

// A picture that keeps only its scale (a system's phase plane) gets the
// very labels and geometry ScaleAxes wrote with it, in both label modes,
// for steps of every lead digit, narrow views and axes far from zero.
TEST(LabelFittedAxesTest, GivesBackWhatScaleAxesWrote) {
  const struct {
    long double x_min, x_max, y_low, y_high;
  } ranges[] = {
      {-8, 0, -1.5, 2.5},         {-1, 3, 0.5, 0.5},
      {0, 1, -1e-7L, 3e-7L},      {-3, 3, -2, 2},
      {0.1L, 0.9L, 10, 4000},     {2, 20, -0.003L, 0},
      {1e6L, 1e6L + 0.01L, 0, 1}, {-1e30L, 1e31L, -5, -4},
      {-0.5L, 3.5L, 0, 8},        {0, 7e-12L, 1, 1},
      {100, 102.5L, -1, 1},       {-6, -5.99999L, 0, 80},
  };
  for (const auto& range : ranges) {
    for (const LabelDigits digits :
         {LabelDigits::AsFirstPicture, LabelDigits::AsTheStepNeeds}) {
      SCOPED_TRACE(static_cast<double>(range.x_min));
      SCOPED_TRACE(static_cast<double>(range.y_low));
      const Scaled fitted =
          Scale(range.x_min, range.x_max, range.y_low, range.y_high, digits);
      PlotData labelled;
      LabelFittedAxes(fitted.scale, labelled, digits);
      EXPECT_EQ(labelled.axis_geometry, fitted.plot.axis_geometry);
      EXPECT_EQ(Labels(labelled.x_labels, labelled.x_label_last),
                Labels(fitted.plot.x_labels, fitted.plot.x_label_last));
      EXPECT_EQ(Labels(labelled.y_labels, labelled.y_label_last),
                Labels(fitted.plot.y_labels, fitted.plot.y_label_last));
    }
  }
}

// -0.35 … 0.35 by 0.1 (axis -0.4 … 0.4): the zero tick's empty label stops the
// shortening of the first picture's labels (nine characters at a tick every 75
// pixels), not that of a chosen view's.
TEST(ScaleAxesTest, AViewShortensLabelsPastTheZeroTick) {
  const Scaled first = Scale(-0.35L, 0.35L, -1, 1);
  EXPECT_EQ(Labels(first.plot.x_labels, first.plot.x_label_last).front(),
            "-3.00E-01");
  const Scaled view = ScaleView(-0.35L, 0.35L);
  EXPECT_EQ(Labels(view.plot.x_labels, view.plot.x_label_last),
            (std::vector<std::string>{"-3.0E-01", "-2.0E-01", "-1.0E-01", "",
                                      " 1.0E-01", " 2.0E-01", " 3.0E-01",
                                      " 4.0E-01"}));
}

TEST(LabelFittedAxesTest, AScaleNoFitMadeFaults) {
  PlotData plot;
  EXPECT_EQ(FaultOf([&] { LabelFittedAxes(AxisScale{}, plot); }),
            real::Fault::RangeTooNarrow);
}

}  // namespace
}  // namespace model
