#pragma once

#include <functional>
#include <memory>
#include <string>

#include "files/parameter_file.h"
#include "files/system_file.h"
#include "messages/language.h"
#include "model/parameter.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "model/system_problem.h"
#include "ui/picture_display.h"

namespace ui {

/// What the desktop's commands share for the whole program: the problem of
/// the input dialog, the last picture, the plot file last chosen and where
/// pictures are shown. The application owns one.
struct Session {
  /// The problem as the input dialog last read it (or the loaded defaults),
  /// without named parameters: they are `parameters`
  /// (ProblemToCompute in session_parameters.h joins them).
  model::Problem problem;
  /// The last computed or loaded picture; a failed run leaves it as it was.
  std::unique_ptr<model::PlotData> plot = std::make_unique<model::PlotData>();
  model::AxisScale scale{};
  /// The full path (UTF-8) the last file dialog returned; empty until then.
  std::string plot_file_name;
  /// The parameter file, read when the input dialog starts and written when
  /// it ends.
  std::string parameter_file = files::kParameterFileName;
  /// Opens the output for each picture: the desktop's lends out the
  /// PictureOutputs its application object owns (tests put a fake here).
  /// Must be set before the first picture.
  ui::PictureOutputFactory picture_outputs;
  /// The system as the system dialog last read it (or the loaded defaults),
  /// without named parameters: they are `parameters` (SystemToCompute in
  /// session_parameters.h joins them).
  model::SystemProblem system;
  /// The system problem file, read when the system dialog starts and
  /// written on each "~B~ild" whose values pass the checks.
  std::string system_file = files::kSystemFileName;
  /// Shows the phase picture of `system` after "~B~ild" (its numbers and
  /// formulas checked) and returns when the user leaves it; the system
  /// dialog then opens again. Empty: "~B~ild" shows nothing.
  std::function<void(Session& session)> show_system;
  /// The session's one list of named parameters, for the equation and the
  /// system alike (see session_parameters.h).
  model::Parameters parameters;
  /// The language of every text the session's dialogs and pictures show.
  messages::Language language = messages::Language::German;
  /// True once the list of parameters was set in this run: by the
  /// Parameter dialog or taken from a system file.
  bool parameters_chosen = false;
};

}  // namespace ui
