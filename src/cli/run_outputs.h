#pragma once

// What a command's run writes (solve of either kind of problem, continue):
// each output made only when it is asked for, all files together or none.

#include <functional>
#include <ostream>
#include <string>

#include "cli/command_options.h"
#include "cli/data_files.h"
#include "cli/picture_files.h"
#include "draw/theme.h"
#include "messages/language.h"

namespace cli {

/// The bytes of each output a solved run can write; an empty function (the
/// plot file of a system) writes nothing.
struct RunOutputs {
  std::function<std::string()> plot_file;
  /// The picture of --png, --svg and --pdf.
  PictureDrawing picture;
  std::function<std::string()> csv;
  std::function<std::string()> json;
  std::function<std::string()> steps;
  std::function<std::string()> events;
};

/// Sets the data files every problem writes the same way: the CSV of the
/// trajectories (with the extras' columns), the steps and the events, in
/// the columns `names` gives. They read `run` and `extras`, which must
/// outlive `made`.
void AddDataOutputs(const compute::Solved& run,
                    DataNames names,
                    const CurveExtras& extras,
                    RunOutputs& made);

/// Writes every output `outputs` asks for with the bytes of `made` (pictures
/// coloured by `theme`): all files together (none is changed when one
/// cannot be written), then the one output on standard output to `out`.
/// Returns kExitOk, or kExitCantCreate with the reason on `err` in
/// `language` (the pictures' band speaks it too).
int WriteRunOutputs(const OutputFiles& outputs,
                    draw::Theme theme,
                    const RunOutputs& made,
                    std::ostream& out,
                    std::ostream& err,
                    messages::Language language);

}  // namespace cli
