#include "ui/explorer/phase_explorer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "charset/cp437.h"
#include "draw/draw_phase.h"
#include "draw/framebuffer_canvas.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/band_drawing.h"
#include "ui/explorer/phase_texts.h"

namespace ui {

namespace {

// A computation for the explorer that takes longer than this is given up
// (the picture stays as it was), so no key freezes the picture for long.
constexpr auto kTimeBudget = std::chrono::seconds(3);

compute::ProgressCallback TimeBudget() {
  const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
  return [deadline](const compute::Progress&) {
    return std::chrono::steady_clock::now() < deadline;
  };
}

bool Drawable(const compute::ViewRange& v) {
  return std::isfinite(v.x_min) && std::isfinite(v.x_max) &&
         std::isfinite(v.y_min) && std::isfinite(v.y_max) &&
         v.x_min < v.x_max && v.y_min <= v.y_max &&
         model::AxesFit(v.x_min, v.x_max, v.y_min, v.y_max);
}

}  // namespace

PhaseExplorer::PhaseExplorer(model::OdeProblem problem,
                             compute::SystemSolved first,
                             PhaseExplorerState shown)
    : problem_(std::move(problem)),
      state_(std::move(shown)),
      solved_(std::move(first)) {
  state_.common.scale = solved_.scale;
  state_.common.parameters = problem_.parameters;
  state_.common.first_parameters = problem_.parameters;
  computed_ = CurrentRequest();
  const messages::BandWords words = messages::PictureBandTexts();
  band_ = {"", words.continue_hint};
}

PhaseExplorer::Request PhaseExplorer::CurrentRequest() const {
  return {state_.common.starts, state_.common.view,  state_.nullclines,
          state_.equilibria,    state_.separatrices, state_.common.parameters};
}

ExplorerAction PhaseExplorer::Handle(const bgi::PictureEvent& event) {
  const std::optional<Crosshair> old_crosshair = state_.common.crosshair;
  const Request old_request = computed_;
  const ExplorerAction action = HandlePhaseEvent(state_, event);
  if (state_.common.crosshair && state_.common.crosshair != old_crosshair) {
    const model::ScreenMap map(state_.common.scale);
    crosshair_value_ = {map.X(state_.common.crosshair->column),
                        map.Y(state_.common.crosshair->row)};
  }
  if (action != ExplorerAction::Redraw && action != ExplorerAction::Recompute) {
    return action;
  }
  const Request request = CurrentRequest();
  if (request == computed_) {
    return action;
  }
  if (!Compute(request)) {
    // Back to what was shown: the view, the layers, the starts and the
    // values.
    state_.common.view = old_request.view;
    state_.common.parameters = old_request.parameters;
    state_.common.starts = old_request.starts;
    state_.nullclines = old_request.nullclines;
    state_.equilibria = old_request.equilibria;
    state_.separatrices = old_request.separatrices;
    state_.common.note = BandNote::ViewNotPossible;
    return ExplorerAction::Redraw;
  }
  PlaceCrosshair();
  return action;
}

bool PhaseExplorer::Compute(const Request& request) {
  if (request.view && !Drawable(*request.view)) {
    return false;
  }
  compute::SystemOptions options;
  options.starts = request.starts;
  options.view = request.view;
  options.nullclines = request.nullclines;
  options.equilibria = request.equilibria;
  options.separatrices = request.separatrices;
  options.axes = solved_.axes;
  options.progress = TimeBudget();
  model::OdeProblem problem = problem_;
  problem.parameters = request.parameters;
  compute::SystemResult result = compute::SolveSystem(problem, options);
  compute::SystemSolved* solved = result.solved();
  if (solved == nullptr) {
    return false;
  }
  problem_ = std::move(problem);
  solved_ = std::move(*solved);
  state_.common.scale = solved_.scale;
  computed_ = request;
  return true;
}

// The crosshair keeps its point when the view changes.
void PhaseExplorer::PlaceCrosshair() {
  if (!state_.common.crosshair) {
    return;
  }
  const model::ScreenMap map(state_.common.scale);
  Crosshair& c = *state_.common.crosshair;
  c.column = std::clamp<int>(
      static_cast<int>(std::lround(
          model::kXMinColumn + map.ClampedColumnOffset(crosshair_value_.x))),
      model::kPlotLeft, model::kPlotRight);
  c.row = std::clamp<int>(
      static_cast<int>(std::lround(model::kYMinRow -
                                   map.ClampedRowOffset(crosshair_value_.y))),
      kCrosshairTop, kCrosshairBottom);
}

void PhaseExplorer::Draw(bgi::Framebuffer& screen) const {
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  const std::optional<long double> field_t =
      solved_.uses_t && state_.common.layers.field
          ? std::optional<long double>(problem_.t0)
          : std::nullopt;
  const std::string equation = messages::SystemBandEquation(
      problem_.variables, problem_.formulas, field_t);
  draw::FramebufferCanvas canvas(screen);
  if (state_.time) {
    draw::DrawTimePicture(solved_, equation, band_, state_.common.layers.lines,
                          canvas);
  } else {
    draw::PhaseLayers layers;
    layers.field = state_.common.layers.field;
    layers.lines = state_.common.layers.lines;
    layers.nullclines = state_.nullclines;
    layers.equilibria = state_.equilibria;
    layers.separatrices = state_.separatrices;
    layers.field_t = problem_.t0;
    draw::DrawPhasePicture(solved_, equation, band_, layers, canvas);
    DrawCrosshair(state_.common.crosshair, screen);
  }
  DrawBandLines(PhaseBandLines(state_, solved_), screen);
  screen.SetColour(bgi::kWhite);
}

std::string SystemPictureTitle(const model::OdeProblem& problem) {
  if (problem.variables == std::vector<std::string>{"x", "y"}) {
    return messages::Format(
        messages::MessageId::SystemPictureTitle,
        {{"dx", charset::Cp437ToUtf8(problem.formulas[0])},
         {"dy", charset::Cp437ToUtf8(problem.formulas[1])}});
  }
  return charset::Cp437ToUtf8(messages::SystemBandEquation(
      problem.variables, problem.formulas, std::nullopt));
}

}  // namespace ui
