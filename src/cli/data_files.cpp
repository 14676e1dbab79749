/*
 * Builds CSV and JSON text by appending to strings, with no JSON library and no stream. ResultJson
 * assembles the document from small builders for curves, axes, isoclines and faults, which write
 * their numbers through JsonNumber and their text through JsonString. CurvesCsv and CurveJson pair
 * a curve with its extras by index, so the vectors in CurveExtras must follow the order of the
 * curves; shorter vectors are tolerated. The overloads without extras pass an empty CurveExtras,
 * which keeps both forms in step.
 */
#include "cli/data_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include "model/trim.h"

#include "charset/cp437.h"
#include "messages/run_messages.h"
#include "real/real6.h"

namespace cli {
namespace {

// Gives the literal null for no fault, so the "fault" key can be written unconditionally by its
// callers. The coordinates go through JsonNumber and may themselves be null.
std::string FaultJson(const std::optional<compute::FaultAt>& fault) {
  if (!fault) {
    return "null";
  }
  return "{\"code\": " + std::to_string(real::FaultNumber(fault->kind)) +
         ", \"message\": " + JsonString(FaultText(*fault)) +
         ", \"x\": " + JsonNumber(fault->x) +
         ", \"y\": " + JsonNumber(fault->y) + "}";
}

// Nests four levels deep: slopes, curves of a slope, points of a curve, pairs. A slope without
// curves still gets its entry, with "curves": [].
std::string IsoclinesJson(const std::vector<compute::Isocline>& isoclines) {
  std::string json = "[";
  for (std::size_t k = 0; k < isoclines.size(); ++k) {
    json += k == 0 ? "\n    " : ",\n    ";
    json += "{\"slope\": " + JsonNumber(isoclines[k].slope) + ", \"curves\": [";
    const std::vector<compute::Polyline>& curves = isoclines[k].curves;
    for (std::size_t c = 0; c < curves.size(); ++c) {
      json += c == 0 ? "[" : ", [";
      const std::vector<model::Point>& points = curves[c].points;
      for (std::size_t p = 0; p < points.size(); ++p) {
        json += (p == 0 ? "" : ", ") + JsonPair(points[p].x, points[p].y);
      }
      json += "]";
    }
    json += "]}";
  }
  return json + "\n  ]";
}

std::string CurveJson(const compute::Curve& curve,
                      const CurveExtras& extras,
                      std::size_t index) {
  std::string json = "{\"start\": " + JsonPair(curve.start.x, curve.start.y);
  if (index < extras.parameter_values.size()) {
    json += ", \"parameter\": " + JsonNumber(extras.parameter_values[index]);
  }
  json += ", \"points\": [";
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    json += k == 0 ? "" : ", ";
    json += JsonPair(curve.points[k].x, curve.points[k].y);
  }
  json += "]";
  // An empty vector marks a curve without known values; its "exact" and "error" keys are then left
  // out rather than written as empty arrays.
  if (index < extras.exact.size() && !extras.exact[index].empty()) {
    const std::vector<long double>& exact = extras.exact[index];
    std::string values;
    std::string errors;
    // Stops at the shorter of the two lists. A NaN among the exact values becomes null in both
    // arrays, so entry k still belongs to point k.
    for (std::size_t k = 0; k < exact.size() && k < curve.points.size(); ++k) {
      values += (k == 0 ? "" : ", ") + JsonNumber(exact[k]);
      // The error keeps its sign, computed minus exact: y = 2 against 1.5 gives 0.5, y = 1 gives
      // -0.5. MaxError is the one that takes the absolute value.
      errors += (k == 0 ? "" : ", ") + JsonNumber(curve.points[k].y - exact[k]);
    }
    json += ", \"exact\": [" + values + "], \"error\": [" + errors + "]";
  }
  return json + ", \"fault\": " + FaultJson(curve.fault) + "}";
}

}  // namespace

std::string ParametersJson(const model::Parameters& parameters) {
  std::string json = "{";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    json += (i == 0 ? "" : ", ") + JsonString(parameters[i].name) + ": " +
            JsonNumber(real::LoadReal6(parameters[i].value));
  }
  return json + "}";
}

// JSON has no literal for NaN or infinity; writing ShortestNumber's "nan" or "inf" would make the
// whole document unparsable.
std::string JsonNumber(long double value) {
  return std::isfinite(value) ? ShortestNumber(value) : "null";
}

std::string JsonPair(long double x, long double y) {
  return "[" + JsonNumber(x) + ", " + JsonNumber(y) + "]";
}

std::string AxisJson(
    const real::Real6& min,
    const real::Real6& max,
    const real::Real6& step,
    const std::array<model::LabelText, model::kMaxLabelIndex + 1>& labels,
    int last) {
  std::string json = "{\"min\": " + JsonNumber(real::LoadReal6(min)) +
                     ", \"max\": " + JsonNumber(real::LoadReal6(max)) +
                     ", \"step\": " + JsonNumber(real::LoadReal6(step)) +
                     ", \"labels\": [";
  // `last` is an index, not a count: 1 writes two labels, and a negative value writes none. The
  // second bound keeps the index inside the array.
  for (int k = 0; k <= last && k <= model::kMaxLabelIndex; ++k) {
    json += k == 0 ? "" : ", ";
    json += JsonString(charset::Cp437ToUtf8(
        model::Trim(labels[static_cast<std::size_t>(k)].View(), " ")));
  }
  return json + "]}";
}

// The cast to double comes first because the shortest digits depend on the type: as a wider long
// double, 0.1 rounded to double would need many more digits. A double takes at most 24 characters
// in this form, so the buffer suffices. std::to_chars writes no terminating zero, hence the string
// is built from the end pointer.
std::string ShortestNumber(long double value) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, static_cast<double>(value));
  return std::string(text, result.ptr);
}

std::string CurvesCsv(const std::vector<compute::Curve>& curves) {
  return CurvesCsv(curves, CurveExtras{});
}

std::string CurvesCsv(const std::vector<compute::Curve>& curves,
                      const CurveExtras& extras) {
  std::string csv = "curve,";
  if (extras.HasParameter()) {
    csv += extras.parameter_name + ",";
  }
  csv += extras.HasExact() ? "x,y,exact,error\n" : "x,y\n";
  for (std::size_t c = 0; c < curves.size(); ++c) {
    // The leading fields are the same for all rows of a curve and are built once: curve 1 with
    // parameter 2.5 gives "1,2.5,". Without a value for this curve the field stays empty, but its
    // comma keeps the columns aligned.
    std::string prefix = std::to_string(c) + ",";
    if (extras.HasParameter()) {
      prefix += c < extras.parameter_values.size()
                    ? ShortestNumber(extras.parameter_values[c]) + ","
                    : ",";
    }
    const std::vector<long double>* exact =
        c < extras.exact.size() ? &extras.exact[c] : nullptr;
    for (std::size_t k = 0; k < curves[c].points.size(); ++k) {
      const compute::Point& point = curves[c].points[k];
      csv += prefix + ShortestNumber(point.x) + "," + ShortestNumber(point.y);
      if (extras.HasExact()) {
        // A missing or non-finite exact value leaves two empty fields, as in "0,0.5,-2,,", so each
        // row has as many columns as the header.
        if (exact != nullptr && k < exact->size() &&
            std::isfinite((*exact)[k])) {
          csv += "," + ShortestNumber((*exact)[k]) + "," +
                 ShortestNumber(point.y - (*exact)[k]);
        } else {
          csv += ",,";
        }
      }
      csv += "\n";
    }
  }
  return csv;
}

// Differences that are NaN or infinite are skipped, so one point without an exact value doesn't
// spoil the maximum. With nothing to compare the result is 0, which therefore doesn't prove a
// match.
long double CurveExtras::MaxError(
    const std::vector<compute::Curve>& curves) const {
  long double largest = 0.0L;
  for (std::size_t c = 0; c < curves.size() && c < exact.size(); ++c) {
    for (std::size_t k = 0; k < curves[c].points.size() && k < exact[c].size();
         ++k) {
      const long double error = std::fabs(curves[c].points[k].y - exact[c][k]);
      if (std::isfinite(error)) {
        largest = std::max(largest, error);
      }
    }
  }
  return largest;
}

std::string StepsCsv(const std::vector<compute::StepRecord>& steps) {
  std::string csv = "x,y,h\n";
  for (const compute::StepRecord& step : steps) {
    csv += ShortestNumber(step.x) + "," + ShortestNumber(step.y) + "," +
           ShortestNumber(step.h) + "\n";
  }
  return csv;
}

std::string FaultText(const compute::FaultAt& fault) {
  std::string text;
  for (const std::string& line :
       messages::FaultMessageLines(fault.kind, fault.x, fault.y)) {
    text += text.empty() ? "" : " ";
    text += line;
  }
  return text;
}

std::string ResultJson(const model::Problem& problem,
                       const compute::Solved& result) {
  return ResultJson(problem, result, CurveExtras{});
}

// Needs result.plot to be set, since it is dereferenced for the axis labels. The optional
// "isoclines" and "exact" blocks each end in a comma, which is valid only because "fault" always
// follows as the last key.
std::string ResultJson(const model::Problem& problem,
                       const compute::Solved& result,
                       const CurveExtras& extras) {
  using real::LoadReal6;
  std::string json =
      "{\n  \"problem\": {\"formula\": " +
      JsonString(charset::Cp437ToUtf8(problem.formula)) +
      ", \"x_min\": " + JsonNumber(LoadReal6(problem.x_min)) +
      ", \"x_max\": " + JsonNumber(LoadReal6(problem.x_max)) +
      ", \"y_start\": " + JsonNumber(LoadReal6(problem.y_start)) +
      ", \"accuracy\": " + JsonNumber(LoadReal6(problem.accuracy));
  if (!problem.parameters.empty()) {
    json += ", \"parameters\": " + ParametersJson(problem.parameters);
  }
  json += "},\n";
  json += "  \"curves\": [";
  for (std::size_t c = 0; c < result.curves.size(); ++c) {
    json += c == 0 ? "\n    " : ",\n    ";
    json += CurveJson(result.curves[c], extras, c);
  }
  json += "\n  ],\n";
  const model::AxisScale& s = result.scale;
  const model::PlotData& plot = *result.plot;
  json += "  \"axes\": {\n    \"x\": " +
          AxisJson(s.x_axis_min, s.x_axis_max, s.x_step, plot.x_labels,
                   plot.x_label_last) +
          ",\n    \"y\": " +
          AxisJson(s.y_axis_min, s.y_axis_max, s.y_step, plot.y_labels,
                   plot.y_label_last) +
          "\n  },\n";
  if (!extras.isoclines.empty()) {
    json += "  \"isoclines\": " + IsoclinesJson(extras.isoclines) + ",\n";
  }
  if (extras.HasExact()) {
    json += "  \"exact\": {\"formula\": " + JsonString(extras.exact_formula) +
            ", \"max_error\": " + JsonNumber(extras.MaxError(result.curves)) +
            "},\n";
  }
  // A result without curves has no front element to ask, so it reports null.
  json += "  \"fault\": " +
          FaultJson(result.curves.empty() ? std::nullopt
                                          : result.curves.front().fault) +
          "\n}\n";
  return json;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the < 0x20
    // test; as unsigned they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace cli
