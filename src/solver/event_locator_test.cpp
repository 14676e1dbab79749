#include "solver/event_locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "solver/integrate_ode.h"
#include "solver/ode_systems_for_test.h"

namespace solver {
namespace {

using model::EventDirection;
using G = std::function<double(double t, std::span<const double> y)>;

// Event functions given as callables.
class TestFunctions final : public EventFunctions {
 public:
  struct Event {
    G g;
    EventDirection direction = EventDirection::Any;
    bool stop = false;
  };
  explicit TestFunctions(std::vector<Event> events)
      : events_(std::move(events)) {}
  int Count() const override { return static_cast<int>(events_.size()); }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> g) override {
    for (int i = 0; i < Count(); ++i) {
      g[static_cast<std::size_t>(i)] = EvaluateOne(i, t, y);
    }
  }
  double EvaluateOne(int i, double t, std::span<const double> y) override {
    return events_[static_cast<std::size_t>(i)].g(t, y);
  }
  EventDirection Direction(int i) const override {
    return events_[static_cast<std::size_t>(i)].direction;
  }
  bool Stops(int i) const override {
    return events_[static_cast<std::size_t>(i)].stop;
  }

 private:
  std::vector<Event> events_;
};

// Exact dense output of y(t) = p(t) over any step.
class ExactStep final : public StepInterpolant {
 public:
  explicit ExactStep(std::function<double(double)> p) : p_(std::move(p)) {}
  void At(double t, std::span<double> out) const override { out[0] = p_(t); }

 private:
  std::function<double(double)> p_;
};

// The zeros found over the steps between the points of `grid`.
std::vector<EventHit> HitsOver(TestFunctions& functions,
                               const std::function<double(double)>& p,
                               const std::vector<double>& grid) {
  EventLocator locator(functions, 1);
  const ExactStep dense(p);
  std::vector<double> y{p(grid.front())};
  locator.Begin(grid.front(), y);
  std::vector<EventHit> all;
  for (std::size_t k = 1; k < grid.size(); ++k) {
    y[0] = p(grid[k]);
    const bool go_on = locator.Scan(grid[k], y, dense);
    all.insert(all.end(), locator.hits().begin(), locator.hits().end());
    if (!go_on) {
      break;
    }
  }
  return all;
}

double Y(std::span<const double> y) {
  return y[0];
}

// y' = 3x² + 12x − 4 from y(−8) = −120: y = (x + 6)(x + 2)(x − 2). In one
// step over [−8, 4] the ends have opposite signs once, yet all three zeros
// are found.
double Cubic(double x) {
  return (x + 6.0) * (x + 2.0) * (x - 2.0);
}

TEST(EventLocatorTest, FindsThreeZerosInsideOneStep) {
  const struct {
    EventDirection direction;
    std::vector<double> zeros;
  } rows[] = {
      {EventDirection::Any, {-6.0, -2.0, 2.0}},
      {EventDirection::Up, {-6.0, 2.0}},
      {EventDirection::Down, {-2.0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.direction));
    TestFunctions functions(
        {{[](double, auto y) { return Y(y); }, row.direction}});
    const std::vector<EventHit> hits = HitsOver(functions, Cubic, {-8.0, 4.0});
    ASSERT_EQ(hits.size(), row.zeros.size());
    for (std::size_t k = 0; k < hits.size(); ++k) {
      EXPECT_NEAR(hits[k].t, row.zeros[k], 1e-12);
    }
  }
}

TEST(EventLocatorTest, StopEndsAtTheFirstZero) {
  TestFunctions functions(
      {{[](double, auto y) { return Y(y); }, EventDirection::Any, true}});
  const std::vector<EventHit> hits = HitsOver(functions, Cubic, {-8.0, 4.0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].t, -6.0, 1e-12);
  EXPECT_TRUE(hits[0].up);
}

// A zero exactly at a step's end, a zero exactly at a scanned point, a
// grazing crossing (a triple zero) and a touch at a scanned point: each
// found once.
TEST(EventLocatorTest, FindsEachZeroOnce) {
  const struct {
    const char* name;
    std::function<double(double)> p;
    std::vector<double> grid;
    std::vector<double> zeros;
  } rows[] = {
      {"at a step's end",
       [](double t) { return t - 1.0; },
       {0.0, 1.0, 2.0, 3.0},
       {1.0}},
      {"at a scanned point",
       [](double t) { return t - 1.0; },
       {0.0, 3.0},
       {1.0}},
      {"grazing",
       [](double t) { return std::pow(t - 1.0, 3); },
       {0.0, 0.7, 1.3, 2.0},
       {1.0}},
      {"touching",
       [](double t) { return (t - 1.0) * (t - 1.0); },
       {0.0, 3.0, 6.0},
       {1.0}},
      {"from a zero start",
       [](double t) { return std::sin(t); },
       {0.0, 1.0, 2.0, 3.0, 4.0},
       {std::numbers::pi}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TestFunctions functions({{[](double, auto y) { return Y(y); }}});
    const std::vector<EventHit> hits = HitsOver(functions, row.p, row.grid);
    ASSERT_EQ(hits.size(), row.zeros.size());
    for (std::size_t k = 0; k < hits.size(); ++k) {
      EXPECT_NEAR(hits[k].t, row.zeros[k], 1e-6);
    }
  }
}

TEST(EventLocatorTest, HermiteStepMatchesEndsAndSlopesAndACubic) {
  // A cubic is its own Hermite interpolant.
  const auto p = [](double t) { return Cubic(t); };
  const auto dp = [](double t) { return 3.0 * t * t + 12.0 * t - 4.0; };
  const std::vector<double> y0{p(-8.0)}, f0{dp(-8.0)}, y1{p(4.0)}, f1{dp(4.0)};
  const HermiteStep step(-8.0, y0, f0, 4.0, y1, f1);
  std::vector<double> out(1);
  for (double t : {-8.0, -6.5, -2.0, 0.25, 4.0}) {
    step.At(t, out);
    EXPECT_NEAR(out[0], p(t), 1e-12 * 200.0) << t;
  }
}

// Observes a run of the engine with a locator.
class LocatingObserver final : public OdeObserver {
 public:
  LocatingObserver(EventLocator& locator, std::vector<EventHit>& hits)
      : locator_(locator), hits_(hits) {}
  bool OnStep(const OdeStep& step) override {
    const OdeStepInterpolant dense(step);
    const bool go_on = locator_.Scan(step.t_new, step.y_new, dense);
    hits_.insert(hits_.end(), locator_.hits().begin(), locator_.hits().end());
    return go_on;
  }

 private:
  EventLocator& locator_;
  std::vector<EventHit>& hits_;
};

// x' = −y, y' = x from (1, 0): x = cos t is 0 at π/2 + kπ, which dop853's
// dense output finds to 1e-12 relative.
TEST(EventLocatorTest, OscillatorZerosMatchTheExactTimes) {
  testing::FunctionSystem f = testing::Oscillator();
  TestFunctions functions({{[](double, auto y) { return y[0]; }}});
  EventLocator locator(functions, 2);
  std::vector<double> y{1.0, 0.0};
  locator.Begin(0.0, y);
  std::vector<EventHit> hits;
  LocatingObserver observer(locator, hits);
  OdeSettings settings;
  settings.method = Method::Dop853;
  settings.tolerances = {1e-14, 1e-14};
  OdeIntegrator integrator(Method::Dop853, 2);
  integrator.Run(f, 0.0, 60.0, y, settings, observer);
  ASSERT_EQ(hits.size(), 19u);  // π/2 + kπ < 60 for k = 0 … 18
  for (std::size_t k = 0; k < hits.size(); ++k) {
    const double exact = std::numbers::pi * (0.5 + static_cast<double>(k));
    EXPECT_NEAR(hits[k].t, exact, 1e-12 * exact) << k;
    EXPECT_EQ(hits[k].up, k % 2 == 1);
  }
}

TEST(EventLocatorTest, FindRootReachesFullPrecision) {
  const double root =
      FindRoot([](double t) { return t * t - 2.0; }, 1.0, -1.0, 2.0, 2.0);
  EXPECT_NEAR(root, std::sqrt(2.0), 4e-16);
}

}  // namespace
}  // namespace solver
