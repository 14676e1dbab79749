#include "cli/system_data_files.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "charset/cp437.h"
#include "cli/data_files.h"
#include "draw/phase_axes.h"
#include "real/real6.h"

namespace cli {
namespace {

std::string Triple(const compute::TimedPoint& point) {
  return "[" + JsonNumber(point.t) + ", " + JsonNumber(point.x) + ", " +
         JsonNumber(point.y) + "]";
}

std::string_view EndName(compute::TrajectoryEnd end) {
  switch (end) {
    case compute::TrajectoryEnd::Reached:
      return "reached";
    case compute::TrajectoryEnd::LeftBox:
      return "left_box";
    case compute::TrajectoryEnd::StepBudget:
      return "step_budget";
    case compute::TrajectoryEnd::Fault:
      return "fault";
  }
  return "reached";
}

std::string FaultJson(const compute::Trajectory& trajectory) {
  if (!trajectory.fault_at) {
    return "null";
  }
  const compute::TimedPoint& at = *trajectory.fault_at;
  return "{\"code\": " + std::to_string(real::FaultNumber(trajectory.fault)) +
         ", \"message\": " +
         JsonString(FaultText({trajectory.fault, at.x, at.y})) +
         ", \"t\": " + JsonNumber(at.t) + ", \"x\": " + JsonNumber(at.x) +
         ", \"y\": " + JsonNumber(at.y) + "}";
}

std::string TrajectoryJson(const compute::Trajectory& trajectory,
                           std::optional<long double> parameter) {
  std::string json = "{\"start\": " + Triple(trajectory.start);
  if (parameter) {
    json += ", \"parameter\": " + JsonNumber(*parameter);
  }
  json += ", \"points\": [";
  for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
    json += k == 0 ? "" : ", ";
    json += Triple(trajectory.points[k]);
  }
  json += "], \"forward_end\": \"";
  json += EndName(trajectory.forward_end);
  json += "\", \"backward_end\": \"";
  json += EndName(trajectory.backward_end);
  return json + "\", \"fault\": " + FaultJson(trajectory) + "}";
}

std::string PointsJson(const std::vector<model::Point>& points) {
  std::string json = "[";
  for (std::size_t k = 0; k < points.size(); ++k) {
    json += k == 0 ? "" : ", ";
    json += JsonPair(points[k].x, points[k].y);
  }
  return json + "]";
}

std::string PolylinesJson(const std::vector<compute::Polyline>& lines) {
  std::string json = "[";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    json += k == 0 ? "" : ", ";
    json += PointsJson(lines[k].points);
  }
  return json + "]";
}

std::string EquilibriumJson(const compute::Equilibrium& point) {
  std::string json = "{\"x\": " + JsonNumber(point.at.x) +
                     ", \"y\": " + JsonNumber(point.at.y) + ", \"kind\": \"";
  json += EquilibriumKindName(point.kind);
  json += "\", \"stable\": ";
  json += point.stable ? (*point.stable ? "true" : "false") : "null";
  json += ", \"eigenvalues\": [" +
          JsonPair(point.eigenvalues[0].real(), point.eigenvalues[0].imag()) +
          ", " +
          JsonPair(point.eigenvalues[1].real(), point.eigenvalues[1].imag()) +
          "]}";
  return json;
}

// `to_json` takes an item, or an item and its index.
template <typename Item, typename ToJson>
std::string ListJson(const std::vector<Item>& items, ToJson to_json) {
  std::string json = "[";
  for (std::size_t k = 0; k < items.size(); ++k) {
    json += k == 0 ? "\n    " : ",\n    ";
    if constexpr (std::is_invocable_v<ToJson, const Item&, std::size_t>) {
      json += to_json(items[k], k);
    } else {
      json += to_json(items[k]);
    }
  }
  return json + (items.empty() ? "]" : "\n  ]");
}

}  // namespace

std::string TrajectoriesCsv(const std::vector<compute::Trajectory>& curves,
                            const CurveExtras& extras) {
  const bool sweep = extras.HasParameter();
  std::string csv =
      sweep ? "curve," + extras.parameter_name + ",t,x,y\n" : "curve,t,x,y\n";
  for (std::size_t c = 0; c < curves.size(); ++c) {
    std::string prefix = std::to_string(c) + ",";
    if (sweep) {
      prefix += c < extras.parameter_values.size()
                    ? ShortestNumber(extras.parameter_values[c]) + ","
                    : ",";
    }
    for (const compute::TimedPoint& point : curves[c].points) {
      csv += prefix + ShortestNumber(point.t) + "," + ShortestNumber(point.x) +
             "," + ShortestNumber(point.y) + "\n";
    }
  }
  return csv;
}

std::string SystemStepsCsv(
    const std::vector<compute::SystemStepRecord>& steps) {
  std::string csv = "t,x,y,h\n";
  for (const compute::SystemStepRecord& step : steps) {
    csv += ShortestNumber(step.t) + "," + ShortestNumber(step.x) + "," +
           ShortestNumber(step.y) + "," + ShortestNumber(step.h) + "\n";
  }
  return csv;
}

std::string_view EquilibriumKindName(compute::EquilibriumKind kind) {
  switch (kind) {
    case compute::EquilibriumKind::Saddle:
      return "saddle";
    case compute::EquilibriumKind::Node:
      return "node";
    case compute::EquilibriumKind::Spiral:
      return "spiral";
    case compute::EquilibriumKind::Center:
      return "center";
    case compute::EquilibriumKind::Degenerate:
      return "degenerate";
  }
  return "degenerate";
}

std::string SystemJson(const model::SystemProblem& problem,
                       const compute::SystemSolved& result,
                       const CurveExtras& extras) {
  using real::LoadReal6;
  std::string json =
      "{\n  \"problem\": {\"dx\": " +
      JsonString(charset::Cp437ToUtf8(problem.dx)) +
      ", \"dy\": " + JsonString(charset::Cp437ToUtf8(problem.dy)) +
      ", \"t_min\": " + JsonNumber(LoadReal6(problem.t_min)) +
      ", \"t_max\": " + JsonNumber(LoadReal6(problem.t_max)) +
      ", \"x_start\": " + JsonNumber(LoadReal6(problem.x_start)) +
      ", \"y_start\": " + JsonNumber(LoadReal6(problem.y_start)) +
      ", \"accuracy\": " + JsonNumber(LoadReal6(problem.accuracy));
  if (!problem.parameters.empty()) {
    json += ", \"parameters\": " + ParametersJson(problem.parameters);
  }
  json += "},\n  \"curves\": " +
          ListJson(result.trajectories,
                   [&](const compute::Trajectory& one, std::size_t index) {
                     std::optional<long double> parameter;
                     if (index < extras.parameter_values.size()) {
                       parameter = extras.parameter_values[index];
                     }
                     return TrajectoryJson(one, parameter);
                   }) +
          ",\n";
  const draw::PictureAxes axes = draw::PhaseAxes(result);
  const model::AxisScale& s = axes.scale;
  const model::PlotData& plot = *axes.plot;
  json += "  \"axes\": {\n    \"x\": " +
          AxisJson(s.x_axis_min, s.x_axis_max, s.x_step, plot.x_labels,
                   plot.x_label_last) +
          ",\n    \"y\": " +
          AxisJson(s.y_axis_min, s.y_axis_max, s.y_step, plot.y_labels,
                   plot.y_label_last) +
          "\n  },\n";
  json += "  \"equilibria\": " + ListJson(result.equilibria, EquilibriumJson) +
          ",\n";
  json += "  \"nullclines\": {\"f\": " + PolylinesJson(result.f_nullcline) +
          ", \"g\": " + PolylinesJson(result.g_nullcline) + "},\n";
  json +=
      "  \"separatrices\": " +
      ListJson(result.separatrices,
               [](const compute::Separatrix& one) {
                 return "{\"equilibrium\": " + std::to_string(one.equilibrium) +
                        ", \"stable\": " + (one.stable ? "true" : "false") +
                        ", \"points\": " + PointsJson(one.curve.points) + "}";
               }) +
      "\n}\n";
  return json;
}

}  // namespace cli
