#include "cli/system_data_files.h"

#include <cmath>
#include <optional>
#include <span>
#include <type_traits>

#include "charset/cp437.h"
#include "cli/data_files.h"
#include "draw/phase_axes.h"
#include "model/method.h"

namespace cli {
namespace {

// [t, v0, v1, …]: the time and the whole state.
std::string StateArray(double t, std::span<const double> state) {
  std::string json = "[" + JsonNumber(t);
  for (double v : state) {
    json += ", " + JsonNumber(v);
  }
  return json + "]";
}

// {"NAME": VALUE, …} of a state.
std::string StateObject(const std::vector<std::string>& names,
                        std::span<const double> state) {
  std::string json = "{";
  for (std::size_t i = 0; i < names.size() && i < state.size(); ++i) {
    json += (i == 0 ? "" : ", ") + JsonString(charset::Cp437ToUtf8(names[i])) +
            ": " + JsonNumber(state[i]);
  }
  return json + "}";
}

// {"NAME": "FORMULA", …} of the helper definitions, in their order.
std::string DefinitionsJson(const model::Definitions& definitions) {
  std::string json = "{";
  for (const model::Definition& definition : definitions) {
    json += (json.size() == 1 ? "" : ", ") +
            JsonString(charset::Cp437ToUtf8(definition.name)) + ": " +
            JsonString(charset::Cp437ToUtf8(definition.formula));
  }
  return json + "}";
}

std::span<const double> StateAt(const compute::Trajectory& trajectory,
                                std::size_t k,
                                std::size_t n) {
  return std::span<const double>(trajectory.states).subspan(k * n, n);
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
    case compute::TrajectoryEnd::Stiff:
      return "stiff";
    case compute::TrajectoryEnd::Event:
      return "event";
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
                           const std::vector<std::string>& names,
                           std::optional<long double> parameter) {
  const std::size_t n = names.size();
  std::string json =
      "{\"start\": " +
      StateArray(static_cast<double>(trajectory.start.t),
                 trajectory.start_state) +
      ", \"state\": " + StateObject(names, trajectory.start_state);
  if (parameter) {
    json += ", \"parameter\": " + JsonNumber(*parameter);
  }
  json += ", \"points\": [";
  for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
    json += k == 0 ? "" : ", ";
    json += StateArray(static_cast<double>(trajectory.points[k].t),
                       StateAt(trajectory, k, n));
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

// "state", "unstable_dimension" and, for a system beyond the plane, "kind",
// "stable" and every eigenvalue of an equilibrium of all variables.
std::string EquilibriumNdJson(const compute::EquilibriumNd& point,
                              const std::vector<std::string>& names,
                              bool with_kind) {
  std::string json =
      "\"state\": " + StateObject(names, point.at) +
      ", \"unstable_dimension\": " + std::to_string(point.unstable_dimension);
  if (!with_kind) {
    return json;
  }
  json += ", \"kind\": \"";
  json += EquilibriumKindName(point.kind);
  json += "\", \"stable\": ";
  json += point.stable ? (*point.stable ? "true" : "false") : "null";
  json += ", \"eigenvalues\": [";
  for (std::size_t k = 0; k < point.eigenvalues.size(); ++k) {
    json += (k == 0 ? "" : ", ") +
            JsonPair(point.eigenvalues[k].real(), point.eigenvalues[k].imag());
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

// ",x,y,z": the variables' columns after t.
std::string VariableColumns(const std::vector<std::string>& names) {
  std::string columns;
  for (const std::string& name : names) {
    columns += "," + charset::Cp437ToUtf8(name);
  }
  return columns;
}

std::string StateColumns(std::span<const double> state) {
  std::string columns;
  for (double v : state) {
    columns += "," + ShortestNumber(v);
  }
  return columns;
}

}  // namespace

std::string TrajectoriesCsv(const compute::SystemSolved& run,
                            const CurveExtras& extras) {
  const std::vector<compute::Trajectory>& curves = run.trajectories;
  const std::size_t n = run.system.variables.size();
  const bool sweep = extras.HasParameter();
  std::string csv =
      (sweep ? "curve," + extras.parameter_name + ",t" : "curve,t") +
      VariableColumns(run.system.variables) + "\n";
  for (std::size_t c = 0; c < curves.size(); ++c) {
    std::string prefix = std::to_string(c) + ",";
    if (sweep) {
      prefix += c < extras.parameter_values.size()
                    ? ShortestNumber(extras.parameter_values[c]) + ","
                    : ",";
    }
    if (c == 0 && !run.samples.empty()) {
      for (const compute::SampledState& sample : run.samples) {
        csv += prefix + ShortestNumber(sample.t) + StateColumns(sample.state) +
               "\n";
      }
      continue;
    }
    for (std::size_t k = 0; k < curves[c].points.size(); ++k) {
      csv += prefix + ShortestNumber(curves[c].points[k].t) +
             StateColumns(StateAt(curves[c], k, n)) + "\n";
    }
  }
  return csv;
}

std::string SystemStepsCsv(const compute::SystemSolved& run) {
  std::string csv = "t" + VariableColumns(run.system.variables) + ",h\n";
  for (const compute::SystemStepRecord& step : run.steps) {
    csv += ShortestNumber(step.t) + StateColumns(step.state) + "," +
           ShortestNumber(step.h) + "\n";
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

std::string SystemJson(const model::OdeProblem& problem,
                       const compute::SystemSolved& result,
                       const CurveExtras& extras) {
  std::string equations = "{";
  for (std::size_t i = 0; i < problem.variables.size(); ++i) {
    equations += (i == 0 ? "" : ", ") +
                 JsonString(charset::Cp437ToUtf8(problem.variables[i])) + ": " +
                 JsonString(charset::Cp437ToUtf8(problem.formulas[i]));
  }
  equations += "}";
  std::string json = "{\n  \"problem\": {\"equations\": " + equations;
  if (problem.Dimension() == 2 && problem.variables[0] == "x" &&
      problem.variables[1] == "y") {
    json +=
        ", \"dx\": " + JsonString(charset::Cp437ToUtf8(problem.formulas[0])) +
        ", \"dy\": " + JsonString(charset::Cp437ToUtf8(problem.formulas[1]));
  }
  json += ", \"start\": " + StateObject(problem.variables, problem.start) +
          ", \"t_min\": " + JsonNumber(problem.t0) +
          ", \"t_max\": " + JsonNumber(problem.t1) + ", \"method\": " +
          JsonString(std::string(MethodName(problem.method))) +
          ", \"rtol\": " + JsonNumber(problem.rtol) +
          ", \"atol\": " + JsonNumber(problem.atol);
  if (!problem.parameters.empty()) {
    json += ", \"parameters\": " + ParametersJson(problem.parameters);
  }
  if (!problem.definitions.empty()) {
    json += ", \"definitions\": " + DefinitionsJson(problem.definitions);
  }
  json += "},\n  \"curves\": " +
          ListJson(result.trajectories,
                   [&](const compute::Trajectory& one, std::size_t index) {
                     std::optional<long double> parameter;
                     if (index < extras.parameter_values.size()) {
                       parameter = extras.parameter_values[index];
                     }
                     return TrajectoryJson(one, problem.variables, parameter);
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
  if (result.PlaneOfTwo() || result.equilibria_nd.empty()) {
    json += "  \"equilibria\": " +
            ListJson(result.equilibria,
                     [&](const compute::Equilibrium& one, std::size_t k) {
                       std::string entry = EquilibriumJson(one);
                       if (k < result.equilibria_nd.size()) {
                         entry.pop_back();  // the closing brace
                         entry += ", " +
                                  EquilibriumNdJson(result.equilibria_nd[k],
                                                    problem.variables, false) +
                                  "}";
                       }
                       return entry;
                     }) +
            ",\n";
  } else {
    json += "  \"equilibria\": " +
            ListJson(result.equilibria_nd,
                     [&](const compute::EquilibriumNd& one) {
                       return "{" +
                              EquilibriumNdJson(one, problem.variables, true) +
                              "}";
                     }) +
            ",\n";
  }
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
