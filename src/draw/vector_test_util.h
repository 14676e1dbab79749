#pragma once

// Helpers of the vector canvas tests: a plot with every kind of text, and
// running an external checker on a document.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "model/plot_data.h"

namespace draw::testing {

/// Axes of x −1..3 and y −1..1 with labels, a curve along y = 0.
inline std::unique_ptr<model::PlotData> LabelledPlot() {
  auto plot = std::make_unique<model::PlotData>();
  plot->axis_geometry = {19, 228, 619, 169, 19, 439, 150, 105};
  plot->x_label_last = 3;
  plot->y_label_last = 3;
  const char* x_labels[] = {"", " 1.0E+00", " 2.0E+00", " 3.0E+00"};
  const char* y_labels[] = {"-5.0E-01", "", " 5.0E-01", " 1.0E+00"};
  for (std::size_t i = 0; i < 4; ++i) {
    plot->x_labels[i].Assign(x_labels[i]);
    plot->y_labels[i].Assign(y_labels[i]);
  }
  for (int k = 0; k <= 600; ++k) {
    plot->points[static_cast<std::size_t>(k)] = {
        static_cast<std::uint16_t>(19 + k), 228};
  }
  plot->point_last = 600;
  return plot;
}

/// Writes `bytes` to a file of its own and runs `command` + " " + path +
/// " " + `after` (stdout and stderr to `output`); returns the exit status.
inline int RunOnFile(const std::string& command,
                     const std::string& bytes,
                     const std::string& suffix,
                     std::string* output = nullptr,
                     const std::string& after = {}) {
  namespace fs = std::filesystem;
  // A file of its own, also when tests run at once.
  std::string name =
      (fs::temp_directory_path() / ("vector_test_XXXXXX" + suffix)).string();
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    return -1;
  }
  ::close(fd);
  const fs::path path = name;
  std::ofstream(path, std::ios::binary) << bytes;
  const std::string full =
      command + " '" + path.string() + "' " + after + " 2>&1";
  FILE* pipe = ::popen(full.c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  fs::remove(path);
  if (output != nullptr) {
    *output = text;
  }
  return status;
}

}  // namespace draw::testing
