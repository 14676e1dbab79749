#include "cli/run_outputs.h"

#include <optional>
#include <utility>

#include "cli/command_line.h"
#include "cli/event_options.h"
#include "cli/output_batch.h"

namespace cli {

void AddDataOutputs(const compute::Solved& run,
                    DataNames names,
                    const CurveExtras& extras,
                    RunOutputs& made) {
  made.csv = [&run, &extras, names] {
    return TrajectoriesCsv(CsvCurvesOf(run), names.time, names.variables,
                           extras);
  };
  made.steps = [&run, names] {
    return StepsCsv(run.steps, names.time, names.variables);
  };
  made.events = [&run, names] {
    return EventsCsv(run.compiled_events, AllEvents(run), names.event_state);
  };
}

int WriteRunOutputs(const OutputFiles& outputs,
                    draw::Theme theme,
                    const RunOutputs& made,
                    std::ostream& out,
                    std::ostream& err,
                    messages::Language language) {
  OutputBatch batch;
  const auto add = [&](const std::optional<std::string>& target,
                       const std::function<std::string()>& make) {
    if (make) {
      batch.Add(target, make);
    }
  };
  add(outputs.plot_file, made.plot_file);
  if (auto error = AddDrawnPictureFiles(outputs, theme, made.picture,
                                        batch.files(), language)) {
    PrintFileError(err, *error, language);
    return kExitCantCreate;
  }
  add(outputs.csv, made.csv);
  add(outputs.json, made.json);
  add(outputs.steps, made.steps);
  add(outputs.events, made.events);
  return batch.Commit(out, err, language);
}

}  // namespace cli
