// dglplot solve --dx … --dy …: computes a system and writes its pictures
// and numbers with the scalar solve's rules (all files or none, at most one
// output on standard output).
#include "cli/system_command.h"

#include <array>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <tuple>

#include "charset/cp437.h"
#include "cli/command_line.h"
#include "cli/event_options.h"
#include "cli/ode_options.h"
#include "cli/parameter_options.h"
#include "cli/parameter_sweep.h"
#include "cli/picture_files.h"
#include "cli/solve_run.h"
#include "cli/system_data_files.h"
#include "cli/typed_values.h"
#include "draw/draw_phase.h"
#include "files/file_io.h"
#include "files/system_file.h"
#include "formula/parameters.h"
#include "messages/dynamics_texts.h"
#include "messages/parameter_texts.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "real/number_text.h"
#include "real/real6.h"

namespace cli {

const std::vector<OptionSpec> kSystemOptions = {
    {nullptr, "dx"},
    {nullptr, "dy"},
    {nullptr, "t0"},
    {nullptr, "t1"},
    {nullptr, "x0"},
    {nullptr, "problem"},
    {nullptr, "nullclines", OptionKind::Flag},
    {nullptr, "equilibria", OptionKind::Flag},
    {nullptr, "separatrices", OptionKind::Flag},
    {nullptr, "time", OptionKind::Flag},
    {nullptr, "lyapunov", OptionKind::Flag},
    {nullptr, "cycle", OptionKind::Flag},
};

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

// The options only a single equation dy/dx = f(x, y) takes, as typed.
constexpr std::array<std::pair<const char*, const char*>, 6> kScalarOnly = {{
    {"formula", "-f"},
    {"xmin", "--xmin"},
    {"xmax", "--xmax"},
    {"output", "-o"},
    {"exact", "--exact"},
    {"isoclines", "--isoclines"},
}};

// The first option of `parsed` that makes a system (kSystemOptions, --ode,
// --init), or nothing.
const OptionSpec* SystemOptionIn(const ParsedArgs& parsed) {
  for (const OptionSpec& option : kSystemOptions) {
    if (parsed.options.contains(option.long_name)) {
      return &option;
    }
  }
  for (const OptionSpec& option : kOdeOptions) {
    const std::string_view name = option.long_name;
    if ((name == "ode" || name == "init" || name == "def") &&
        (parsed.options.contains(option.long_name) ||
         parsed.lists.contains(option.long_name))) {
      return &option;
    }
  }
  return nullptr;
}

// The single equation y' = f(x, y) of -f, --xmin, --xmax, --y0, -e (over
// QKR.PAR) as the engine's system x' = 1, y' = f from x_min to x_max, so
// that t runs with x.
std::optional<int> ReadScalarAsSystem(const ProblemValues& values,
                                      model::OdeProblem& problem,
                                      std::ostream& err,
                                      messages::Language language) {
  model::Problem scalar;
  if (auto exit = ReadProblem(values, scalar, err, language)) {
    return exit;
  }
  problem = model::OdeProblem{};
  problem.variables = {"x", "y"};
  problem.formulas = {"1", scalar.formula};
  problem.t0 = real::DecimalDouble(scalar.x_min);
  problem.t1 = real::DecimalDouble(scalar.x_max);
  problem.start = {problem.t0, real::DecimalDouble(scalar.y_start)};
  problem.rtol = problem.atol = real::DecimalDouble(scalar.accuracy);
  problem.parameters = scalar.parameters;
  return std::nullopt;
}

}  // namespace

bool GivesASystem(const ParsedArgs& parsed) {
  return SystemOptionIn(parsed) != nullptr;
}

std::optional<ProblemKind> KindOfProblem(const ParsedArgs& parsed,
                                         std::ostream& err,
                                         messages::Language language) {
  const OptionSpec* system = SystemOptionIn(parsed);
  const OptionSpec* engine = nullptr;
  for (const OptionSpec& option : kOdeOptions) {
    if (engine == nullptr && parsed.options.contains(option.long_name)) {
      engine = &option;
    }
  }
  if (system == nullptr && engine == nullptr) {
    return ProblemKind::Scalar;
  }
  // A single equation with an option of the engine is computed by it; the
  // plot file, the exact solution, the isoclines and a sweep belong to its
  // own computation.
  const bool by_engine = system == nullptr;
  if (by_engine) {
    system = engine;
  }
  for (const auto& [name, typed] : kScalarOnly) {
    if (by_engine && (std::string_view(name) == "formula" ||
                      std::string_view(name) == "xmin" ||
                      std::string_view(name) == "xmax")) {
      continue;
    }
    if (parsed.options.contains(name)) {
      err << "dglplot: "
          << Format(MessageId::CliSystemMixed, language,
                    {{"system", std::string("--") + system->long_name},
                     {"scalar", typed}})
          << '\n';
      return std::nullopt;
    }
  }
  if (by_engine && parsed.options.contains("sweep")) {
    err << "dglplot: "
        << Format(MessageId::CliSystemMixed, language,
                  {{"system", std::string("--") + system->long_name},
                   {"scalar", "--sweep"}})
        << '\n';
    return std::nullopt;
  }
  // The time picture colours x and y, not the curves of a family.
  if (parsed.options.contains("sweep") && parsed.options.contains("time")) {
    err << "dglplot: " << Text(MessageId::CliSweepTime, language) << '\n';
    return std::nullopt;
  }
  return by_engine ? ProblemKind::ScalarByEngine : ProblemKind::System;
}

namespace {

// The system of --problem FILE (over the built-in pendulum) with --dx,
// --dy, --t0, --t1, --x0, --y0 and -e typed over it, checked as the system
// dialog checks it: --dx and --x0 set the first equation and its start,
// --dy and --y0 the second.
std::optional<int> ReadPlaneSystem(const SystemValues& system,
                                   const ProblemValues& values,
                                   model::SystemProblem& problem,
                                   std::ostream& err,
                                   messages::Language language) {
  model::SetSystemDefaults(problem);
  if (const std::optional<std::string>& path = system.problem_file) {
    // The file's system, with the values typed beside it over it.
    if (auto error = files::ReadSystemFile(*path, problem,
                                           files::ReadableFiles::PlainOrPipe)) {
      PrintFileError(err, *error, language);
      return kExitNoInput;
    }
  }
  const struct {
    const char* formula_option;
    const std::optional<std::string>& formula;
    const char* start_option;
    const std::optional<std::string>& typed_start;
    const char* start_name;  // as the system's fields are named
  } equations[] = {
      {"dx", system.dx, "x0", system.x0, "x(t_min)"},
      {"dy", system.dy, "y0", values.y_start, "y(t_min)"},
  };
  for (std::size_t i = 0; i < std::size(equations); ++i) {
    const auto& equation = equations[i];
    const std::optional<std::string>& formula = equation.formula;
    if (!formula && !equation.typed_start) {
      continue;
    }
    if (i >= problem.variables.size()) {
      return UsageError(
          err,
          Format(MessageId::CliSystemOneEquation, language,
                 {{"option",
                   std::string("--") + (formula ? equation.formula_option
                                                : equation.start_option)}}),
          language);
    }
    if (auto exit = ReadFormula(formula, problem.formulas[i], err, language)) {
      return exit;
    }
    // The typed numbers reach the engine as their nearest binary64.
    problem.typed.start.resize(problem.variables.size());
    if (auto exit = ReadNumber(equation.typed_start, equation.start_name,
                               problem.start[i], err, language,
                               &problem.typed.start[i])) {
      return exit;
    }
  }
  // As the system's fields are named.
  return ReadNumbers(
      {{system.t0, "t_min", problem.t_min, &problem.typed.t_min},
       {system.t1, "t_max", problem.t_max, &problem.typed.t_max},
       {values.accuracy, "e", problem.accuracy, &problem.typed.accuracy}},
      err, language);
}

// The t range of --t0 and --t1 for equations typed with --ode (0 to 20
// when not given).
std::optional<int> ReadTimeRange(const SystemValues& system,
                                 model::OdeProblem& problem,
                                 std::ostream& err,
                                 messages::Language language) {
  problem.t0 = 0.0;
  problem.t1 = 20.0;
  for (auto [name, typed, value] :
       {std::tuple{"t0", &system.t0, &problem.t0},
        std::tuple{"t1", &system.t1, &problem.t1}}) {
    if (*typed) {
      // Checked as the dialog checks its fields, computed as typed.
      real::Real6 number;
      model::TypedDouble binary64;
      if (auto exit =
              ReadNumber(*typed, name, number, err, language, &binary64)) {
        return exit;
      }
      *value = model::Binary64(number, binary64);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadSystemProblem(const CommandOptions& options,
                                     const ProblemValues& values,
                                     model::OdeProblem& problem,
                                     std::ostream& err,
                                     messages::Language language) {
  if (!options.system.given) {
    if (auto exit = ReadScalarAsSystem(values, problem, err, language)) {
      return exit;
    }
  } else if (!options.ode.equations.empty()) {
    problem = model::OdeProblem{};
    if (auto exit = ReadOdeEquations(options.ode, problem, err, language)) {
      return exit;
    }
    if (auto exit = ReadTimeRange(options.system, problem, err, language)) {
      return exit;
    }
  } else {
    model::SystemProblem plane;
    if (auto exit =
            ReadPlaneSystem(options.system, values, plane, err, language)) {
      return exit;
    }
    problem = model::OdeProblemOf(plane);
  }
  if (!(problem.t0 < problem.t1)) {
    return InputError(err,
                      Format(MessageId::CliSystemNotLess, language,
                             {{"t_min", ShortestNumber(problem.t0)},
                              {"t_max", ShortestNumber(problem.t1)}}),
                      language);
  }
  // -e of a system typed with --ode sets both tolerances; a plane system
  // took it as its accuracy already.
  const std::optional<std::string> accuracy =
      options.ode.equations.empty() ? std::nullopt : values.accuracy;
  if (auto exit =
          ReadMethodOptions(options.ode, accuracy, problem, err, language)) {
    return exit;
  }
  if (!(problem.rtol > 0.0 && problem.atol > 0.0)) {
    return InputError(err,
                      Format(MessageId::CliAccuracyNotPositive, language,
                             {{"e", ShortestNumber(problem.atol)}}),
                      language);
  }
  if (auto exit = SetTypedParameters(values.parameters, problem.parameters, err,
                                     language)) {
    return exit;
  }
  if (!options.system.given) {
    // The single equation's numbers all as its fields hold them, its
    // parameters too.
    for (model::Parameter& parameter : problem.parameters) {
      parameter.Set(parameter.value);
    }
  }
  if (auto exit = ReadDefinitions(options.ode, problem, err, language)) {
    return exit;
  }
  return CheckParametersUsed(problem, values.parameters, err, language);
}

void DrawSystemPicture(const CommandOptions& options,
                       const model::OdeProblem& problem,
                       const compute::Solved& run,
                       const RunExtras& extras,
                       const draw::BandTexts& words,
                       draw::Canvas& canvas,
                       messages::Language language) {
  draw::PhaseLayers layers;
  layers.trajectory_colours = extras.colours;
  layers.legend = extras.legend;
  layers.field = options.picture.layers.field;
  layers.lines = options.picture.layers.lines;
  layers.nullclines = options.system.nullclines;
  layers.equilibria = options.system.equilibria;
  layers.separatrices = options.system.separatrices;
  layers.field_t = problem.t0;
  layers.section = options.events.WantsSection();
  layers.view3 = View3Of(options.ode).value_or(model::View3{});
  const bool time = options.system.time;
  std::optional<long double> field_t;
  if (layers.field && run.uses_t && !time) {
    field_t = layers.field_t;
  }
  const std::string equation = messages::SystemBandEquation(
      problem.variables, problem.formulas, field_t, language);
  // The band's equation is the system's: no "dy/dx = " before it.
  const draw::BandTexts band{"", words.continue_hint};
  if (time) {
    draw::DrawTimePicture(run, equation, band, layers.lines, canvas);
  } else {
    draw::DrawPhasePicture(run, equation, band, layers, canvas);
  }
}

std::optional<int> SystemSolve::Read(const CommandOptions& options,
                                     model::OdeProblem& problem,
                                     std::ostream& err,
                                     messages::Language language) {
  return ReadSystemProblem(options, options.problem, problem, err, language);
}

std::optional<int> SystemSolve::ReadComputation(
    const CommandOptions& options,
    const model::OdeProblem& problem,
    compute::SolveOptions& computation,
    std::ostream& err,
    messages::Language language) {
  if (auto exit =
          ReadPlotOptions(options.ode, problem, computation, err, language)) {
    return exit;
  }
  for (const std::string& text : options.picture.named_starts) {
    std::optional<std::vector<double>> state =
        StateOfStart(text, problem, err, language);
    if (!state) {
      return kExitUsage;
    }
    computation.full_starts.push_back(std::move(*state));
  }
  computation.nullclines = options.system.nullclines;
  computation.equilibria = options.system.equilibria;
  computation.separatrices = options.system.separatrices;
  computation.lyapunov = options.system.lyapunov;
  computation.cycles = options.system.cycle;
  return ReadEvents(options.events, problem, computation.events, err, language);
}

std::optional<int> SystemSolve::AddExtras(const CommandOptions&,
                                          const model::OdeProblem&,
                                          const compute::Solved&,
                                          RunExtras&,
                                          std::ostream&,
                                          messages::Language) {
  return std::nullopt;
}

RunOutputs SystemSolve::Outputs(const CommandOptions& options,
                                const model::OdeProblem& problem,
                                const compute::Solved& run,
                                const RunExtras& extras,
                                messages::Language language) {
  RunOutputs made;
  made.picture = [&, language](draw::Canvas& canvas,
                               const draw::BandTexts& words) {
    DrawSystemPicture(options, problem, run, extras, words, canvas, language);
  };
  made.json = [&, language] {
    return ResultJson(problem, run, language, extras.data);
  };
  AddDataOutputs(run, DataNames::System(problem), extras.data, made);
  return made;
}

void SystemSolve::Report(const model::OdeProblem& problem,
                         const compute::Solved& run,
                         std::ostream& report,
                         messages::Language language) {
  if (run.lyapunov) {
    report << messages::LyapunovReportLine(*run.lyapunov, language) << '\n';
  }
  if (!run.cycles) {
    return;
  }
  if (run.cycles->empty()) {
    report << Text(MessageId::CycleNone, language) << '\n';
  }
  std::vector<std::string> names;
  for (const std::string& name : problem.variables) {
    names.push_back(charset::Cp437ToUtf8(name));
  }
  for (const compute::ShownCycle& shown : *run.cycles) {
    const compute::Cycle& cycle = shown.cycle;
    report << messages::CycleReportLine(cycle.period, cycle.stable, names,
                                        cycle.state, cycle.multipliers,
                                        language)
           << '\n';
  }
}

std::optional<int> ComputeSystem(const CommandOptions& options,
                                 model::OdeProblem& problem,
                                 std::optional<compute::Result>& run,
                                 RunExtras& extras,
                                 std::ostream& err,
                                 messages::Language language) {
  return ComputeRun<SystemSolve>(options, problem, run, extras, err, language);
}

}  // namespace cli
