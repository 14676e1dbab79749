#include "ui/explorer/explorer.h"

#include <algorithm>
#include <utility>

#include "draw/assemble_layers.h"
#include "draw/draw_plot.h"
#include "draw/framebuffer_canvas.h"
#include "formula/compile_formula.h"
#include "messages/picture_texts.h"
#include "model/axis_scale.h"
#include "real/real6.h"
#include "real/recovery_point.h"
#include "ui/explorer/band_drawing.h"
#include "ui/explorer/explorer_texts.h"
#include "ui/explorer/plot_view.h"

namespace ui {

namespace {

// A formula that does not compile gives nullopt; the explorer then still shows its picture but
// computes no added curves and leaves the isoclines empty.
std::optional<formula::CodeField> Compile(
    std::string_view formula,
    const model::Parameters& parameters = {}) {
  formula::CompileResult compiled =
      formula::CompileFormula(formula, parameters);
  if (!compiled.ok()) {
    return std::nullopt;
  }
  return std::move(compiled.code);
}

draw::BandTexts BandTextsOf(const messages::BandWords& words) {
  return {words.equation_prefix, words.continue_hint};
}

}  // namespace

Explorer::Explorer(const model::PlotData& plot,
                   std::string formula,
                   messages::Language language)
    : first_plot_(plot),
      formula_(std::move(formula)),
      language_(language),
      band_(BandTextsOf(messages::PictureBandTexts(language))) {}

std::unique_ptr<Explorer> Explorer::ForProblem(const model::Problem& problem,
                                               const model::PlotData& plot,
                                               const model::AxisScale& scale,
                                               messages::Language language) {
  std::unique_ptr<Explorer> explorer(
      new Explorer(plot, problem.formula, language));
  explorer->problem_ = problem;
  explorer->code_ = Compile(problem.formula, problem.parameters);
  explorer->accuracy_ = real::LoadReal6(problem.accuracy);
  explorer->state_.parameters = problem.parameters;
  explorer->state_.first_parameters = problem.parameters;
  explorer->first_scale_ = scale;
  explorer->state_.scale = scale;
  explorer->state_.values_known = explorer->code_.has_value();
  return explorer;
}

void Explorer::ShowEvents(compute::CompiledEvents events,
                          std::vector<compute::EventPoint> points) {
  events_ = std::move(events);
  first_event_points_ = std::move(points);
  event_points_ = first_event_points_;
}

std::unique_ptr<Explorer> Explorer::ForStoredPicture(
    const model::PlotData& plot,
    std::string formula,
    long double accuracy,
    messages::Language language) {
  std::unique_ptr<Explorer> explorer(
      new Explorer(plot, std::move(formula), language));
  explorer->code_ = Compile(explorer->formula_);
  explorer->accuracy_ = accuracy;
  const std::optional<model::AxisScale> scale = model::ScaleFromPlot(plot);
  if (scale) {
    explorer->first_scale_ = *scale;
    explorer->state_.scale = *scale;
  }
  explorer->state_.values_known =
      scale.has_value() && explorer->code_.has_value();
  return explorer;
}

// Before and After bracket the state change so that RollBack can undo it if the view cannot be
// computed. The order matters afterwards: the view fixes the scale that the added curves and
// isoclines are computed with.
ExplorerAction Explorer::Handle(const bgi::PictureEvent& event) {
  core_.Before(state_);
  const ExplorerAction action = HandleEvent(state_, event);
  core_.After(state_);
  if (action == ExplorerAction::Recompute) {
    if (!ComputeView()) {
      core_.RollBack(state_);
      // ComputeView may already have compiled the formula with the refused parameters, so the code
      // is brought back in line with the restored state.
      SyncParameters();
      return ExplorerAction::Redraw;
    }
    // The old isoclines belong to the previous scale or parameters; dropping them makes the check
    // below compute new ones if the layer is on.
    isoclines_.reset();
    core_.PlaceCrosshair(state_);
  }
  if (action == ExplorerAction::Redraw || action == ExplorerAction::Recompute) {
    ComputeAddedCurves(action == ExplorerAction::Recompute);
    if (state_.layers.isoclines && !isoclines_) {
      ComputeIsoclines();
    }
  }
  return action;
}

void Explorer::SyncParameters() {
  if (problem_ && problem_->parameters != state_.parameters) {
    // New values: the formula is compiled with them for every curve and
    // the field.
    problem_->parameters = state_.parameters;
    code_ = Compile(problem_->formula, problem_->parameters);
  }
}

bool Explorer::ComputeView() {
  SyncParameters();
  if (!state_.view) {
    view_plot_.reset();
    curve_values_.clear();
    event_points_ = first_event_points_;
    state_.scale = first_scale_;
    return true;
  }
  const compute::ViewRange& view = *state_.view;
  // A view narrower than the numbers' digits can label is refused before
  // anything is computed for it.
  if (!Labelled(view)) {
    return false;
  }
  std::vector<model::Point> values;
  std::unique_ptr<model::PlotData> plot;
  model::AxisScale scale{};
  if (problem_) {
    compute::SolveOptions options;
    options.view = view;
    options.record_curve_values = true;
    options.events = events_.requests;
    options.progress = TimeBudget();
    compute::Result result = compute::Solve(*problem_, options);
    compute::Solved* solved = result.solved();
    if (solved == nullptr || solved->trajectories.empty()) {
      return false;
    }
    plot = std::move(solved->plot);
    scale = solved->scale;
    values = solved->trajectories.front().PlanePoints();
    event_points_ = std::move(solved->trajectories.front().events);
  } else {
    plot = std::make_unique<model::PlotData>(first_plot_);
    if (real::RunWithRecoveryPoint([&] {
          model::ScaleAxes(view.x_min, view.x_max, view.y_min, view.y_max,
                           scale, *plot, model::LabelDigits::AsTheStepNeeds);
        })) {
      return false;
    }
    // The stored curve keeps its pixels' values and moves with the view.
    values = StoredCurveValues();
  }
  view_plot_ = std::move(plot);
  curve_values_ = std::move(values);
  state_.scale = scale;
  return true;
}

void Explorer::ComputeAddedCurves(bool all) {
  if (all) {
    added_.clear();
  }
  if (added_.size() > state_.starts.size()) {
    added_.resize(state_.starts.size());
  }
  if (added_.size() == state_.starts.size() || !code_) {
    return;
  }
  const std::vector<compute::Point> starts(
      state_.starts.begin() + static_cast<std::ptrdiff_t>(added_.size()),
      state_.starts.end());
  std::optional<std::vector<compute::Trajectory>> curves =
      compute::SolveThrough(*code_, accuracy_, state_.scale, starts,
                            TimeBudget());
  if (!curves) {
    return;
  }
  for (compute::Trajectory& curve : *curves) {
    if (curve.fault_at && !all) {
      state_.note = BandNote::CurveFault;
      state_.fault = curve.PlaneFault();
    }
    added_.push_back(std::move(curve));
  }
}

void Explorer::ComputeIsoclines() {
  // Set even without code, so that an empty list counts as computed and Handle does not ask again
  // until the next reset.
  isoclines_.emplace();
  if (code_) {
    *isoclines_ = compute::Isoclines(*code_, compute::AxesView(state_.scale));
  }
}

void Explorer::Draw(bgi::Framebuffer& screen) const {
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  std::optional<std::vector<model::Point>> curve;
  if (view_plot_) {
    curve = curve_values_;
  } else if (state_.layers.lines) {
    curve = StoredCurveValues();
  }
  draw::PictureLayers layers = draw::AssembleLayers(
      state_.layers, code_ ? &*code_ : nullptr, std::move(curve), added_);
  if (state_.layers.isoclines && isoclines_) {
    layers.isoclines = *isoclines_;
  }
  draw::AddEventLayers(events_, event_points_, layers);
  draw::FramebufferCanvas canvas(screen);
  draw::DrawLayeredPlot(view_plot_ ? *view_plot_ : first_plot_, formula_, band_,
                        state_.scale, layers, canvas);
  DrawCrosshair(state_.crosshair, screen);
  DrawBandLines(BandLines(state_, language_), screen);
  screen.SetColour(bgi::kWhite);
}

// Uses the first scale even in another view, because the stored pixels were placed with that one.
std::vector<model::Point> Explorer::StoredCurveValues() const {
  return draw::StoredCurveValues(first_plot_, first_scale_);
}

std::optional<bgi::PictureFailure> Explore(PictureExplorer& explorer,
                                           bgi::PictureOutput& output) {
  bgi::Framebuffer screen;
  explorer.Draw(screen);
  for (;;) {
    if (std::optional<bgi::PictureFailure> failure = output.ShowFrame(screen)) {
      return failure;
    }
    ExplorerAction action;
    // Events that change nothing are swallowed here, which saves drawing and showing an identical
    // frame.
    do {
      action = explorer.Handle(output.NextEvent());
    } while (action == ExplorerAction::None);
    if (action == ExplorerAction::End) {
      output.EndFrames();
      return output.LostReason();  // a lost window says so
    }
    explorer.Draw(screen);
  }
}

}  // namespace ui
