#include "cli/event_options.h"

#include <string_view>

#include "cli/command_line.h"
#include "cli/data_files.h"
#include "cli/typed_values.h"
#include "messages/run_messages.h"
#include "messages/text.h"

namespace cli {

const std::vector<OptionSpec> kEventOptions = {
    {nullptr, "event", OptionKind::Repeated},
    {nullptr, "section", OptionKind::Repeated},
    {nullptr, "events"},
};

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

std::vector<std::string> ListOf(const ParsedArgs& parsed, const char* name) {
  const auto found = parsed.lists.find(name);
  return found == parsed.lists.end() ? std::vector<std::string>{}
                                     : found->second;
}

std::string ParseErrorText(bool section,
                           const std::string& option,
                           const std::string& text,
                           const model::EventError& error,
                           messages::Language language) {
  // A section names its own flags: it has no stop.
  MessageId id = MessageId::EventNoEquals;
  switch (error.kind) {
    case model::EventErrorKind::NoEquals:
      id = section ? MessageId::SectionNoEquals : MessageId::EventNoEquals;
      break;
    case model::EventErrorKind::EmptySide:
      id = MessageId::EventEmptySide;
      break;
    case model::EventErrorKind::UnknownFlag:
      id =
          section ? MessageId::SectionUnknownFlag : MessageId::EventUnknownFlag;
      break;
    case model::EventErrorKind::TwoFlags:
      id = section ? MessageId::SectionTwoFlags : MessageId::EventTwoFlags;
      break;
  }
  return Format(id, language,
                {{"option", option}, {"event", text}, {"flag", error.flag}});
}

// One line on `err`: the run does not start.
int EventError(std::ostream& err, const std::string& line) {
  err << "dglplot: " << line << '\n';
  return kExitUsage;
}

// A CSV field: quoted when it holds a comma or a quote.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return quoted + "\"";
}

}  // namespace

EventValues ReadEventValues(const ParsedArgs& parsed) {
  return {ListOf(parsed, "event"), ListOf(parsed, "section")};
}

std::optional<int> ReadEvents(const EventValues& values,
                              const model::OdeProblem& names,
                              std::vector<compute::EventRequest>& requests,
                              std::ostream& err,
                              messages::Language language) {
  requests.clear();
  for (const bool section : {false, true}) {
    const std::string option = section ? "--section" : "--event";
    for (const std::string& text : section ? values.sections : values.events) {
      // Its sides are formulas: a character no formula has is named as
      // -f names it.
      std::string cp437;
      if (auto exit = ReadCp437(text, cp437, err, language)) {
        return exit;
      }
      const model::EventParse parse = model::ParseEvent(text, !section);
      if (parse.error) {
        return EventError(
            err, ParseErrorText(section, option, text, *parse.error, language));
      }
      requests.push_back({*parse.event, section});
    }
  }
  if (requests.size() > static_cast<std::size_t>(model::kMaxEvents)) {
    return EventError(err,
                      Format(MessageId::EventTooMany, language,
                             {{"count", std::to_string(requests.size())}}));
  }
  compute::CompiledEvents compiled;
  if (auto error = compute::CompileEvents(names, requests, compiled)) {
    const compute::EventRequest& bad =
        requests[static_cast<std::size_t>(error->event)];
    const std::string side(Text(
        error->right ? MessageId::EventSideRight : MessageId::EventSideLeft,
        language));
    return EventError(
        err,
        Format(MessageId::EventBadSide, language,
               {{"option", bad.section ? "--section" : "--event"},
                {"event", bad.rule.text},
                {"side", side},
                {"column", std::to_string(error->error.position)},
                {"reason", Text(messages::CompileErrorId(error->error.kind),
                                language)}}));
  }
  return std::nullopt;
}

std::string EventsCsv(const compute::CompiledEvents& events,
                      const std::vector<compute::EventPoint>& points,
                      const std::vector<std::string>& variables) {
  std::string csv = "event,t";
  for (const std::string& name : variables) {
    csv += "," + CsvField(name);
  }
  csv += "\n";
  for (const compute::EventPoint& point : points) {
    csv += CsvField(
        events.requests[static_cast<std::size_t>(point.event)].rule.text);
    csv += "," + ShortestNumber(point.t);
    for (const double value : point.state) {
      csv += "," + ShortestNumber(value);
    }
    csv += "\n";
  }
  return csv;
}

std::vector<compute::EventPoint> AllEvents(const compute::Solved& run) {
  std::vector<compute::EventPoint> events;
  for (const compute::Trajectory& trajectory : run.trajectories) {
    events.insert(events.end(), trajectory.events.begin(),
                  trajectory.events.end());
  }
  return events;
}

Json EventsJson(const compute::CompiledEvents& events,
                const std::vector<compute::EventPoint>& points,
                const std::vector<std::string>& variables) {
  Json list = Json::array();
  for (const compute::EventPoint& point : points) {
    Json state = Json::object();
    for (std::size_t i = 0; i < variables.size() && i < point.state.size();
         ++i) {
      state[variables[i]] = JsonNumber(point.state[i]);
    }
    list.push_back(
        {{"event",
          events.requests[static_cast<std::size_t>(point.event)].rule.text},
         {"at", JsonNumber(point.t)},
         {"state", std::move(state)}});
  }
  return list;
}

}  // namespace cli
