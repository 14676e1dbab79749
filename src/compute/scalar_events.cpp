#include "compute/scalar_events.h"

#include <array>
#include <optional>

#include "real/arithmetic_fault.h"
#include "real/recovery_point.h"
#include "solver/range_pass.h"

namespace compute {

namespace {

// Ends the pass once a stopping event is found.
struct EventsDone {};

// Watches the range pass: the interpolant of each step from its ends and
// the slopes f there (the slope at a step's end is the next step's first
// stage, so it faults only where the next step would).
class ScalarEventWatch {
 public:
  ScalarEventWatch(solver::FormulaSlope& f,
                   const solver::IntegrationInput& input,
                   const CompiledSystem& names,
                   const CompiledEvents& events,
                   ProgressReporter& progress,
                   std::vector<EventPoint>& found)
      : f_(f),
        x_max_(static_cast<double>(input.x_max)),
        functions_(names, events),
        locator_(functions_, 2),
        progress_(progress),
        found_(found) {
    y0_ = {static_cast<double>(input.x_min),
           static_cast<double>(input.y_start)};
    f0_ = {1.0, static_cast<double>(f_(y0_[0], y0_[1]))};
    locator_.Begin(y0_[0], y0_);
  }

  void OnStep(long double x, long double y, long double /*h*/) {
    progress_.Step(x);
    const std::array<double, 2> y1{static_cast<double>(x),
                                   static_cast<double>(y)};
    const std::array<double, 2> f1{1.0, static_cast<double>(f_(y1[0], y1[1]))};
    const solver::HermiteStep dense(y0_[0], y0_, f0_, y1[0], y1, f1);
    const bool go_on = locator_.Scan(y1[0], y1, dense);
    std::vector<EventPoint> hits;
    AppendHits(locator_, hits);
    for (EventPoint& hit : hits) {
      // The last step may pass x_max; its events beyond are not the
      // problem's.
      if (hit.t > x_max_) {
        throw EventsDone{};
      }
      found_.push_back(std::move(hit));
    }
    if (!go_on) {
      throw EventsDone{};
    }
    y0_ = y1;
    f0_ = f1;
  }
  void OnStored(long double /*x*/, long double /*y*/) {}

 private:
  solver::FormulaSlope& f_;
  double x_max_;
  EventField functions_;
  solver::EventLocator locator_;
  ProgressReporter& progress_;
  std::vector<EventPoint>& found_;
  std::array<double, 2> y0_{};
  std::array<double, 2> f0_{};
};

}  // namespace

std::vector<EventPoint> LocateScalarEvents(
    solver::FormulaSlope& f,
    const solver::IntegrationInput& input,
    const CompiledSystem& names,
    const CompiledEvents& events,
    ProgressReporter& progress) {
  std::vector<EventPoint> found;
  progress.BeginPart(Progress::Pass::Range, input.x_min, input.x_max);
  try {
    // A fault ends the events where it happens, as it ends the curve.
    real::RunWithRecoveryPoint([&] {
      ScalarEventWatch watch(f, input, names, events, progress, found);
      solver::SolverState state;
      solver::IntegrateRange(f, input, state, watch);
    });
  } catch (const EventsDone&) {
    // A stopping event or the end of the range.
  }
  return found;
}

}  // namespace compute
