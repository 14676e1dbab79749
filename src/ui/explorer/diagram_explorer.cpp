#include "ui/explorer/diagram_explorer.h"

#include <utility>

#include "compute/solve_system.h"
#include "draw/diagram_picture.h"
#include "draw/framebuffer_canvas.h"
#include "formula/parameters.h"
#include "messages/picture_texts.h"
#include "ui/explorer/band_drawing.h"
#include "ui/explorer/diagram_texts.h"

namespace ui {

DiagramExplorer::DiagramExplorer(const model::OdeProblem& problem,
                                 const compute::Diagram& diagram,
                                 int variable,
                                 std::string equation,
                                 messages::Language language)
    : problem_(problem),
      diagram_(diagram),
      variable_(variable),
      equation_(std::move(equation)),
      language_(language),
      axes_(draw::DiagramAxes(diagram, variable)) {
  state_.common.scale = axes_.scale;
}

ExplorerAction DiagramExplorer::Handle(const bgi::PictureEvent& event) {
  if (phase_) {
    const ExplorerAction action = phase_->Handle(event);
    if (action != ExplorerAction::End ||
        event.kind == bgi::PictureEvent::Kind::Closed) {
      return action;
    }
    // Esc: back to the diagram, its view and crosshair as they were.
    phase_.reset();
    return ExplorerAction::Redraw;
  }
  core_.Before(state_.common);
  const ExplorerAction action = HandleDiagramEvent(state_, event);
  core_.After(state_.common);
  if (std::exchange(state_.phase_requested, false)) {
    OpenPhase();
    return ExplorerAction::Redraw;
  }
  if (action == ExplorerAction::Recompute) {
    if (!FitView()) {
      core_.RollBack(state_.common);
      return ExplorerAction::Redraw;
    }
    core_.PlaceCrosshair(state_.common);
  }
  return action;
}

// The axes of the view asked for (the fitted ones without one); false when
// they cannot be labelled.
bool DiagramExplorer::FitView() {
  if (!state_.common.view) {
    axes_ = draw::DiagramAxes(diagram_, variable_);
    state_.common.scale = axes_.scale;
    return true;
  }
  const compute::ViewRange& view = *state_.common.view;
  if (!Labelled(view)) {
    return false;
  }
  std::optional<draw::PictureAxes> axes =
      draw::FitAxes(view.x_min, view.x_max, view.y_min, view.y_max);
  if (!axes) {
    return false;
  }
  axes_ = std::move(*axes);
  state_.common.scale = axes_.scale;
  return true;
}

// The phase picture of the problem at the point nearest the crosshair,
// with the varied parameter shown in its band until the first key.
void DiagramExplorer::OpenPhase() {
  const std::optional<DiagramPoint> point = NearestDiagramPoint(
      diagram_, variable_, state_.common.scale, *state_.common.crosshair);
  if (!point) {
    return;
  }
  model::OdeProblem problem = ProblemAtPoint(problem_, diagram_, *point);
  compute::SolveOptions options;
  options.progress = TimeBudget();
  compute::Result result = compute::Solve(problem, options);
  compute::Solved* solved = result.solved();
  if (solved == nullptr) {
    state_.phase_too_long = true;
    return;
  }
  PhaseExplorerState shown;
  if (auto index =
          formula::FindParameter(problem.parameters, diagram_.parameter)) {
    shown.common.selected_parameter = static_cast<std::size_t>(*index);
    shown.common.parameter_selected = true;
    shown.common.note = BandNote::Parameter;
  }
  phase_ = std::make_unique<PhaseExplorer>(
      std::move(problem), std::move(*solved), language_, shown);
}

void DiagramExplorer::Draw(bgi::Framebuffer& screen) const {
  if (phase_) {
    phase_->Draw(screen);
    return;
  }
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  const messages::BandWords words = messages::PictureBandTexts(language_);
  draw::FramebufferCanvas canvas(screen);
  draw::DrawDiagramPicture(diagram_, variable_, axes_, equation_,
                           {"", words.continue_hint}, canvas);
  DrawCrosshair(state_.common.crosshair, screen);
  DrawBandLines(DiagramBandLines(state_, diagram_, variable_, language_),
                screen);
  screen.SetColour(bgi::kWhite);
}

}  // namespace ui
