#pragma once

// What both explorers (one equation, a system) do alike around their own
// computations: the time budget of a computation, putting back what a key
// changed when its computation fails, and keeping the crosshair on its
// point of the plane when the view changes.

#include <chrono>
#include <optional>
#include <vector>

#include "compute/solve.h"
#include "model/parameter.h"
#include "model/value_point.h"
#include "ui/explorer/explorer_state.h"

namespace ui {

/// A computation for the explorer that takes longer than this is given up
/// (the picture stays as it was), so no key freezes the picture for long.
inline constexpr auto kTimeBudget = std::chrono::seconds(3);

/// A progress callback that says stop once kTimeBudget has passed since
/// this call.
compute::ProgressCallback TimeBudget();

/// True when `view` is finite, not inverted, and wide enough for the axes'
/// digits to label (model::AxesFit): a view that fails is refused before
/// anything is computed for it.
bool Labelled(const compute::ViewRange& view);

/// The common part of an explorer: call Before ahead of the key rules and
/// After behind them; then RollBack when the computation failed or
/// PlaceCrosshair when it succeeded.
class ExplorerCore {
 public:
  /// Remembers what `state` shows: its view, parameter values, starts and
  /// crosshair.
  void Before(const ExplorerState& state);

  /// Takes the crosshair's point as values when the rules moved it, so that
  /// other views (and the way back to the first) put it where it belongs.
  void After(const ExplorerState& state);

  /// Puts back the view, the values and the starts remembered by Before,
  /// and says in the band that the view cannot be computed.
  void RollBack(ExplorerState& state) const;

  /// Puts the crosshair (if shown) on the pixel of its point under
  /// state.scale, clamped to the area it may stand on: columns as a plot
  /// file stores them (halves to even), or at the nearest edge for a point
  /// too far out to have a pixel.
  void PlaceCrosshair(ExplorerState& state) const;

 private:
  std::optional<compute::ViewRange> view_;
  model::Parameters parameters_;
  std::vector<model::Point> starts_;
  std::optional<Crosshair> crosshair_;
  model::Point crosshair_value_;
};

}  // namespace ui
