#include "cli/system_data_files.h"

#include <cmath>
#include <complex>
#include <optional>
#include <span>

#include "charset/cp437.h"
#include "cli/data_files.h"
#include "cli/event_options.h"
#include "draw/phase_axes.h"
#include "messages/run_messages.h"
#include "messages/text.h"
#include "model/method.h"
#include "model/names.h"

namespace cli {
namespace {

// [t, v0, v1, …]: the time and the whole state.
Json StateArray(double t, std::span<const double> state) {
  Json json = Json::array({JsonNumber(t)});
  for (double v : state) {
    json.push_back(JsonNumber(v));
  }
  return json;
}

// {"NAME": VALUE, …} of a state.
Json StateObject(const std::vector<std::string>& names,
                 std::span<const double> state) {
  Json json = Json::object();
  for (std::size_t i = 0; i < names.size() && i < state.size(); ++i) {
    json[charset::Cp437ToUtf8(names[i])] = JsonNumber(state[i]);
  }
  return json;
}

// {"NAME": "FORMULA", …} of the helper definitions, in their order.
Json DefinitionsJson(const model::Definitions& definitions) {
  Json json = Json::object();
  for (const model::Definition& definition : definitions) {
    json[charset::Cp437ToUtf8(definition.name)] =
        charset::Cp437ToUtf8(definition.formula);
  }
  return json;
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

// The fault that ended a side: its code and text, t and the whole state by
// name, as the start is given. The variables named x and y also stand under
// their own keys, where readers of the plane system find them.
Json FaultJson(const compute::Trajectory& trajectory,
               const std::vector<std::string>& names,
               messages::Language language) {
  if (!trajectory.fault_at) {
    return nullptr;
  }
  Json json = {{"code", real::FaultNumber(trajectory.fault)},
               {"message",
                messages::Text(messages::FaultId(trajectory.fault), language)},
               {"t", JsonNumber(trajectory.fault_at->t)},
               {"state", StateObject(names, trajectory.fault_state)}};
  for (std::size_t i = 0; i < names.size() && i < trajectory.fault_state.size();
       ++i) {
    for (const char* plane : {"x", "y"}) {
      if (model::SameName(names[i], plane)) {
        json[plane] = JsonNumber(trajectory.fault_state[i]);
      }
    }
  }
  return json;
}

Json TrajectoryJson(const compute::Trajectory& trajectory,
                    const std::vector<std::string>& names,
                    std::optional<long double> parameter,
                    messages::Language language) {
  const std::size_t n = names.size();
  Json json = {{"start", StateArray(static_cast<double>(trajectory.start.t),
                                    trajectory.start_state)},
               {"state", StateObject(names, trajectory.start_state)}};
  if (parameter) {
    json["parameter"] = JsonNumber(*parameter);
  }
  Json points = Json::array();
  for (std::size_t k = 0; k < trajectory.points.size(); ++k) {
    points.push_back(StateArray(static_cast<double>(trajectory.points[k].t),
                                StateAt(trajectory, k, n)));
  }
  json["points"] = std::move(points);
  json["forward_end"] = EndName(trajectory.forward_end);
  json["backward_end"] = EndName(trajectory.backward_end);
  json["fault"] = FaultJson(trajectory, names, language);
  return json;
}

Json PolylinesJson(const std::vector<compute::Polyline>& lines) {
  Json json = Json::array();
  for (const compute::Polyline& line : lines) {
    json.push_back(PointsJson(line.points));
  }
  return json;
}

Json Stable(const std::optional<bool>& stable) {
  return stable ? Json(*stable) : Json(nullptr);
}

Json EigenvaluesJson(const compute::Equilibrium& point) {
  Json eigenvalues = Json::array();
  for (const std::complex<double>& eigenvalue : point.eigenvalues) {
    eigenvalues.push_back(JsonPair(eigenvalue.real(), eigenvalue.imag()));
  }
  return eigenvalues;
}

// One equilibrium: in a plane of two its "x" and "y" first, then its kind,
// stability, eigenvalues, state by name and unstable dimension; beyond it
// the state by name and the unstable dimension first.
Json EquilibriumJson(const compute::Equilibrium& point,
                     bool plane,
                     const std::vector<std::string>& names) {
  Json json = Json::object();
  if (plane) {
    json["x"] = JsonNumber(point.at[0]);
    json["y"] = JsonNumber(point.at[1]);
  } else {
    json["state"] = StateObject(names, point.at);
    json["unstable_dimension"] = point.unstable_dimension;
  }
  json["kind"] = EquilibriumKindName(point.kind);
  json["stable"] = Stable(point.stable);
  json["eigenvalues"] = EigenvaluesJson(point);
  if (plane) {
    json["state"] = StateObject(names, point.at);
    json["unstable_dimension"] = point.unstable_dimension;
  }
  return json;
}

Json EquilibriaJson(const compute::Solved& result,
                    const std::vector<std::string>& names) {
  Json json = Json::array();
  for (const compute::Equilibrium& point : result.equilibria) {
    json.push_back(EquilibriumJson(point, result.PlaneOfTwo(), names));
  }
  return json;
}

Json SeparatricesJson(const std::vector<compute::Separatrix>& separatrices) {
  Json json = Json::array();
  for (const compute::Separatrix& one : separatrices) {
    json.push_back({{"equilibrium", one.equilibrium},
                    {"stable", one.stable},
                    {"points", PointsJson(one.curve.points)}});
  }
  return json;
}

// The points of one period of a cycle: its samples when it was sampled,
// else the points of its curve.
Json CyclePointsJson(const compute::ShownCycle& shown, std::size_t n) {
  Json points = Json::array();
  if (!shown.samples.empty()) {
    for (const compute::SampledState& sample : shown.samples) {
      points.push_back(StateArray(sample.t, sample.state));
    }
    return points;
  }
  for (std::size_t k = 0; k < shown.curve.points.size(); ++k) {
    points.push_back(StateArray(static_cast<double>(shown.curve.points[k].t),
                                StateAt(shown.curve, k, n)));
  }
  return points;
}

Json CyclesJson(const std::vector<compute::ShownCycle>& cycles,
                const std::vector<std::string>& names) {
  Json json = Json::array();
  for (const compute::ShownCycle& shown : cycles) {
    const compute::Cycle& cycle = shown.cycle;
    Json multipliers = Json::array();
    for (const std::complex<double>& value : cycle.multipliers) {
      multipliers.push_back(JsonPair(value.real(), value.imag()));
    }
    json.push_back({{"period", JsonNumber(cycle.period)},
                    {"state", StateObject(names, cycle.state)},
                    {"multipliers", std::move(multipliers)},
                    {"stable", Stable(cycle.stable)},
                    {"minimum", StateObject(names, cycle.minimum)},
                    {"maximum", StateObject(names, cycle.maximum)},
                    {"points", CyclePointsJson(shown, names.size())}});
  }
  return json;
}

Json SystemProblemJson(const model::OdeProblem& problem) {
  Json equations = Json::object();
  for (std::size_t i = 0; i < problem.variables.size(); ++i) {
    equations[charset::Cp437ToUtf8(problem.variables[i])] =
        charset::Cp437ToUtf8(problem.formulas[i]);
  }
  Json json = {{"equations", std::move(equations)}};
  if (problem.Dimension() == 2 && problem.variables[0] == "x" &&
      problem.variables[1] == "y") {
    json["dx"] = charset::Cp437ToUtf8(problem.formulas[0]);
    json["dy"] = charset::Cp437ToUtf8(problem.formulas[1]);
  }
  json["start"] = StateObject(problem.variables, problem.start);
  json["t_min"] = JsonNumber(problem.t0);
  json["t_max"] = JsonNumber(problem.t1);
  json["method"] = MethodName(problem.method);
  json["rtol"] = JsonNumber(problem.rtol);
  json["atol"] = JsonNumber(problem.atol);
  if (!problem.parameters.empty()) {
    json["parameters"] = SystemParametersJson(problem.parameters);
  }
  if (!problem.definitions.empty()) {
    json["definitions"] = DefinitionsJson(problem.definitions);
  }
  return json;
}

}  // namespace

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

Json ResultDocument(const model::OdeProblem& problem,
                    const compute::Solved& result,
                    messages::Language language,
                    const CurveExtras& extras) {
  Json curves = Json::array();
  for (std::size_t c = 0; c < result.trajectories.size(); ++c) {
    curves.push_back(TrajectoryJson(result.trajectories[c], problem.variables,
                                    extras.ParameterOf(c), language));
  }
  const draw::PictureAxes axes = draw::PhaseAxes(result);
  DocumentParts parts;
  parts.problem = SystemProblemJson(problem);
  parts.curves = std::move(curves);
  parts.axes = AxesJson(axes.scale, *axes.plot);
  parts.before_events = {
      {"equilibria", EquilibriaJson(result, problem.variables)},
      {"nullclines",
       {{"f", PolylinesJson(result.f_nullcline)},
        {"g", PolylinesJson(result.g_nullcline)}}},
      {"separatrices", SeparatricesJson(result.separatrices)}};
  parts.event_state = DataNames::System(problem).event_state;
  if (result.lyapunov) {
    Json exponents = Json::array();
    for (const double value : *result.lyapunov) {
      exponents.push_back(JsonNumber(value));
    }
    parts.after_events["lyapunov"] = std::move(exponents);
  }
  if (result.cycles) {
    parts.after_events["cycles"] =
        CyclesJson(*result.cycles, problem.variables);
  }
  return AssembleDocument(result, std::move(parts));
}

std::string ResultJson(const model::OdeProblem& problem,
                       const compute::Solved& result,
                       messages::Language language,
                       const CurveExtras& extras) {
  return JsonText(ResultDocument(problem, result, language, extras));
}

}  // namespace cli
