#include "cli/data_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "charset/cp437.h"
#include "cli/event_options.h"
#include "messages/run_messages.h"
#include "real/real6.h"

namespace cli {
namespace {

Json IsoclinesJson(const std::vector<compute::Isocline>& isoclines) {
  Json json = Json::array();
  for (const compute::Isocline& isocline : isoclines) {
    Json curves = Json::array();
    for (const compute::Polyline& curve : isocline.curves) {
      curves.push_back(PointsJson(curve.points));
    }
    json.push_back(
        {{"slope", JsonNumber(isocline.slope)}, {"curves", std::move(curves)}});
  }
  return json;
}

Json CurveJson(const compute::Trajectory& curve,
               const CurveExtras& extras,
               std::size_t index,
               messages::Language language) {
  Json json = {{"start", JsonPair(curve.start.x, curve.start.y)}};
  if (const std::optional<long double> parameter = extras.ParameterOf(index)) {
    json["parameter"] = JsonNumber(*parameter);
  }
  json["points"] = PointsJson(curve.PlanePoints());
  if (index < extras.exact.size() && !extras.exact[index].empty()) {
    const std::vector<long double>& exact = extras.exact[index];
    Json values = Json::array();
    Json errors = Json::array();
    for (std::size_t k = 0; k < exact.size() && k < curve.points.size(); ++k) {
      values.push_back(JsonNumber(exact[k]));
      errors.push_back(JsonNumber(curve.points[k].y - exact[k]));
    }
    json["exact"] = std::move(values);
    json["error"] = std::move(errors);
  }
  if (curve.forward_end == compute::TrajectoryEnd::Event) {
    json["end"] = "event";  // a stopping event ended it
  }
  json["fault"] = FaultJson(curve.PlaneFault(), language);
  return json;
}

Json ProblemJson(const model::Problem& problem) {
  Json json = {{"formula", charset::Cp437ToUtf8(problem.formula)},
               {"x_min", JsonNumber(problem.x_min)},
               {"x_max", JsonNumber(problem.x_max)},
               {"y_start", JsonNumber(problem.y_start)},
               {"accuracy", JsonNumber(problem.accuracy)}};
  if (!problem.parameters.empty()) {
    json["parameters"] = ParametersJson(problem.parameters);
  }
  return json;
}

}  // namespace

Json FaultJson(const std::optional<compute::FaultAt>& fault,
               messages::Language language) {
  if (!fault) {
    return nullptr;
  }
  return {{"code", real::FaultNumber(fault->kind)},
          {"message", FaultText(*fault, language)},
          {"x", JsonNumber(fault->x)},
          {"y", JsonNumber(fault->y)}};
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

std::span<const double> StateAt(const compute::Trajectory& trajectory,
                                std::size_t k,
                                std::size_t n) {
  return std::span<const double>(trajectory.states).subspan(k * n, n);
}

std::vector<CsvCurve> CsvCurvesOf(const compute::Solved& run) {
  std::vector<CsvCurve> curves;
  for (std::size_t c = 0; c < run.trajectories.size(); ++c) {
    if (c == 0 && !run.samples.empty()) {
      curves.emplace_back(&run.samples);
    } else {
      curves.emplace_back(&run.trajectories[c]);
    }
  }
  if (run.cycles) {
    for (const compute::ShownCycle& shown : *run.cycles) {
      if (!shown.samples.empty()) {
        curves.emplace_back(&shown.samples);
      } else {
        curves.emplace_back(&shown.curve);
      }
    }
  }
  return curves;
}

DataNames DataNames::Scalar() {
  return {"x", {"y"}, {"x", "y"}};
}

DataNames DataNames::System(const model::OdeProblem& problem) {
  return {"t", problem.variables, problem.variables};
}

std::string TrajectoriesCsv(std::span<const CsvCurve> curves,
                            std::string_view time,
                            const std::vector<std::string>& variables,
                            const CurveExtras& extras) {
  std::string csv = "curve," + extras.ParameterColumn() + std::string(time) +
                    VariableColumns(variables) +
                    (extras.HasExact() ? ",exact,error\n" : "\n");
  const std::size_t n = variables.size();
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const std::string prefix = extras.RowStart(c);
    if (const auto* samples =
            std::get_if<const std::vector<compute::SampledState>*>(
                &curves[c])) {
      for (const compute::SampledState& sample : **samples) {
        csv += prefix + ShortestNumber(sample.t) + StateColumns(sample.state) +
               (extras.HasExact() ? ",,\n" : "\n");
      }
      continue;
    }
    const compute::Trajectory& curve =
        *std::get<const compute::Trajectory*>(curves[c]);
    const std::vector<long double>* exact =
        c < extras.exact.size() ? &extras.exact[c] : nullptr;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      csv += prefix + ShortestNumber(curve.points[k].t) +
             StateColumns(StateAt(curve, k, n));
      if (extras.HasExact()) {
        // The error of the value as computed (a Real6 value for the single
        // equation, held in extended precision).
        if (exact != nullptr && k < exact->size() &&
            std::isfinite((*exact)[k])) {
          csv += "," + ShortestNumber((*exact)[k]) + "," +
                 ShortestNumber(curve.points[k].y - (*exact)[k]);
        } else {
          csv += ",,";
        }
      }
      csv += "\n";
    }
  }
  return csv;
}

std::optional<long double> CurveExtras::ParameterOf(std::size_t curve) const {
  if (curve < parameter_values.size()) {
    return parameter_values[curve];
  }
  return std::nullopt;
}

std::string CurveExtras::ParameterColumn() const {
  return HasParameter() ? parameter_name + "," : "";
}

std::string CurveExtras::RowStart(std::size_t curve) const {
  std::string start = std::to_string(curve) + ",";
  if (HasParameter()) {
    const std::optional<long double> value = ParameterOf(curve);
    start += value ? ShortestNumber(*value) + "," : ",";
  }
  return start;
}

long double CurveExtras::MaxError(
    const std::vector<compute::Trajectory>& curves) const {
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

std::string StepsCsv(const std::vector<compute::StepRecord>& steps,
                     std::string_view time,
                     const std::vector<std::string>& variables) {
  std::string csv = std::string(time) + VariableColumns(variables) + ",h\n";
  for (const compute::StepRecord& step : steps) {
    csv += ShortestNumber(step.t) + StateColumns(step.state) + "," +
           ShortestNumber(step.h) + "\n";
  }
  return csv;
}

std::string FaultText(const compute::FaultAt& fault,
                      messages::Language language) {
  std::string text;
  for (const std::string& line :
       messages::FaultMessageLines(fault.kind, fault.x, fault.y, language)) {
    text += text.empty() ? "" : " ";
    text += line;
  }
  return text;
}

Json AssembleDocument(const compute::Solved& result, DocumentParts parts) {
  Json document = {{"problem", std::move(parts.problem)},
                   {"curves", std::move(parts.curves)},
                   {"axes", std::move(parts.axes)}};
  for (auto& [key, value] : parts.before_events.items()) {
    document[key] = std::move(value);
  }
  if (!result.compiled_events.empty()) {
    document["events"] = EventsJson(result.compiled_events, AllEvents(result),
                                    parts.event_state);
  }
  for (auto& [key, value] : parts.after_events.items()) {
    document[key] = std::move(value);
  }
  return document;
}

Json ResultDocument(const model::Problem& problem,
                    const compute::Solved& result,
                    messages::Language language,
                    const CurveExtras& extras) {
  Json curves = Json::array();
  for (std::size_t c = 0; c < result.trajectories.size(); ++c) {
    curves.push_back(CurveJson(result.trajectories[c], extras, c, language));
  }
  DocumentParts parts;
  parts.problem = ProblemJson(problem);
  parts.curves = std::move(curves);
  parts.axes = AxesJson(result.scale, *result.plot);
  if (!extras.isoclines.empty()) {
    parts.before_events["isoclines"] = IsoclinesJson(extras.isoclines);
  }
  if (extras.HasExact()) {
    parts.before_events["exact"] = {
        {"formula", extras.exact_formula},
        {"max_error", JsonNumber(extras.MaxError(result.trajectories))}};
  }
  parts.before_events["fault"] = FaultJson(
      result.trajectories.empty() ? std::nullopt
                                  : result.trajectories.front().PlaneFault(),
      language);
  parts.event_state = DataNames::Scalar().event_state;
  return AssembleDocument(result, std::move(parts));
}

std::string ResultJson(const model::Problem& problem,
                       const compute::Solved& result,
                       messages::Language language,
                       const CurveExtras& extras) {
  return JsonText(ResultDocument(problem, result, language, extras));
}

}  // namespace cli
