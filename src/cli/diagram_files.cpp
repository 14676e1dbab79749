#include "cli/diagram_files.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "charset/cp437.h"
#include "cli/data_files.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

Json NumberOf(double value) {
  return std::isfinite(value) ? Json(value) : Json(nullptr);
}

// {VARIABLE: value, …} in the order of the variables.
Json StateOf(const compute::Diagram& diagram,
             const std::vector<double>& state) {
  Json object = Json::object();
  for (std::size_t i = 0; i < diagram.variables.size() && i < state.size();
       ++i) {
    object[charset::Cp437ToUtf8(diagram.variables[i])] = NumberOf(state[i]);
  }
  return object;
}

Json PointOf(const compute::Diagram& diagram,
             const compute::Branch& branch,
             const compute::BranchPoint& point) {
  Json json = {{"value", NumberOf(point.value)},
               {"state", StateOf(diagram, point.state)},
               {"stable", point.stable}};
  if (branch.kind == compute::BranchKind::Cycles) {
    json["period"] = NumberOf(point.period);
    json["min"] = StateOf(diagram, point.min);
    json["max"] = StateOf(diagram, point.max);
  }
  return json;
}

std::string_view BranchKindName(compute::BranchKind kind) {
  return kind == compute::BranchKind::Equilibria ? "equilibria" : "cycles";
}

}  // namespace

std::string_view SpecialKindName(compute::SpecialKind kind) {
  switch (kind) {
    case compute::SpecialKind::Fold:
      return "fold";
    case compute::SpecialKind::Hopf:
      return "hopf";
    case compute::SpecialKind::Branch:
      return "branch";
  }
  return "";
}

std::string DiagramJson(const compute::Diagram& diagram) {
  Json branches = Json::array();
  for (const compute::Branch& branch : diagram.branches) {
    Json points = Json::array();
    for (const compute::BranchPoint& point : branch.points) {
      points.push_back(PointOf(diagram, branch, point));
    }
    branches.push_back(
        {{"kind", BranchKindName(branch.kind)}, {"points", std::move(points)}});
  }
  Json special = Json::array();
  for (const compute::SpecialPoint& point : diagram.special_points) {
    Json json = {{"type", SpecialKindName(point.kind)},
                 {"value", NumberOf(point.value)},
                 {"state", StateOf(diagram, point.state)}};
    if (point.kind == compute::SpecialKind::Hopf) {
      json["frequency"] = NumberOf(point.frequency);
    }
    special.push_back(std::move(json));
  }
  const Json document = {{"parameter", charset::Cp437ToUtf8(diagram.parameter)},
                         {"branches", std::move(branches)},
                         {"special_points", std::move(special)}};
  return document.dump() + "\n";
}

std::string DiagramCsv(const compute::Diagram& diagram) {
  bool cycles = false;
  for (const compute::Branch& branch : diagram.branches) {
    cycles = cycles || branch.kind == compute::BranchKind::Cycles;
  }
  std::string csv = "branch,kind,value";
  for (const std::string& name : diagram.variables) {
    csv += "," + charset::Cp437ToUtf8(name);
  }
  csv += cycles ? ",stable,period\n" : ",stable\n";
  for (std::size_t k = 0; k < diagram.branches.size(); ++k) {
    const compute::Branch& branch = diagram.branches[k];
    for (const compute::BranchPoint& point : branch.points) {
      csv += std::to_string(k) + "," +
             std::string(BranchKindName(branch.kind)) + "," +
             ShortestNumber(point.value);
      for (const double value : point.state) {
        csv += "," + ShortestNumber(value);
      }
      csv += point.stable ? ",1" : ",0";
      if (cycles) {
        csv += branch.kind == compute::BranchKind::Cycles
                   ? "," + ShortestNumber(point.period)
                   : ",";
      }
      csv += "\n";
    }
  }
  return csv;
}

}  // namespace cli
