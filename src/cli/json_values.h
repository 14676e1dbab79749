#pragma once

// The parts every JSON document of the program is built from, and the one
// writer that turns a document into its text. A document is a
// nlohmann::ordered_json value, so its keys keep the order they were added
// in; a new key is one line where the document is built.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/axis_scale.h"
#include "model/parameter.h"
#include "model/plot_data.h"
#include "model/value_point.h"
#include "real/real6.h"

namespace cli {

/// A JSON value whose object keys stay in the order they were added.
using Json = nlohmann::ordered_json;

/// A number: the double nearest `value` (every Real6 value is exact as a
/// double), or null when `value` is not finite.
Json JsonNumber(long double value);

/// A Real6 value as a number.
Json JsonNumber(const real::Real6& value);

/// Two numbers as an array [a, b].
Json JsonPair(long double a, long double b);

/// Points as an array [[x, y], ...].
Json PointsJson(const std::vector<model::Point>& points);

/// A problem's parameters as an object {NAME: VALUE, ...} in their order.
Json ParametersJson(const model::Parameters& parameters);

/// The same with the values a system computes with (Parameter::Binary64).
Json SystemParametersJson(const model::Parameters& parameters);

/// One axis of a picture: {"min", "max", "step", "labels": [...]}, the
/// labels 0..`last` without their padding blanks, UTF-8.
Json AxisJson(
    const real::Real6& min,
    const real::Real6& max,
    const real::Real6& step,
    const std::array<model::LabelText, model::kMaxLabelIndex + 1>& labels,
    int last);

/// Both axes of a picture: {"x": AxisJson, "y": AxisJson}.
Json AxesJson(const model::AxisScale& scale, const model::PlotData& plot);

/// The text of a document: an object's keys one per line, an array under a
/// key one item per line, everything deeper on that line in nlohmann's
/// compact form, and a final "\n". Numbers read back to the same doubles;
/// bytes of a text that are not UTF-8 become U+FFFD, so writing never
/// fails.
std::string JsonText(const Json& document);

}  // namespace cli
