#pragma once

// --event, --section and --events: the events located on the problem's
// solution or trajectories, checked before anything is computed, and their
// CSV.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json_values.h"
#include "compute/events.h"
#include "compute/solve_system.h"
#include "messages/language.h"
#include "model/ode_problem.h"

namespace cli {

/// --event and --section (repeatable) and --events FILE.
extern const std::vector<OptionSpec> kEventOptions;

/// The texts of --event and --section, in the order typed.
struct EventValues {
  std::vector<std::string> events;
  std::vector<std::string> sections;

  bool Any() const { return !events.empty() || !sections.empty(); }
  /// Whether a section is asked for.
  bool WantsSection() const { return !sections.empty(); }
};

/// The values of --event and --section in `parsed`.
EventValues ReadEventValues(const ParsedArgs& parsed);

/// The events of --event, then the sections of --section, in the order
/// typed, each checked: the text (LEFT=RIGHT and its flags) and both sides
/// compiled against `names` (a system's problem, or EventNamesOf the single
/// equation). One line on `err` and kExitUsage for the first bad one.
std::optional<int> ReadEvents(const EventValues& values,
                              const model::OdeProblem& names,
                              std::vector<compute::EventRequest>& requests,
                              std::ostream& err,
                              messages::Language language);

/// The events' CSV: "event,t,<variables>", one row per event as typed
/// (quoted), its t and the state there.
std::string EventsCsv(const compute::CompiledEvents& events,
                      const std::vector<compute::EventPoint>& points,
                      const std::vector<std::string>& variables);

/// The events of every trajectory of `run`, the problem's first, each in
/// order of rising t.
std::vector<compute::EventPoint> AllEvents(const compute::Solved& run);

/// The events as JSON: [{"event": TEXT, "at": T, "state": {NAME: VALUE,
/// ...}}, ...] (T is t, or x for the single equation).
Json EventsJson(const compute::CompiledEvents& events,
                const std::vector<compute::EventPoint>& points,
                const std::vector<std::string>& variables);

}  // namespace cli
