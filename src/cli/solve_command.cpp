// dglplot solve: computes the problem as "Bild" in the input dialog does
// and writes the plot file, pictures and data files the options ask for.
#include <memory>
#include <span>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/data_files.h"
#include "cli/event_options.h"
#include "cli/parameter_runs.h"
#include "cli/parameter_sweep.h"
#include "cli/picture_files.h"
#include "cli/picture_options.h"
#include "cli/run_outputs.h"
#include "cli/solve_run.h"
#include "cli/system_command.h"
#include "compute/isoclines.h"
#include "compute/solve.h"
#include "draw/assemble_layers.h"
#include "files/file_io.h"
#include "files/plot_file.h"
#include "messages/text.h"
#include "real/real6.h"

namespace cli {

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

std::vector<OptionSpec> SolveOptions() {
  std::vector<OptionSpec> options = kProblemOptions;
  options.push_back({"-o", "output"});
  options.push_back({nullptr, "csv"});
  options.push_back({nullptr, "json"});
  options.push_back({nullptr, "steps"});
  options.insert(options.end(), kPictureFileOptions.begin(),
                 kPictureFileOptions.end());
  options.insert(options.end(), kLayerOptions.begin(), kLayerOptions.end());
  options.push_back(kThemeOption);
  options.insert(options.end(), kSystemOptions.begin(), kSystemOptions.end());
  options.insert(options.end(), kOdeOptions.begin(), kOdeOptions.end());
  options.insert(options.end(), kSweepOptions.begin(), kSweepOptions.end());
  options.insert(options.end(), kEventOptions.begin(), kEventOptions.end());
  return options;
}

// The layers over the picture just computed: the problem's curve as values
// for lines or another view, then the added solutions; a sweep draws all
// its curves as added ones in their colours, with their legend; the
// events' marks or the section's points.
draw::PictureLayers RunLayers(const PictureOptions& picture,
                              const compute::Solved& run,
                              const RunExtras& extras) {
  std::optional<std::vector<model::Point>> curve;
  if (extras.sweep) {
    curve.emplace();  // the sweep's curves are all drawn as added ones
  } else if (!run.trajectories.empty() &&
             (picture.layers.lines || picture.view)) {
    curve = run.trajectories.front().PlanePoints();
  }
  const std::span<const compute::Trajectory> added =
      run.trajectories.empty() ? std::span<const compute::Trajectory>()
      : extras.sweep           ? std::span(run.trajectories)
                               : std::span(run.trajectories).subspan(1);
  draw::PictureLayers layers =
      draw::AssembleLayers(picture.layers, &run.code, std::move(curve), added);
  layers.added_colours = extras.colours;
  layers.legend = extras.legend;
  layers.known_solution = extras.known_solution;
  layers.isoclines = extras.data.isoclines;
  draw::AddEventLayers(run.compiled_events, AllEvents(run), layers);
  return layers;
}

// The steps of solve for the single equation (see SolveRun).
struct ScalarSolve {
  using Problem = model::Problem;

  static std::optional<int> Read(const CommandOptions& options,
                                 model::Problem& problem,
                                 std::ostream& err,
                                 messages::Language language) {
    return ReadProblem(options.problem, problem, err, language);
  }
  static std::optional<int> ReadComputation(const CommandOptions& options,
                                            const model::Problem& problem,
                                            compute::SolveOptions& computation,
                                            std::ostream& err,
                                            messages::Language language) {
    computation.record_curve_values =
        options.outputs.csv || options.outputs.json ||
        options.picture.layers.lines || options.exact.has_value();
    return ReadEvents(options.events, compute::EventNamesOf(problem),
                      computation.events, err, language);
  }
  // The known solution of --exact and the isoclines.
  static std::optional<int> AddExtras(const CommandOptions& options,
                                      const model::Problem& problem,
                                      const compute::Solved& run,
                                      RunExtras& extras,
                                      std::ostream& err,
                                      messages::Language language) {
    if (options.exact) {
      if (auto exit = AddKnownSolution(*options.exact, problem, options.sweep,
                                       run, extras, err, language)) {
        return exit;
      }
    }
    if (options.picture.layers.isoclines) {
      extras.data.isoclines =
          compute::Isoclines(run.code, compute::AxesView(run.scale));
    }
    return std::nullopt;
  }
  // The plot file, the picture with the layers `options` asks for, the
  // curves and steps.
  static RunOutputs Outputs(const CommandOptions& options,
                            const model::Problem& problem,
                            const compute::Solved& run,
                            const RunExtras& extras,
                            messages::Language language) {
    RunOutputs made;
    made.plot_file = [&] {
      return files::PlotFileText(problem.formula, *run.plot);
    };
    made.picture = [&, layers = RunLayers(options.picture, run, extras)](
                       draw::Canvas& canvas, const draw::BandTexts& band) {
      draw::DrawLayeredPlot(*run.plot, problem.formula, band, run.scale, layers,
                            canvas);
    };
    made.json = [&, language] {
      return ResultJson(problem, run, language, extras.data);
    };
    AddDataOutputs(run, DataNames::Scalar(), extras.data, made);
    return made;
  }
  // The single equation reports nothing after its outputs.
  static void Report(const model::Problem&,
                     const compute::Solved&,
                     std::ostream&,
                     messages::Language) {}
};

}  // namespace

std::optional<int> ComputeScalar(const CommandOptions& options,
                                 model::Problem& problem,
                                 std::optional<compute::Result>& run,
                                 RunExtras& extras,
                                 std::ostream& err,
                                 messages::Language language) {
  return ComputeRun<ScalarSolve>(options, problem, run, extras, err, language);
}

int RunSolve(const std::vector<std::string>& args,
             std::ostream& out,
             std::ostream& err,
             messages::Language language) {
  std::optional<ParsedArgs> parsed =
      ParseOptionsOnly(args, SolveOptions(), err, language);
  if (!parsed) {
    return kExitUsage;
  }
  std::optional<CommandOptions> options =
      ReadCommandOptions(*parsed, err, language, {.one_kind = true});
  if (!options) {
    return kExitUsage;
  }
  const ProblemKind kind = options->kind;
  // Without any output option, the single equation's plot file goes to
  // standard output, a system's trajectories as CSV. At most one output may
  // go there.
  OutputFiles& outputs = options->outputs;
  if (!outputs.WantsAny()) {
    (kind == ProblemKind::Scalar ? outputs.plot_file : outputs.csv) = "-";
  }
  if (outputs.ToStandardOutput() > 1) {
    err << "dglplot: " << Text(MessageId::CliOneStreamOutput, language) << '\n';
    return kExitUsage;
  }
  if (options->sweep) {
    // The swept name is a parameter of the problem, first at its FROM.
    options->problem.parameters.push_back(
        {options->sweep->name, real::StoreReal6(options->sweep->from)});
  }
  return kind == ProblemKind::Scalar
             ? SolveRun<ScalarSolve>(*options, out, err, language)
             : SolveRun<SystemSolve>(*options, out, err, language);
}

}  // namespace cli
