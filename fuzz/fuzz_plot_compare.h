#pragma once

// Comparison of the parts of a plot record that a plot file holds.

#include "model/plot_data.h"

namespace fuzz {

inline bool SameFileContent(const model::PlotData& a,
                            const model::PlotData& b) {
  if (a.point_last != b.point_last || a.axis_geometry != b.axis_geometry ||
      a.x_label_last != b.x_label_last || a.y_label_last != b.y_label_last) {
    return false;
  }
  for (int i = 0; i <= a.point_last; ++i) {
    if (!(a.points[i] == b.points[i])) {
      return false;
    }
  }
  for (int i = 0; i <= a.x_label_last; ++i) {
    if (!(a.x_labels[i] == b.x_labels[i])) {
      return false;
    }
  }
  for (int i = 0; i <= a.y_label_last; ++i) {
    if (!(a.y_labels[i] == b.y_labels[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace fuzz
