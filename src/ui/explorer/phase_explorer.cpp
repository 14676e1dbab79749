#include "ui/explorer/phase_explorer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "charset/cp437.h"
#include "compute/system_cycles.h"
#include "draw/draw_phase.h"
#include "draw/framebuffer_canvas.h"
#include "messages/picture_texts.h"
#include "messages/text.h"
#include "model/axis_scale.h"
#include "model/screen_map.h"
#include "real/real6.h"
#include "ui/explorer/axes_texts.h"
#include "ui/explorer/band_drawing.h"
#include "ui/explorer/phase_texts.h"

namespace ui {

namespace {

bool NoSaddle(const compute::Solved& solved) {
  return std::none_of(solved.equilibria.begin(), solved.equilibria.end(),
                      [](const compute::Equilibrium& e) {
                        return e.kind == compute::EquilibriumKind::Saddle;
                      });
}

}  // namespace

PhaseExplorer::PhaseExplorer(model::OdeProblem problem,
                             compute::Solved first,
                             messages::Language language,
                             PhaseExplorerState shown)
    : problem_(std::move(problem)),
      state_(std::move(shown)),
      solved_(std::move(first)),
      language_(language) {
  state_.common.scale = solved_.scale;
  state_.common.parameters = problem_.parameters;
  state_.common.first_parameters = problem_.parameters;
  state_.axes = solved_.axes;
  state_.variables = problem_.Dimension();
  // A picture with a section shows it first, as solve draws it.
  state_.has_section = solved_.compiled_events.AnySections();
  state_.section = state_.has_section;
  computed_ = CurrentRequest();
  const messages::BandWords words = messages::PictureBandTexts(language);
  band_ = {"", words.continue_hint};
}

PhaseExplorer::Request PhaseExplorer::CurrentRequest() const {
  return {state_.common.starts,
          state_.common.view,
          {state_.nullclines, state_.equilibria, state_.separatrices},
          state_.common.parameters,
          {state_.axes.horizontal, state_.axes.vertical, compute::kNoAxis}};
}

// The starts of the added trajectories as points of the new plane: their
// coordinates there, read from the whole states they started from (which
// ComputeAll keeps).
void PhaseExplorer::ToNewPlane() {
  std::vector<model::Point>& starts = state_.common.starts;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    if (k + 1 >= solved_.trajectories.size()) {
      break;
    }
    const std::vector<double>& state = solved_.trajectories[k + 1].start_state;
    const auto at = [&](int axis) {
      return axis == compute::kTimeAxis || axis < 0 ||
                     static_cast<std::size_t>(axis) >= state.size()
                 ? static_cast<long double>(problem_.t0)
                 : static_cast<long double>(
                       state[static_cast<std::size_t>(axis)]);
    };
    starts[k] = {at(state_.axes.horizontal), at(state_.axes.vertical)};
  }
}

ExplorerAction PhaseExplorer::Handle(const bgi::PictureEvent& event) {
  core_.Before(state_.common);
  const ExplorerAction action = HandlePhaseEvent(state_, event);
  core_.After(state_.common);
  // The depth only projects what is computed.
  solved_.axes.depth = state_.axes.depth;
  if (state_.request != PhaseRequest::None) {
    Answer(std::exchange(state_.request, PhaseRequest::None));
    return ExplorerAction::Redraw;
  }
  if (action != ExplorerAction::Redraw && action != ExplorerAction::Recompute) {
    return action;
  }
  // S switched the separatrices on: without a saddle in the view the band
  // says why none are drawn.
  const bool separatrices_asked =
      state_.separatrices && !computed_.layers.separatrices;
  const bool new_plane = CurrentRequest().plane != computed_.plane;
  if (new_plane) {
    ToNewPlane();
  }
  const Request request = CurrentRequest();
  if (request == computed_) {
    return action;
  }
  if (!Compute(request)) {
    // Back to what is shown: the view, the values, the starts and the
    // layers.
    core_.RollBack(state_.common);
    state_.nullclines = computed_.layers.nullclines;
    state_.equilibria = computed_.layers.equilibria;
    state_.separatrices = computed_.layers.separatrices;
    state_.axes.horizontal = computed_.plane.horizontal;
    state_.axes.vertical = computed_.plane.vertical;
    return ExplorerAction::Redraw;
  }
  core_.PlaceCrosshair(state_.common);
  if (separatrices_asked && state_.PlaneOfTwo() && NoSaddle(solved_)) {
    state_.dynamics = DynamicsNote::NoSaddle;
  }
  return action;
}

// A new view or new values change every part of the picture (trajectories
// are kept only in a box around the view); otherwise only the starts or
// the layers a key changed are computed.
bool PhaseExplorer::Compute(const Request& request) {
  if (request.plane != computed_.plane) {
    // The same starts in a new plane: every one of them is kept.
    return ComputeAll(request, request.starts.size());
  }
  if (request.view != computed_.view ||
      request.parameters != computed_.parameters ||
      (request.layers != computed_.layers &&
       request.starts != computed_.starts)) {
    std::size_t kept = 0;
    while (kept < request.starts.size() && kept < computed_.starts.size() &&
           request.starts[kept] == computed_.starts[kept]) {
      ++kept;
    }
    return ComputeAll(request, kept);
  }
  const bool done =
      request.layers != computed_.layers
          ? compute::ChangePlaneLayers(problem_, computed_.layers,
                                       request.layers, TimeBudget(), solved_)
          : ComputeStarts(request);
  if (done) {
    computed_ = request;
  }
  return done;
}

// The first `kept` starts are traced from the whole states their
// trajectories started from (so a start made in another plane keeps every
// coordinate), the others through their points of the plane.
bool PhaseExplorer::ComputeAll(const Request& request, std::size_t kept) {
  if (request.view && !Labelled(*request.view)) {
    return false;
  }
  compute::SolveOptions options;
  const std::vector<model::Point> fresh(
      request.starts.begin() +
          static_cast<std::ptrdiff_t>(std::min(kept, request.starts.size())),
      request.starts.end());
  for (std::size_t k = 0; k < kept && k + 1 < solved_.trajectories.size();
       ++k) {
    options.full_starts.push_back(solved_.trajectories[k + 1].start_state);
  }
  for (const compute::StartState& start : compute::StartsThrough(
           fresh, request.plane, {problem_.t0, problem_.start})) {
    options.full_starts.push_back(start.state);
  }
  options.view = request.view;
  options.nullclines = request.layers.nullclines;
  options.equilibria = request.layers.equilibria;
  options.separatrices = request.layers.separatrices;
  options.axes = request.plane;
  // The events and sections are located on every trajectory again.
  options.events = solved_.compiled_events.requests;
  options.progress = TimeBudget();
  model::OdeProblem problem = problem_;
  problem.parameters = request.parameters;
  compute::Result result = compute::Solve(problem, options);
  compute::Solved* solved = result.solved();
  if (solved == nullptr) {
    return false;
  }
  if (problem.parameters == problem_.parameters) {
    // The same system in another view: its cycles and exponents stay.
    solved->cycles = std::move(solved_.cycles);
    solved->lyapunov = std::move(solved_.lyapunov);
  }
  problem_ = std::move(problem);
  solved_ = std::move(*solved);
  solved_.axes.depth = state_.axes.depth;
  state_.common.scale = solved_.scale;
  computed_ = request;
  return true;
}

// The trajectories of the starts the key left in place are kept; those of
// the starts after them are traced.
bool PhaseExplorer::ComputeStarts(const Request& request) {
  const std::vector<model::Point>& old_starts = computed_.starts;
  const std::vector<model::Point>& new_starts = request.starts;
  std::size_t kept = 0;
  // Counts the common beginning of both lists. With {A, B, C} before and {A, B} now, kept is 2 and
  // nothing is traced; with {A} before and {A, B} now, kept is 1 and only B is traced.
  while (kept < old_starts.size() && kept < new_starts.size() &&
         old_starts[kept] == new_starts[kept]) {
    ++kept;
  }
  const std::vector<model::Point> fresh(
      new_starts.begin() + static_cast<std::ptrdiff_t>(kept), new_starts.end());
  return compute::ReplaceAddedTrajectories(
      problem_, kept, fresh, request.layers, TimeBudget(), solved_);
}

// The whole state at the crosshair: the problem's start with the plotted
// variables at the crosshair's point (the start itself without one).
std::vector<double> PhaseExplorer::CrosshairState() const {
  if (!state_.common.crosshair || state_.time) {
    return solved_.start;
  }
  const model::ScreenMap map(state_.common.scale);
  const model::Point point{map.X(state_.common.crosshair->column),
                           map.Y(state_.common.crosshair->row)};
  return compute::StartsThrough({point}, solved_.axes,
                                {problem_.t0, solved_.start})
      .front()
      .state;
}

void PhaseExplorer::Answer(PhaseRequest request) {
  if (request == PhaseRequest::Lyapunov) {
    state_.dynamics = compute::AddLyapunov(problem_, TimeBudget(), solved_)
                          ? DynamicsNote::Lyapunov
                          : DynamicsNote::TooLong;
    return;
  }
  switch (compute::AddCycleThrough(problem_, CrosshairState(), TimeBudget(),
                                   solved_)) {
    case compute::CycleSearch::Found:
      state_.dynamics = DynamicsNote::Cycle;
      return;
    case compute::CycleSearch::None:
      state_.dynamics = DynamicsNote::NoCycle;
      return;
    case compute::CycleSearch::Cancelled:
      state_.dynamics = DynamicsNote::TooLong;
      return;
  }
}

void PhaseExplorer::Draw(bgi::Framebuffer& screen) const {
  screen.Clear();
  screen.SetColour(bgi::kWhite);
  const std::optional<long double> field_t =
      solved_.uses_t && state_.common.layers.field
          ? std::optional<long double>(problem_.t0)
          : std::nullopt;
  const std::string equation = messages::SystemBandEquation(
      problem_.variables, problem_.formulas, field_t, language_);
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
    layers.section = state_.SectionShown();
    layers.view3 = state_.view3;
    draw::DrawPhasePicture(solved_, equation, band_, layers, canvas);
    if (!state_.ThreeD()) {
      DrawCrosshair(state_.common.crosshair, screen);
    }
  }
  std::vector<std::string> lines = PhaseBandLines(state_, solved_, language_);
  if (lines.empty()) {
    lines = RestingBandLines(state_, solved_, equation, language_);
  }
  DrawBandLines(lines, screen);
  screen.SetColour(bgi::kWhite);
}

std::string SystemPictureTitle(const model::OdeProblem& problem,
                               messages::Language language) {
  if (problem.variables == std::vector<std::string>{"x", "y"}) {
    return messages::Format(
        messages::MessageId::SystemPictureTitle, language,
        {{"dx", charset::Cp437ToUtf8(problem.formulas[0])},
         {"dy", charset::Cp437ToUtf8(problem.formulas[1])}});
  }
  return charset::Cp437ToUtf8(messages::SystemBandEquation(
      problem.variables, problem.formulas, std::nullopt, language));
}

}  // namespace ui
