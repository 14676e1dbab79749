#include "compute/trajectory.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "solver/integrate_ode.h"

namespace compute {

namespace {

// At most this many points read from the dense output inside one step.
constexpr int kMaxPiecesPerStep = 64;

// The engine's accepted steps for one side.
constexpr long kMaxSideSteps = kMaxTrajectorySteps;

long double Coordinate(int axis, double t, std::span<const double> state) {
  return axis == kTimeAxis ? t : state[static_cast<std::size_t>(axis)];
}

// Locates the events of one side on the dense output of its steps.
class EventWatch {
 public:
  EventWatch(const SystemField& field, const CompiledEvents& events)
      : functions_(field.system(), events),
        locator_(functions_, field.Dimension()) {}

  void Begin(double t0, std::span<const double> y0) { locator_.Begin(t0, y0); }
  // Scans the step; false when a stopping event ends the side in it.
  bool Scan(const solver::OdeStep& step) {
    const solver::OdeStepInterpolant dense(step);
    const bool go_on = locator_.Scan(step.t_new, step.y_new, dense);
    AppendHits(locator_, found_);
    return go_on;
  }
  std::vector<EventPoint>& found() { return found_; }

 private:
  EventField functions_;
  solver::EventLocator locator_;
  std::vector<EventPoint> found_;
};

// Watches one side: keeps points at the picture's spacing (reading the
// dense output inside long steps), stops at the box and the point budget.
class SideKeeper final : public solver::OdeObserver {
 public:
  SideKeeper(const TraceSettings& settings,
             int n,
             std::vector<TimedPoint>& points,
             std::vector<double>& states,
             ProgressReporter& progress,
             std::vector<StepRecord>* steps,
             const TimedPoint& start)
      : settings_(settings),
        n_(static_cast<std::size_t>(n)),
        points_(points),
        states_(states),
        progress_(progress),
        steps_(steps),
        last_kept_(start),
        inside_(n_) {}

  void WatchEvents(EventWatch* events, bool sections) {
    events_ = events;
    sections_ = sections;
  }

  bool OnStep(const solver::OdeStep& step) override {
    progress_.Step(step.t_new);
    if (steps_ != nullptr) {
      steps_->push_back(
          {step.t_new,
           std::vector<double>(step.y_new.begin(), step.y_new.end()),
           step.t_new - step.t_old});
    }
    if (events_ != nullptr && !events_->Scan(step)) {
      // The side ends at the stopping event: the points before it are kept
      // and the event is the last one.
      const EventPoint& stop = events_->found().back();
      stopped_at_event_ = true;
      KeepBefore(step, stop.t);
      return false;
    }
    const TimedPoint end = PointAt(step.t_new, step.y_new);
    if (settings_.box && !settings_.box->Contains(end.x, end.y)) {
      left_box_ = true;
      KeepIfMoved(end, step.y_new, true);
      return false;
    }
    KeepInside(step, end);
    if (kept_ >= kMaxTrajectoryPoints) {
      // A section's points come from the whole run: only the keeping ends.
      out_of_room_ = true;
      return sections_;
    }
    return true;
  }

  // The side's last point, kept when the engine ended it.
  void Finish(double t, std::span<const double> state) {
    // After a stop at the box this is the point OnStep has already kept, and the comparison in
    // KeepIfMoved prevents storing it twice.
    KeepIfMoved(PointAt(t, state), state, true);
  }

  bool left_box() const { return left_box_; }
  bool stopped_at_event() const { return stopped_at_event_; }
  bool out_of_room() const { return out_of_room_; }

 private:
  TimedPoint PointAt(double t, std::span<const double> state) const {
    return {t, Coordinate(settings_.axes.horizontal, t, state),
            Coordinate(settings_.axes.vertical, t, state)};
  }

  // How many pieces the step needs so that no piece moves more than the
  // spacing: read from the step's ends, at most kMaxPiecesPerStep.
  // A step with both ends outside the view needs only the coarse spacing.
  int PiecesOf(const TimedPoint& end) const {
    if (settings_.x_spacing <= 0.0L || settings_.y_spacing <= 0.0L) {
      return 1;
    }
    const bool outside = settings_.view &&
                         !settings_.view->Contains(end.x, end.y) &&
                         !settings_.view->Contains(last_kept_.x, last_kept_.y);
    // With an x spacing of 0.5, a step whose end and last kept point both lie outside is measured
    // against 4.0; either one inside the view brings back 0.5.
    const long double factor = outside ? kOutsideSpacing : 1.0L;
    const long double moved = std::max(
        std::fabs(end.x - last_kept_.x) / (factor * settings_.x_spacing),
        std::fabs(end.y - last_kept_.y) / (factor * settings_.y_spacing));
    // Written as a negation so that NaN lands here too; the cast to int below is undefined for NaN
    // and for values too large for an int.
    if (!(moved < kMaxPiecesPerStep)) {
      return kMaxPiecesPerStep;
    }
    return std::max(1, static_cast<int>(std::ceil(moved)));
  }

  void KeepInside(const solver::OdeStep& step, const TimedPoint& end) {
    const int pieces = PiecesOf(end);
    for (int k = 1; k < pieces; ++k) {
      // With 3 pieces, t stops at one and two thirds of the step; the end is taken from y_new
      // below instead of interpolated. On the backward side t_new - t_old is negative and the same
      // formula walks down in t.
      const double t = step.t_old + (step.t_new - step.t_old) * k /
                                        static_cast<double>(pieces);
      step.Interpolate(t, inside_);
      KeepIfMoved(PointAt(t, inside_), inside_, false);
    }
    KeepIfMoved(end, step.y_new, false);
  }

  // The points of the step before t_stop at the picture's spacing.
  void KeepBefore(const solver::OdeStep& step, double t_stop) {
    const int pieces = PiecesOf(PointAt(step.t_new, step.y_new));
    for (int k = 1; k < pieces; ++k) {
      const double t = step.t_old + (step.t_new - step.t_old) * k /
                                        static_cast<double>(pieces);
      if ((step.t_new > step.t_old) ? t >= t_stop : t <= t_stop) {
        return;
      }
      step.Interpolate(t, inside_);
      KeepIfMoved(PointAt(t, inside_), inside_, false);
    }
  }

  // Even pieces in time need not be even on the picture, so each candidate is measured again here
  // against the last kept point. With `always` set, spacing and budget are both passed over and
  // only an exact repeat is dropped.
  void KeepIfMoved(const TimedPoint& point,
                   std::span<const double> state,
                   bool always) {
    if (!always && kept_ >= kMaxTrajectoryPoints) {
      return;  // out of room: the side ends after this step
    }
    const long double factor =
        settings_.view && !settings_.view->Contains(point.x, point.y)
            ? kOutsideSpacing
            : 1.0L;
    // A spacing of 0 makes this true for finite coordinates even without movement, which is how
    // the end of every step is kept then.
    const bool moved =
        std::fabs(point.x - last_kept_.x) >= factor * settings_.x_spacing ||
        std::fabs(point.y - last_kept_.y) >= factor * settings_.y_spacing;
    if ((always && !(point == last_kept_)) || (!always && moved)) {
      points_.push_back(point);
      // States lie flat, n_ numbers per point, so the state of point i begins at i * n_ and both
      // vectors must grow together. The copy also frees inside_ for the next piece.
      states_.insert(states_.end(), state.begin(), state.begin() + n_);
      last_kept_ = point;
      ++kept_;
    }
  }

  const TraceSettings& settings_;
  std::size_t n_;
  std::vector<TimedPoint>& points_;
  std::vector<double>& states_;
  ProgressReporter& progress_;
  std::vector<StepRecord>* steps_;
  TimedPoint last_kept_;
  std::vector<double> inside_;
  EventWatch* events_ = nullptr;
  std::size_t kept_ = 0;
  bool left_box_ = false;
  bool out_of_room_ = false;
  bool stopped_at_event_ = false;
  bool sections_ = false;
};

TrajectoryEnd EndOf(const solver::OdeOutcome& outcome,
                    const SideKeeper& keeper) {
  switch (outcome.end) {
    case solver::OdeEnd::Reached:
      return TrajectoryEnd::Reached;
    case solver::OdeEnd::StepBudget:
      return TrajectoryEnd::StepBudget;
    case solver::OdeEnd::Fault:
      return TrajectoryEnd::Fault;
    case solver::OdeEnd::Stiff:
      return TrajectoryEnd::Stiff;
    case solver::OdeEnd::Stopped:
      break;
  }
  if (keeper.stopped_at_event()) {
    return TrajectoryEnd::Event;
  }
  return keeper.left_box() ? TrajectoryEnd::LeftBox : TrajectoryEnd::StepBudget;
}

// One side from `start` to start.t + direction · span. Appends the points
// after the start, in the order the side reaches them.
SideEnd TraceSide(SystemField& field,
                  const StartState& start,
                  const TimedPoint& start_point,
                  double direction,
                  const TraceSettings& settings,
                  Trajectory& trajectory,
                  ProgressReporter& progress,
                  std::vector<StepRecord>* steps) {
  const double t_end = start.t + direction * static_cast<double>(settings.span);
  progress.BeginPart(Progress::Pass::AddedCurves, start.t, t_end);
  SideKeeper keeper(settings, field.Dimension(), trajectory.points,
                    trajectory.states, progress, steps, start_point);
  std::optional<EventWatch> events;
  if (settings.events != nullptr && !settings.events->empty()) {
    events.emplace(field, *settings.events);
    events->Begin(start.t, start.state);
    keeper.WatchEvents(&*events, settings.events->AnySections());
  }
  std::vector<double> y = start.state;
  solver::OdeOutcome outcome =
      RunEngine(field, start.t, t_end, settings, keeper, y);
  if (keeper.stopped_at_event()) {
    const EventPoint& stop = events->found().back();
    outcome.t = stop.t;
    y = stop.state;
  }
  keeper.Finish(outcome.t, y);
  if (events) {
    std::vector<EventPoint>& found = events->found();
    if (direction < 0.0) {
      std::reverse(found.begin(), found.end());  // in order of rising t
    }
    trajectory.events.insert(
        direction < 0.0 ? trajectory.events.begin() : trajectory.events.end(),
        found.begin(), found.end());
  }
  SideEnd result;
  result.end = EndOf(outcome, keeper);
  if (outcome.end == solver::OdeEnd::Fault) {
    result.fault = outcome.fault;
    result.state = y;
  }
  result.at = {outcome.t, Coordinate(settings.axes.horizontal, outcome.t, y),
               Coordinate(settings.axes.vertical, outcome.t, y)};
  return result;
}

// Widens a box over every point of each step: its end and a few points
// of the dense output inside it (a long step of dop853 may bulge).
class RangeKeeper final : public solver::OdeObserver {
 public:
  RangeKeeper(const TraceSettings& settings,
              int n,
              ProgressReporter& progress,
              const TimedPoint& start)
      : settings_(settings),
        progress_(progress),
        inside_(static_cast<std::size_t>(n)),
        box_{start.x, start.x, start.y, start.y} {}

  void WatchEvents(EventWatch* events) { events_ = events; }

  bool OnStep(const solver::OdeStep& step) override {
    progress_.Step(step.t_new);
    if (events_ != nullptr && !events_->Scan(step)) {
      // The trajectory ends at this event: its range ends there too.
      const EventPoint& stop = events_->found().back();
      Widen(stop.t, stop.state);
      return false;
    }
    constexpr int kPieces = 4;
    for (int k = 1; k < kPieces; ++k) {
      const double t = step.t_old + (step.t_new - step.t_old) * k / kPieces;
      step.Interpolate(t, inside_);
      Widen(t, inside_);
    }
    Widen(step.t_new, step.y_new);
    return true;
  }

  const Box& box() const { return box_; }

 private:
  void Widen(double t, std::span<const double> state) {
    const long double x = Coordinate(settings_.axes.horizontal, t, state);
    const long double y = Coordinate(settings_.axes.vertical, t, state);
    // A point with a non-finite coordinate is left out whole; an infinite one would stretch the
    // box without limit.
    if (std::isfinite(x) && std::isfinite(y)) {
      box_.x_min = std::min(box_.x_min, x);
      box_.x_max = std::max(box_.x_max, x);
      box_.y_min = std::min(box_.y_min, y);
      box_.y_max = std::max(box_.y_max, y);
    }
  }

  const TraceSettings& settings_;
  ProgressReporter& progress_;
  std::vector<double> inside_;
  EventWatch* events_ = nullptr;
  Box box_;
};

// The states every `dt` after t0, read from the dense output.
class Sampler final : public solver::OdeObserver {
 public:
  Sampler(double t0, double dt, std::vector<SampledState>& out)
      : t0_(t0), dt_(dt), out_(out) {}

  bool OnStep(const solver::OdeStep& step) override {
    for (;;) {
      const double t = t0_ + dt_ * static_cast<double>(next_);
      if (t > step.t_new) {
        return true;
      }
      SampledState& sample = out_.emplace_back();
      sample.t = t;
      sample.state.resize(step.y_new.size());
      step.Interpolate(t, sample.state);
      ++next_;
    }
  }

 private:
  double t0_;
  double dt_;
  std::vector<SampledState>& out_;
  long next_ = 1;  // the start is the first sample
};

}  // namespace

std::vector<SampledState> SampleTrajectory(SystemField& field,
                                           const StartState& start,
                                           double t1,
                                           const TraceSettings& settings,
                                           double dt) {
  std::vector<SampledState> samples = {{start.t, start.state}};
  Sampler sampler(start.t, dt, samples);
  std::vector<double> y = start.state;
  RunEngine(field, start.t, t1, settings, sampler, y);
  return samples;
}

Box RangeOfTrajectory(SystemField& field,
                      const StartState& start,
                      const TraceSettings& settings,
                      ProgressReporter& progress) {
  const double t_end = start.t + static_cast<double>(settings.span);
  progress.BeginPart(Progress::Pass::AddedCurves, start.t, t_end);
  const TimedPoint first{
      start.t, Coordinate(settings.axes.horizontal, start.t, start.state),
      Coordinate(settings.axes.vertical, start.t, start.state)};
  RangeKeeper keeper(settings, field.Dimension(), progress, first);
  // Only a stopping event changes the range.
  std::optional<EventWatch> events;
  if (settings.events != nullptr && settings.events->AnyStops()) {
    events.emplace(field, *settings.events);
    events->Begin(start.t, start.state);
    keeper.WatchEvents(&*events);
  }
  std::vector<double> y = start.state;
  RunEngine(field, start.t, t_end, settings, keeper, y);
  return keeper.box();
}

solver::OdeOutcome RunEngine(SystemField& field,
                             double t0,
                             double t1,
                             const TraceSettings& settings,
                             solver::OdeObserver& observer,
                             std::vector<double>& y) {
  solver::OdeSettings ode;
  ode.method = settings.method;
  ode.tolerances = {settings.rtol, settings.atol};
  ode.max_steps = kMaxSideSteps;
  solver::OdeIntegrator integrator(settings.method, field.Dimension());
  return integrator.Run(field, t0, t1, y, ode, observer);
}

Box BoxAround(const ViewRange& view) {
  // A view from 0 to 10 gives a box from -20 to 30, five times as wide.
  const long double width = view.x_max - view.x_min;
  const long double height = view.y_max - view.y_min;
  return {view.x_min - 2.0L * width, view.x_max + 2.0L * width,
          view.y_min - 2.0L * height, view.y_max + 2.0L * height};
}

Trajectory TraceTrajectory(SystemField& field,
                           const StartState& start,
                           Sides sides,
                           const TraceSettings& settings,
                           ProgressReporter& progress,
                           std::vector<StepRecord>* steps) {
  Trajectory trajectory;
  trajectory.start = {
      start.t, Coordinate(settings.axes.horizontal, start.t, start.state),
      Coordinate(settings.axes.vertical, start.t, start.state)};
  trajectory.start_state = start.state;
  TraceSides(
      sides,
      [&](double direction, Trajectory& out) {
        return TraceSide(field, start, out.start, direction, settings, out,
                         progress, direction > 0.0 ? steps : nullptr);
      },
      trajectory);
  return trajectory;
}

std::vector<Trajectory> TraceBothWays(const CompiledSystem& system,
                                      const std::vector<StartState>& starts,
                                      const TraceSettings& settings,
                                      ProgressReporter& progress) {
  std::vector<Trajectory> traced(starts.size());
  const std::size_t workers = std::min<std::size_t>(
      {starts.size(), std::max(1u, std::thread::hardware_concurrency()),
       kMaxTraceThreads});
  SystemField field(system);
  if (workers < 2) {
    for (std::size_t i = 0; i < starts.size(); ++i) {
      traced[i] =
          TraceTrajectory(field, starts[i], Sides::Both, settings, progress);
    }
    return traced;
  }
  // Worker w traces the starts w, w + workers, …; this thread is worker 0
  // and reports progress, the helpers stop when it stops.
  std::atomic<bool> stop{false};
  std::vector<std::exception_ptr> failures(workers);
  const ProgressCallback go_on = [&stop](const Progress&) {
    return !stop.load(std::memory_order_relaxed);
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
      helpers.emplace_back([&, w] {
        SystemField own(system);
        ProgressReporter quiet(go_on, 1);
        try {
          for (std::size_t i = w; i < starts.size(); i += workers) {
            traced[i] =
                TraceTrajectory(own, starts[i], Sides::Both, settings, quiet);
          }
        } catch (const CancelRequest&) {
          // This thread stopped first and says why.
        } catch (...) {
          failures[w] = std::current_exception();
        }
      });
    }
    try {
      for (std::size_t i = 0; i < starts.size(); i += workers) {
        traced[i] =
            TraceTrajectory(field, starts[i], Sides::Both, settings, progress);
        // Both sides of each of the helpers' starts of this round.
        const std::size_t beside = std::min(workers, starts.size() - i) - 1;
        progress.SkipParts(2 * static_cast<int>(beside));
      }
    } catch (...) {
      stop = true;
      throw;  // after the helpers have ended (jthread joins)
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
  return traced;
}

}  // namespace compute
