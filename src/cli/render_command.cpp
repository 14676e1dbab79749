#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/output_batch.h"
#include "cli/picture_files.h"
#include "cli/picture_options.h"
#include "cli/progress_line.h"
#include "compute/isoclines.h"
#include "draw/assemble_layers.h"
#include "files/file_io.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "formula/compile_formula.h"
#include "messages/text.h"
#include "model/axis_scale_from_plot.h"

namespace cli {

using messages::MessageId;
using messages::Text;

namespace {

// The layer options render takes: a stored picture keeps its own view.
std::vector<OptionSpec> RenderOptions() {
  std::vector<OptionSpec> specs = kPictureFileOptions;
  for (const OptionSpec& option : kLayerOptions) {
    if (std::string_view(option.long_name) != "view") {
      specs.push_back(option);
    }
  }
  specs.push_back(kThemeOption);
  return specs;
}

// The added solutions through `starts` under `scale`, with the command
// line's progress line; Ctrl-C cancels them (nothing then).
std::optional<std::vector<compute::Trajectory>> SolveStarts(
    const formula::CodeField& code,
    const model::AxisScale& scale,
    const std::vector<compute::Point>& starts,
    messages::Language language) {
  if (starts.empty()) {
    return std::vector<compute::Trajectory>();
  }
  return WithProgressLine(
      [&](compute::ProgressCallback progress) {
        return compute::SolveThrough(code, files::StoredPictureAccuracy(),
                                     scale, starts, progress);
      },
      std::optional<std::vector<compute::Trajectory>>(), language);
}

// Writes the picture files of `plot`, with the layers of `picture` when it
// asks for any: then the axes are read back from the picture's labels and
// the field and solutions come from its formula.
int WritePictures(const CommandOptions& options,
                  const model::PlotData& plot,
                  const std::string& formula,
                  const std::string& path,
                  std::ostream& out,
                  std::ostream& err,
                  messages::Language language) {
  const PictureOptions& picture = options.picture;
  OutputBatch batch;
  std::vector<std::pair<std::string, std::string>>& files = batch.files();
  std::optional<files::FileError> error;
  if (!picture.HasLayers()) {
    error = AddPictureFiles(options.outputs, plot, formula, model::AxisScale{},
                            {}, picture.theme, files, language);
  } else {
    const std::optional<model::AxisScale> scale = model::ScaleFromPlot(plot);
    if (!scale) {
      err << "dglplot: "
          << messages::Format(MessageId::CliPictureAxesUnreadable, language,
                              {{"file", path}})
          << '\n';
      return kExitDataError;
    }
    const formula::CompileResult compiled = formula::CompileFormula(formula);
    if (compiled.error) {
      return ReportCompileError(err, formula, *compiled.error, language);
    }
    const std::optional<std::vector<compute::Trajectory>> added =
        SolveStarts(compiled.code, *scale, picture.starts, language);
    if (!added) {
      return kExitInterrupted;
    }
    std::optional<std::vector<model::Point>> curve;
    if (picture.layers.lines) {
      curve = draw::StoredCurveValues(plot, *scale);
    }
    draw::PictureLayers layers = draw::AssembleLayers(
        picture.layers, &compiled.code, std::move(curve), *added);
    if (picture.layers.isoclines) {
      layers.isoclines =
          compute::Isoclines(compiled.code, compute::AxesView(*scale));
    }
    error = AddPictureFiles(options.outputs, plot, formula, *scale, layers,
                            picture.theme, files, language);
  }
  if (error) {
    PrintFileError(err, *error, language);
    return kExitCantCreate;
  }
  return batch.Commit(out, err, language);
}

// The picture output that names the plot file being read (it would replace
// what it draws), if any.
std::optional<std::string> OutputOverInput(const OutputFiles& outputs,
                                           const std::string& input) {
  for (const std::optional<std::string>* target :
       {&outputs.png, &outputs.svg, &outputs.pdf}) {
    if (!*target || **target == "-") {
      continue;
    }
    std::error_code no_file;
    const bool same = std::filesystem::path(**target).lexically_normal() ==
                          std::filesystem::path(input).lexically_normal() ||
                      std::filesystem::equivalent(**target, input, no_file);
    if (same) {
      return **target;
    }
  }
  return std::nullopt;
}

}  // namespace

int RunRender(const std::vector<std::string>& args,
              std::ostream& out,
              std::ostream& err,
              messages::Language language) {
  std::optional<ParsedArgs> parsed =
      ParseArgs(args, RenderOptions(), err, language);
  if (!parsed) {
    return kExitUsage;
  }
  if (parsed->operands.size() != 1) {
    return UsageError(err,
                      parsed->operands.empty()
                          ? Text(MessageId::CliRenderNeedsFile, language)
                          : Text(MessageId::CliRenderOneFile, language),
                      language);
  }
  if (!ReadOutputFiles(*parsed).WantsPicture()) {
    return UsageError(err, Text(MessageId::CliRenderNeedsPicture, language),
                      language);
  }
  std::optional<CommandOptions> options =
      ReadCommandOptions(*parsed, err, language);
  if (!options) {
    return kExitUsage;
  }
  const std::string& path = options->operands.front();
  if (std::optional<std::string> over =
          OutputOverInput(options->outputs, path)) {
    err << "dglplot: "
        << messages::Format(MessageId::CliOutputIsInput, language,
                            {{"file", *over}})
        << '\n';
    return kExitUsage;
  }
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  if (auto error = files::ReadPlotFile(path, formula, *plot,
                                       files::ReadableFiles::PlainOrPipe)) {
    PrintFileError(err, *error, language);
    return kExitNoInput;
  }
  return WritePictures(*options, *plot, formula, path, out, err, language);
}

}  // namespace cli
