#pragma once

#include <memory>
#include <string>

#include "graph/plot_data.h"
#include "graph/ui/picture_display.h"
#include "problem/parameter_file.h"
#include "problem/problem.h"

namespace problem {

/// What the desktop's commands share for the whole program: the problem of
/// the input dialog, the last picture, the plot file last chosen and where
/// pictures are shown. The application owns one.
struct Session {
  /// The problem as the input dialog last read it (or the loaded defaults).
  Problem problem;
  /// The last computed or loaded picture; a failed run leaves it as it was.
  std::unique_ptr<graph::PlotData> plot = std::make_unique<graph::PlotData>();
  graph::AxisScale scale{};
  /// The full path (UTF-8) the last file dialog returned; empty until then.
  std::string plot_file_name;
  /// The parameter file, read when the input dialog starts and written when
  /// it ends.
  std::string parameter_file = kParameterFileName;
  /// Opens the output for each picture (tests put a fake here).
  graph::PictureOutputFactory picture_outputs = graph::OpenProcessPictureOutput;
};

}  // namespace problem
