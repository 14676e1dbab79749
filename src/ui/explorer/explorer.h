#pragma once

// The picture explorer: the first picture, then the slope field, solutions
// through chosen points, joined curves and other views, as the user's keys
// and clicks ask for them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/framebuffer.h"
#include "bgi/picture_output.h"
#include "compute/isoclines.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "formula/code_field.h"
#include "messages/language.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "ui/explorer/explorer_core.h"
#include "ui/explorer/explorer_state.h"
#include "ui/explorer/picture_explorer.h"

namespace ui {

/// One showing of a picture with everything needed to compute it anew.
class Explorer : public PictureExplorer {
 public:
  /// A computed picture: `plot` and `scale` are the first picture of
  /// `problem` (borrowed; they must outlive the explorer). Other views are
  /// computed from the problem. The band speaks `language`.
  static std::unique_ptr<Explorer> ForProblem(const model::Problem& problem,
                                              const model::PlotData& plot,
                                              const model::AxisScale& scale,
                                              messages::Language language);

  /// Marks `points`, the events of `events` found on the first picture's
  /// curve, as the pictures of solve do (a + each, or the section picture
  /// of their points); other views and parameter values locate them on
  /// their curve again.
  void ShowEvents(compute::CompiledEvents events,
                  std::vector<compute::EventPoint> points);

  /// A stored picture (a plot file) of `formula` (CP437): its axes are read
  /// back from its labels, its curve is kept as stored (and scaled in other
  /// views), and the field and the added solutions are computed with
  /// `accuracy`. `plot` is borrowed. The band speaks `language`.
  static std::unique_ptr<Explorer> ForStoredPicture(
      const model::PlotData& plot,
      std::string formula,
      long double accuracy,
      messages::Language language);

  /// Applies a key, click or resize: the state changes, the curves are
  /// computed as needed (a view that cannot be computed leaves the last one
  /// and says so in the band).
  ExplorerAction Handle(const bgi::PictureEvent& event) override;

  /// Draws the current picture onto `screen` (cleared first). In a fresh
  /// explorer this is exactly DrawPlot of the first picture.
  void Draw(bgi::Framebuffer& screen) const override;

  const ExplorerState& state() const { return state_; }
  /// The added solutions as computed for the current view.
  const std::vector<compute::Trajectory>& added_curves() const {
    return added_;
  }
  /// The isoclines as computed for the current view; nothing until the
  /// layer is switched on.
  const std::optional<std::vector<compute::Isocline>>& isoclines() const {
    return isoclines_;
  }

 private:
  Explorer(const model::PlotData& plot,
           std::string formula,
           messages::Language language);
  void SyncParameters();
  bool ComputeView();
  void ComputeAddedCurves(bool all);
  void ComputeIsoclines();
  std::vector<model::Point> StoredCurveValues() const;

  const model::PlotData& first_plot_;
  std::string formula_;
  messages::Language language_;
  draw::BandTexts band_;
  std::optional<model::Problem> problem_;
  std::optional<formula::CodeField> code_;
  long double accuracy_ = 0.0L;
  model::AxisScale first_scale_{};
  ExplorerState state_;
  // The record (axes, labels) of a view other than the first, whose curve
  // is drawn from curve_values_ instead of its pixels; null in the first
  // view.
  std::unique_ptr<model::PlotData> view_plot_;
  std::vector<model::Point> curve_values_;
  std::vector<compute::Trajectory> added_;
  // The isoclines of the view shown, once the layer asked for them; reset
  // whenever the view or a parameter changes.
  std::optional<std::vector<compute::Isocline>> isoclines_;
  // The events asked for, those on the first picture's curve, and those on
  // the curve of the view shown.
  compute::CompiledEvents events_;
  std::vector<compute::EventPoint> first_event_points_;
  std::vector<compute::EventPoint> event_points_;
  ExplorerCore core_;
};

/// Shows `explorer` on `output` and lets the user change it until Esc (or
/// the window's or input's closing). Returns the output's reason when
/// showing failed or its window was lost (WindowClosed).
std::optional<bgi::PictureFailure> Explore(PictureExplorer& explorer,
                                           bgi::PictureOutput& output);

}  // namespace ui
