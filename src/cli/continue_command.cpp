#include "cli/continue_command.h"

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/data_files.h"
#include "cli/diagram_files.h"
#include "cli/ode_options.h"
#include "cli/parameter_options.h"
#include "cli/picture_files.h"
#include "cli/picture_options.h"
#include "cli/progress_line.h"
#include "cli/run_outputs.h"
#include "cli/run_report.h"
#include "cli/system_command.h"
#include "draw/diagram_picture.h"
#include "formula/parameters.h"
#include "messages/parameter_texts.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "real/conversion.h"
#include "real/number_text.h"
#include "real/real6.h"

namespace cli {

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

std::vector<OptionSpec> ContinueOptions() {
  std::vector<OptionSpec> options = kProblemOptions;
  options.push_back({nullptr, "vary"});
  options.push_back({nullptr, "csv"});
  options.push_back({nullptr, "json"});
  options.insert(options.end(), kPictureFileOptions.begin(),
                 kPictureFileOptions.end());
  options.push_back(kThemeOption);
  options.insert(options.end(), kSystemOptions.begin(), kSystemOptions.end());
  options.insert(options.end(), kOdeOptions.begin(), kOdeOptions.end());
  return options;
}

int VaryError(std::ostream& err, std::string_view line) {
  err << "dglplot: " << line << '\n';
  return kExitUsage;
}

// NUMBER of --vary checked as the input dialog reads it, as the nearest
// double of its text.
std::optional<double> VaryNumber(std::string_view text) {
  real::ConvStatus status;
  real::Real6 number;
  real::StrToReal(text, number, status);
  if (!status.conv_ok) {
    return std::nullopt;
  }
  return model::Binary64(number, real::NearestDouble(text));
}

// The parameter --vary names, at FROM, among the typed parameters (in place
// of a --param of the same name).
void SetVaried(const Vary& vary, model::Parameters& parameters) {
  const model::Parameter at{vary.name, real::StoreReal6(vary.from), vary.from};
  if (auto index = formula::FindParameter(parameters, vary.name)) {
    parameters[static_cast<std::size_t>(*index)] = at;
  } else {
    parameters.push_back(at);
  }
}

// The variable --plot puts up: "NAME,VARIABLE" or "VARIABLE" (the first
// variable without --plot).
std::optional<int> PlotVariable(const OdeValues& values,
                                const model::OdeProblem& problem,
                                const Vary& vary,
                                std::ostream& err,
                                messages::Language language) {
  if (!values.plot) {
    return 0;
  }
  const std::string& text = *values.plot;
  std::string variable = text;
  if (const std::size_t comma = text.find(','); comma != std::string::npos) {
    std::string_view name = std::string_view(text).substr(0, comma);
    if (!formula::FindParameter({{vary.name, {}}}, name)) {
      variable.clear();
    } else {
      variable = text.substr(comma + 1);
    }
  }
  if (std::optional<int> index = problem.IndexOf(variable)) {
    return index;
  }
  err << "dglplot: "
      << Format(MessageId::CliContinuePlot, language,
                {{"found", text}, {"name", vary.name}})
      << '\n';
  return std::nullopt;
}

// The diagram's outputs: its picture, CSV and JSON.
RunOutputs DiagramOutputs(const ShownDiagram& shown) {
  RunOutputs made;
  made.picture = [&](draw::Canvas& canvas, const draw::BandTexts& words) {
    const draw::BandTexts band{"", words.continue_hint};
    draw::DrawDiagramPicture(shown.diagram, shown.variable, shown.equation,
                             band, canvas);
  };
  made.csv = [&] { return DiagramCsv(shown.diagram); };
  made.json = [&] { return DiagramJson(shown.diagram); };
  return made;
}

}  // namespace

std::optional<Vary> ReadVaryOption(const std::optional<std::string>& typed,
                                   std::ostream& err,
                                   messages::Language language) {
  if (!typed) {
    VaryError(err, Text(MessageId::CliVaryMissing, language));
    return std::nullopt;
  }
  const std::string& text = *typed;
  const std::size_t equals = text.find('=');
  const std::size_t colon =
      equals == std::string::npos ? equals : text.find(':', equals);
  if (colon == std::string::npos || text.find(':', colon + 1) != text.npos) {
    VaryError(err,
              Format(MessageId::CliVarySyntax, language, {{"found", text}}));
    return std::nullopt;
  }
  // The name by the rules of a parameter list (the numbers come below).
  model::Parameters checked;
  if (auto error = formula::AddParameter(checked, text.substr(0, equals) + "=0",
                                         1, formula::ParameterNames::System)) {
    error->entry = text;
    VaryError(err, "--vary: " + messages::ParameterErrorText(*error, language));
    return std::nullopt;
  }
  Vary vary{checked.front().name, text, 0.0, 0.0};
  const std::string from_text = text.substr(equals + 1, colon - equals - 1);
  const std::string to_text = text.substr(colon + 1);
  for (auto [number_text, number] :
       {std::pair{&from_text, &vary.from}, std::pair{&to_text, &vary.to}}) {
    const std::optional<double> value = VaryNumber(*number_text);
    if (!value) {
      VaryError(err, Format(MessageId::CliVaryNotNumber, language,
                            {{"found", text}, {"value", *number_text}}));
      return std::nullopt;
    }
    *number = *value;
  }
  if (vary.from == vary.to) {
    VaryError(
        err, Format(MessageId::CliVaryEmptyRange, language, {{"found", text}}));
    return std::nullopt;
  }
  return vary;
}

compute::ContinuationResult ContinueFromCommandLine(
    const model::OdeProblem& problem,
    compute::ContinuationOptions options,
    messages::Language language) {
  return WithProgressLine(problem, std::move(options), compute::Continue,
                          language);
}

int RunContinue(const std::vector<std::string>& args,
                std::ostream& out,
                std::ostream& err,
                const DiagramViewer& viewer,
                messages::Language language) {
  std::optional<ParsedArgs> parsed =
      ParseOptionsOnly(args, ContinueOptions(), err, language);
  if (!parsed) {
    return kExitUsage;
  }
  std::optional<CommandOptions> options =
      ReadCommandOptions(*parsed, err, language);
  if (!options) {
    return kExitUsage;
  }
  if (options->outputs.csv == "-" && options->outputs.json == "-") {
    err << "dglplot: " << Text(MessageId::CliOneStreamOutput, language) << '\n';
    return kExitUsage;
  }
  const std::optional<Vary> vary = ReadVaryOption(options->vary, err, language);
  if (!vary) {
    return kExitUsage;
  }
  ProblemValues values = options->problem;
  SetVaried(*vary, values.parameters);
  model::OdeProblem problem;
  if (auto exit = ReadSystemProblem(*options, values, problem, err, language)) {
    return *exit;
  }
  const std::optional<int> variable =
      PlotVariable(options->ode, problem, *vary, err, language);
  if (!variable) {
    return kExitUsage;
  }
  compute::ContinuationOptions computation;
  computation.parameter = vary->name;
  computation.from = vary->from;
  computation.to = vary->to;
  const compute::ContinuationResult run =
      ContinueFromCommandLine(problem, computation, language);
  if (auto exit = ReportFailedRun(run, problem, err, language)) {
    return *exit;
  }
  const compute::Diagram& diagram = *run.diagram();
  if (diagram.branches.empty()) {
    err << "dglplot: "
        << Format(MessageId::CliNoEquilibrium, language,
                  {{"name", vary->name},
                   {"from", ShortestNumber(vary->from)},
                   {"to", ShortestNumber(vary->to)}})
        << '\n';
  }
  const ShownDiagram shown{
      problem, diagram, *variable,
      messages::SystemBandEquation(problem.variables, problem.formulas,
                                   std::nullopt, language)};
  const OutputFiles& outputs = options->outputs;
  if (outputs.WantsPicture() || outputs.csv || outputs.json) {
    return WriteRunOutputs(outputs, options->picture.theme,
                           DiagramOutputs(shown), out, err, language);
  }
  if (!viewer) {
    err << "dglplot: " << Text(MessageId::NoGraphicsDriver, language) << '\n';
    return kExitUnavailable;
  }
  if (std::optional<std::string> failure = viewer(shown)) {
    err << "dglplot: " << *failure << '\n';
    return kExitUnavailable;
  }
  return kExitOk;
}

}  // namespace cli
