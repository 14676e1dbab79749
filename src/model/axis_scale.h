#pragma once

#include <cstdint>

#include "model/plot_data.h"

namespace model {

/// 10^n as the Real6 nearest to the decimal text "1000…" or "0.00…1" (not a
/// product of tenths), returned in extended precision. n in −60..60.
long double PowerOfTen(int n);

/// Fits both axes to the x range [x_min, x_max] (x_min < x_max) and to the
/// solution's y range [y_low, y_high] (y_low <= y_high): chooses tick steps
/// of 1, 2, 5 or 10 times a power of ten, widens each range outwards to
/// whole steps (4 to 9 steps; 2 for a zero y range), and writes every field
/// of `scale`, plus the axis geometry, the label counts and the label texts
/// of `plot` (label slots after the new last index keep their old texts).
/// All inputs are Real6 values held in extended precision.
/// Raises real::ArithmeticFault: Overflow when an axis value overflows Real6,
/// InvalidOperation when a pixel value does not fit, RangeTooNarrow when an
/// axis cannot be stepped (adding or subtracting its tick step no longer
/// changes the stored value: a range far narrower than its distance from
/// zero, or a step below the Real6 range). Fields written before a fault
/// stay written.
///
/// `labels`: a first picture keeps its labels exactly as they have always
/// been made (two digits, cut after the one that tells most ticks apart,
/// even where neighbours come out equal); a view the user chose labels a
/// narrow axis with as many significant digits as its step needs.
enum class LabelDigits { AsFirstPicture, AsTheStepNeeds };
void ScaleAxes(long double x_min,
               long double x_max,
               long double y_low,
               long double y_high,
               AxisScale& scale,
               PlotData& plot,
               LabelDigits labels = LabelDigits::AsFirstPicture);

/// Writes the axis geometry, the label counts and the label texts of
/// `plot` for axes that ScaleAxes fitted before and whose fields `scale`
/// holds (its steps, ends and scales), as ScaleAxes wrote them with
/// `labels`: for pictures that keep only the scale. Raises
/// real::ArithmeticFault RangeTooNarrow for a scale ScaleAxes cannot have
/// made (a step that is not positive, an empty axis) and the faults of
/// ScaleAxes; fields written before a fault stay written.
void LabelFittedAxes(const AxisScale& scale,
                     PlotData& plot,
                     LabelDigits labels = LabelDigits::AsFirstPicture);

/// Whether ScaleAxes (with LabelDigits::AsTheStepNeeds) fits and labels the
/// view [x_min, x_max] × [y_low,
/// y_high] (Real6 values, x_min < x_max, y_low <= y_high) without a fault:
/// false for a view narrower than a Real6's digits can step and label
/// (about 12 significant digits from the largest label down to the step's
/// digit), or one whose axes overflow.
bool AxesFit(long double x_min,
             long double x_max,
             long double y_low,
             long double y_high);

}  // namespace model
