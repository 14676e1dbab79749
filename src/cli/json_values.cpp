#include "cli/json_values.h"

#include <cmath>
#include <cstddef>

#include "charset/cp437.h"
#include "model/trim.h"

namespace cli {
namespace {

// nlohmann's compact form; a text that is not UTF-8 is written with
// replacement characters rather than thrown at the caller.
std::string Compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Json JsonNumber(long double value) {
  if (!std::isfinite(value)) {
    return nullptr;
  }
  return static_cast<double>(value);
}

Json JsonNumber(const real::Real6& value) {
  return JsonNumber(real::LoadReal6(value));
}

Json JsonPair(long double a, long double b) {
  return Json::array({JsonNumber(a), JsonNumber(b)});
}

Json PointsJson(const std::vector<model::Point>& points) {
  Json json = Json::array();
  for (const model::Point& point : points) {
    json.push_back(JsonPair(point.x, point.y));
  }
  return json;
}

Json ParametersJson(const model::Parameters& parameters) {
  Json json = Json::object();
  for (const model::Parameter& parameter : parameters) {
    json[parameter.name] = JsonNumber(parameter.value);
  }
  return json;
}

Json SystemParametersJson(const model::Parameters& parameters) {
  Json json = Json::object();
  for (const model::Parameter& parameter : parameters) {
    json[parameter.name] = JsonNumber(parameter.Binary64());
  }
  return json;
}

Json AxisJson(
    const real::Real6& min,
    const real::Real6& max,
    const real::Real6& step,
    const std::array<model::LabelText, model::kMaxLabelIndex + 1>& labels,
    int last) {
  Json texts = Json::array();
  for (int k = 0; k <= last && k <= model::kMaxLabelIndex; ++k) {
    texts.push_back(charset::Cp437ToUtf8(
        model::Trim(labels[static_cast<std::size_t>(k)].View(), " ")));
  }
  return {{"min", JsonNumber(min)},
          {"max", JsonNumber(max)},
          {"step", JsonNumber(step)},
          {"labels", std::move(texts)}};
}

Json AxesJson(const model::AxisScale& scale, const model::PlotData& plot) {
  return {{"x", AxisJson(scale.x_axis_min, scale.x_axis_max, scale.x_step,
                         plot.x_labels, plot.x_label_last)},
          {"y", AxisJson(scale.y_axis_min, scale.y_axis_max, scale.y_step,
                         plot.y_labels, plot.y_label_last)}};
}

std::string JsonText(const Json& document) {
  if (!document.is_object() || document.empty()) {
    return Compact(document) + "\n";
  }
  std::string text = "{";
  for (const auto& [key, value] : document.items()) {
    text += text.size() == 1 ? "\n  " : ",\n  ";
    text += Compact(key) + ": ";
    if (!value.is_array() || value.empty()) {
      text += Compact(value);
      continue;
    }
    text += "[";
    for (std::size_t k = 0; k < value.size(); ++k) {
      text += (k == 0 ? "\n    " : ",\n    ") + Compact(value[k]);
    }
    text += "\n  ]";
  }
  return text + "\n}\n";
}

}  // namespace cli
