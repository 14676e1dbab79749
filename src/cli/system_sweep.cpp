#include "cli/system_sweep.h"

#include <algorithm>

#include "cli/system_command.h"

namespace cli {

namespace {

void Widen(compute::ViewRange& all, const compute::ViewRange& one) {
  all.x_min = std::min(all.x_min, one.x_min);
  all.x_max = std::max(all.x_max, one.x_max);
  all.y_min = std::min(all.y_min, one.y_min);
  all.y_max = std::max(all.y_max, one.y_max);
}

}  // namespace

compute::SystemResult SolveSystemSweep(const model::OdeProblem& problem,
                                       const Sweep& sweep,
                                       compute::SystemOptions options,
                                       RunExtras& extras,
                                       messages::Language language) {
  std::vector<model::OdeProblem> problems(static_cast<std::size_t>(sweep.count),
                                          problem);
  for (int i = 0; i < sweep.count; ++i) {
    extras.data.parameter_values.push_back(
        SetParameterValue(problems[static_cast<std::size_t>(i)].parameters,
                          sweep.name, sweep.Value(i)));
  }
  // The range pass: each trajectory alone, in the view fitted to it. A
  // view typed with --view stands as it is.
  if (!options.view) {
    std::optional<compute::ViewRange> all;
    for (const model::OdeProblem& one : problems) {
      compute::SystemResult run = SolveSystemFromCommandLine(one, {}, language);
      if (!run.ok()) {
        return run;
      }
      const compute::ViewRange& view = run.solved()->view;
      if (all) {
        Widen(*all, view);
      } else {
        all = view;
      }
    }
    options.view = all;
  }
  const std::vector<model::Point> starts = std::move(options.starts);
  std::vector<compute::Trajectory> trajectories;
  std::optional<compute::SystemResult> picture;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    compute::SystemOptions these;
    if (i == 0) {
      these = options;  // the first value's layers and added trajectories
      these.starts = starts;
    } else {
      these.view = options.view;
    }
    compute::SystemResult run =
        SolveSystemFromCommandLine(problems[i], these, language);
    if (!run.ok()) {
      return run;
    }
    trajectories.push_back(run.solved()->trajectories.front());
    if (i == 0) {
      picture = std::move(run);
    }
  }
  compute::SystemSolved& solved = *picture->solved();
  trajectories.insert(trajectories.end(), solved.trajectories.begin() + 1,
                      solved.trajectories.end());
  solved.trajectories = std::move(trajectories);
  extras.data.parameter_name = sweep.name;
  AddSweepColoursAndLegend(solved.trajectories.size(), extras, language);
  return std::move(*picture);
}

}  // namespace cli
