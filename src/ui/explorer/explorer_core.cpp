/*
 * Brackets each key or click with a saved copy of the view, parameter values, starts and
 * crosshair. When the computation that follows fails, the first three are put back; when it
 * succeeds, the crosshair is placed anew from values kept in plane coordinates. The budget
 * callback and the view check limit what gets computed at all.
 */
#include "ui/explorer/explorer_core.h"

#include <algorithm>
#include <cmath>

#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/recovery_point.h"

namespace ui {

namespace {

// The pixel of `value` under `map` as a plot file stores it, or the
// nearest edge's when the value is too far out for 32-bit pixels.
Crosshair PixelOf(const model::ScreenMap& map, model::Point value) {
  Crosshair pixel;
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    pixel.column = map.Column(value.x);
    pixel.row = map.Row(value.y);
  });
  if (fault) {
    // A fault may leave only the column set, so both are replaced. Rows count downward while y
    // grows upward, hence the minus.
    pixel.column =
        static_cast<int>(model::kXMinColumn + map.ClampedColumnOffset(value.x));
    pixel.row =
        static_cast<int>(model::kYMinRow - map.ClampedRowOffset(value.y));
  }
  return pixel;
}

}  // namespace

compute::ProgressCallback TimeBudget() {
  const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
  return [deadline](const compute::Progress&) {
    return std::chrono::steady_clock::now() < deadline;
  };
}

bool Labelled(const compute::ViewRange& v) {
  return std::isfinite(v.x_min) && std::isfinite(v.x_max) &&
         std::isfinite(v.y_min) && std::isfinite(v.y_max) &&
         v.x_min < v.x_max && v.y_min <= v.y_max &&
         model::AxesFit(v.x_min, v.x_max, v.y_min, v.y_max);
}

void ExplorerCore::Before(const ExplorerState& state) {
  view_ = state.view;
  parameters_ = state.parameters;
  starts_ = state.starts;
  crosshair_ = state.crosshair;
}

void ExplorerCore::After(const ExplorerState& state) {
  // Only a moved crosshair is read back from its pixel; doing so after every event would let pixel
  // rounding shift the point. state.scale must still be the one the pixel belongs to.
  if (state.crosshair && state.crosshair != crosshair_) {
    const model::ScreenMap map(state.scale);
    crosshair_value_ = {map.X(state.crosshair->column),
                        map.Y(state.crosshair->row)};
  }
}

void ExplorerCore::RollBack(ExplorerState& state) const {
  state.view = view_;
  state.parameters = parameters_;
  state.starts = starts_;
  state.note = BandNote::ViewNotPossible;
}

void ExplorerCore::PlaceCrosshair(ExplorerState& state) const {
  if (!state.crosshair) {
    return;
  }
  const Crosshair pixel =
      PixelOf(model::ScreenMap(state.scale), crosshair_value_);
  // Only the pixel is clamped; crosshair_value_ keeps the true point for later views.
  state.crosshair->column =
      std::clamp(pixel.column, model::kPlotLeft, model::kPlotRight);
  state.crosshair->row = std::clamp(pixel.row, kCrosshairTop, kCrosshairBottom);
}

}  // namespace ui
