#include "compute/system_parts.h"

#include <array>
#include <cassert>
#include <optional>
#include <span>
#include <utility>

#include "compute/equilibria.h"
#include "compute/equilibria_nd.h"
#include "compute/level_curves.h"
#include "compute/search_box.h"
#include "compute/separatrices.h"

namespace compute {

namespace {

// A trajectory keeps a point where it moved an 800th of the view (less
// than a pixel of a 640 × 480 picture), read from the dense output.
constexpr long double kSpacingPerView = 1.0L / 800.0L;

// Component `which` of the field in the plane of the first two variables
// at time t, the others at the problem's start.
PlaneFunction AtTime(const Solved& solved, int which, long double t) {
  return [&solved, which, t](long double x,
                             long double y) -> std::optional<long double> {
    const std::optional<model::Point> d =
        DirectionAt(solved.system, solved.start, t, x, y);
    if (!d) {
      return std::nullopt;
    }
    return which == 0 ? d->x : d->y;
  };
}

// f and its exact Jacobian at t0, for the equilibrium search.
FieldWithJacobian AtTimeWithJacobian(SystemField& field, double t0) {
  return [&field, t0](std::span<const double> x, std::span<double> value,
                      std::span<double> jacobian) {
    field.Evaluate(t0, x, value);
    // The derivatives by t are required by Jacobian but dropped here, since t stays at t0. The
    // fixed array avoids an allocation on each call of the search, and the span is cut to the
    // system's dimension.
    std::array<double, model::kMaxOdeEquations> dfdt{};
    field.Jacobian(t0, x, jacobian, std::span<double>(dfdt.data(), x.size()));
  };
}

// The equilibria of every variable in the box the trajectories span,
// widened by a tenth.
std::vector<Equilibrium> EquilibriaOfAll(SystemField& field,
                                         double t0,
                                         const Solved& solved) {
  const int n = field.Dimension();
  std::vector<std::span<const double>> states;
  for (const Trajectory& trajectory : solved.trajectories) {
    if (!trajectory.states.empty()) {
      states.emplace_back(trajectory.states);
    }
  }
  if (states.empty()) {
    return {};
  }
  return FindEquilibriaNd(AtTimeWithJacobian(field, t0),
                          SearchBoxAround(states, n));
}

// Beyond the plane of two the equilibria are those of every variable in
// the box the trajectories span.
void UpdateEquilibriaOfAll(SystemField& field,
                           long double t0,
                           const PlaneLayers& have,
                           const PlaneLayers& want,
                           Solved& solved) {
  if (!want.equilibria) {
    solved.equilibria.clear();
  } else if (!have.equilibria) {
    solved.equilibria = EquilibriaOfAll(field, static_cast<double>(t0), solved);
  }
}

// The plane's new layers, computed before any of them is stored.
struct NewLayers {
  // In these members nullopt means "not computed this time", while an empty vector means
  // "computed, nothing found". Store relies on the difference: the first may keep the old layer,
  // the second replaces it.
  std::optional<std::pair<std::vector<Polyline>, std::vector<Polyline>>>
      nullclines;
  std::optional<std::vector<Equilibrium>> equilibria;
  std::optional<std::vector<Separatrix>> separatrices;
};

void Store(const PlaneLayers& want, NewLayers layers, Solved& solved) {
  if (layers.nullclines) {
    solved.f_nullcline = std::move(layers.nullclines->first);
    solved.g_nullcline = std::move(layers.nullclines->second);
  } else if (!want.nullclines) {
    solved.f_nullcline.clear();
    solved.g_nullcline.clear();
  }
  if (layers.equilibria) {
    solved.equilibria = std::move(*layers.equilibria);
  } else if (!want.equilibria && !want.separatrices) {
    solved.equilibria.clear();
  }
  if (layers.separatrices) {
    solved.separatrices = std::move(*layers.separatrices);
  } else if (!want.separatrices) {
    solved.separatrices.clear();
  }
}

}  // namespace

TraceSettings TraceSettingsOf(const model::OdeProblem& problem,
                              const PlotAxes& axes) {
  TraceSettings settings;
  settings.method = problem.method;
  settings.rtol = problem.rtol;
  settings.atol = problem.atol;
  settings.span = static_cast<long double>(problem.t1) - problem.t0;
  settings.axes = axes;
  return settings;
}

TraceSettings InView(TraceSettings settings, const ViewRange& view) {
  settings.box = BoxAround(view);
  settings.view = Box{view.x_min, view.x_max, view.y_min, view.y_max};
  // For a view with x from -2 to 2.5 and y from -1 to 1, the spacings are 4.5 / 800 = 0.005625 and
  // 2 / 800 = 0.0025.
  settings.x_spacing = (view.x_max - view.x_min) * kSpacingPerView;
  settings.y_spacing = (view.y_max - view.y_min) * kSpacingPerView;
  return settings;
}

std::vector<StartState> StartsThrough(const std::vector<model::Point>& points,
                                      const PlotAxes& axes,
                                      const StartState& problem_start) {
  std::vector<StartState> starts;
  for (const model::Point& point : points) {
    // Starting from a full copy keeps the time and the variables that are not plotted. With
    // variable 0 across and time upwards, the point (3, 7) sets state[0] to 3 and its 7 is
    // ignored. The reference is used only within this pass, as the next emplace_back may move the
    // elements.
    StartState& start = starts.emplace_back(problem_start);
    if (axes.horizontal != kTimeAxis) {
      start.state[static_cast<std::size_t>(axes.horizontal)] =
          static_cast<double>(point.x);
    }
    if (axes.vertical != kTimeAxis) {
      start.state[static_cast<std::size_t>(axes.vertical)] =
          static_cast<double>(point.y);
    }
  }
  return starts;
}

void UpdatePlaneLayers(SystemField& field,
                       long double t0,
                       const TraceSettings& settings,
                       const PlaneLayers& have,
                       const PlaneLayers& want,
                       ProgressReporter& progress,
                       Solved& solved) {
  if (!solved.PlaneOfTwo()) {
    UpdateEquilibriaOfAll(field, t0, have, want, solved);
    return;
  }
  // The separatrices start at the saddles, so they keep the equilibria.
  const bool had_equilibria = have.equilibria || have.separatrices;
  const bool wants_equilibria = want.equilibria || want.separatrices;
  NewLayers layers;
  const bool new_nullclines = want.nullclines && !have.nullclines;
  const bool new_equilibria = wants_equilibria && !had_equilibria;
  if (new_nullclines || new_equilibria) {
    // One pass of each function serves both: the nullclines are the pieces
    // in the view, the equilibria are searched on those of its ring too.
    const RingedSegments f =
        LevelSegmentsWithRing(AtTime(solved, 0, t0), solved.view);
    const RingedSegments g =
        LevelSegmentsWithRing(AtTime(solved, 1, t0), solved.view);
    if (new_nullclines) {
      layers.nullclines.emplace(JoinSegments(f.inside), JoinSegments(g.inside));
    }
    if (new_equilibria) {
      layers.equilibria = FindEquilibria(field, t0, solved.view, f.all, g.all);
    }
  }
  if (want.separatrices && !have.separatrices) {
    layers.separatrices = TraceSeparatrices(
        field, layers.equilibria ? *layers.equilibria : solved.equilibria, t0,
        solved.view, settings, progress);
  }
  Store(want, std::move(layers), solved);
}

bool ChangePlaneLayers(const model::OdeProblem& problem,
                       const PlaneLayers& have,
                       const PlaneLayers& want,
                       const ProgressCallback& progress,
                       Solved& solved) {
  SystemField field(solved.system);
  field.SetRest(solved.start);
  const TraceSettings settings =
      InView(TraceSettingsOf(problem, solved.axes), solved.view);
  // The four branches of one saddle (more saddles share the last of them).
  ProgressReporter reporter(progress, 4);
  try {
    UpdatePlaneLayers(field, problem.t0, settings, have, want, reporter,
                      solved);
  } catch (const CancelRequest&) {
    return false;
  }
  return true;
}

bool ReplaceAddedTrajectories(const model::OdeProblem& problem,
                              std::size_t kept,
                              const std::vector<model::Point>& starts,
                              const PlaneLayers& layers,
                              const ProgressCallback& progress,
                              Solved& solved) {
  assert(kept + 1 <= solved.trajectories.size());
  TraceSettings settings =
      InView(TraceSettingsOf(problem, solved.axes), solved.view);
  settings.events = &solved.compiled_events;
  ProgressReporter reporter(progress, 2 * static_cast<int>(starts.size()));
  std::vector<Trajectory> traced;
  try {
    traced = TraceBothWays(
        solved.system,
        StartsThrough(starts, solved.axes, {problem.t0, solved.start}),
        settings, reporter);
  } catch (const CancelRequest&) {
    return false;
  }
  solved.trajectories.erase(
      solved.trajectories.begin() + static_cast<std::ptrdiff_t>(kept + 1),
      solved.trajectories.end());
  for (Trajectory& trajectory : traced) {
    solved.trajectories.push_back(std::move(trajectory));
  }
  if (layers.equilibria && !solved.PlaneOfTwo()) {
    // Searched in the box the trajectories span, which has changed.
    SystemField field(solved.system);
    field.SetRest(solved.start);
    PlaneLayers before = layers;
    before.equilibria = false;
    UpdateEquilibriaOfAll(field, problem.t0, before, layers, solved);
  }
  return true;
}

}  // namespace compute
