#include "compute/trace_sides.h"

#include <gtest/gtest.h>

#include <vector>

namespace compute {
namespace {

// A side of a made-up two-variable problem: from the start (t = 0) it
// keeps the points t = ±1, ±2 with state (t, 10 t), then ends as `end`
// says, at t = ±3 for a fault.
struct MadeUpSide {
  TrajectoryEnd backward = TrajectoryEnd::Reached;
  TrajectoryEnd forward = TrajectoryEnd::Reached;
  std::vector<double> directions;

  SideEnd operator()(double direction, Trajectory& out) {
    directions.push_back(direction);
    for (int k = 1; k <= 2; ++k) {
      const long double t = direction * k;
      out.points.push_back({t, t, 10 * t});
      out.states.insert(out.states.end(),
                        {static_cast<double>(t), static_cast<double>(10 * t)});
    }
    SideEnd side;
    side.end = direction < 0 ? backward : forward;
    if (side.end == TrajectoryEnd::Fault) {
      side.fault =
          direction < 0 ? real::Fault::Overflow : real::Fault::DivisionByZero;
      side.at = {3 * direction, 3 * direction, 30 * direction};
    }
    return side;
  }
};

Trajectory FromOrigin() {
  Trajectory trajectory;
  trajectory.start = {0, 0, 0};
  trajectory.start_state = {0, 0};
  return trajectory;
}

TEST(TraceSidesTest, BothSidesComeInRisingTimeWithTheStartBetween) {
  Trajectory trajectory = FromOrigin();
  MadeUpSide side;
  TraceSides(Sides::Both, side, trajectory);
  EXPECT_EQ(side.directions, (std::vector<double>{-1.0, 1.0}));
  std::vector<long double> times;
  for (const TimedPoint& point : trajectory.points) {
    times.push_back(point.t);
  }
  EXPECT_EQ(times, (std::vector<long double>{-2, -1, 0, 1, 2}));
  // Each point's two states turn with it, not one by one.
  EXPECT_EQ(trajectory.states,
            (std::vector<double>{-2, -20, -1, -10, 0, 0, 1, 10, 2, 20}));
  EXPECT_FALSE(trajectory.fault_at);
}

TEST(TraceSidesTest, TheBackwardFaultIsTheTrajectorysWhenBothSidesFault) {
  Trajectory trajectory = FromOrigin();
  MadeUpSide side{TrajectoryEnd::Fault, TrajectoryEnd::Fault, {}};
  TraceSides(Sides::Both, side, trajectory);
  EXPECT_EQ(trajectory.backward_end, TrajectoryEnd::Fault);
  EXPECT_EQ(trajectory.forward_end, TrajectoryEnd::Fault);
  ASSERT_TRUE(trajectory.fault_at);
  EXPECT_EQ(trajectory.fault_at->t, -3);
  EXPECT_EQ(trajectory.fault, real::Fault::Overflow);
}

TEST(TraceSidesTest, OneSideTracesOnlyThatSide) {
  struct Row {
    Sides sides;
    std::vector<double> directions;
    long double first;
    long double last;
  };
  const Row rows[] = {
      {Sides::Forward, {1.0}, 0, 2},
      {Sides::Backward, {-1.0}, -2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.directions.front());
    Trajectory trajectory = FromOrigin();
    MadeUpSide side{TrajectoryEnd::Fault, TrajectoryEnd::StepBudget, {}};
    TraceSides(row.sides, side, trajectory);
    EXPECT_EQ(side.directions, row.directions);
    ASSERT_EQ(trajectory.points.size(), 3u);
    EXPECT_EQ(trajectory.points.front().t, row.first);
    EXPECT_EQ(trajectory.points.back().t, row.last);
    EXPECT_EQ(trajectory.states.size(), 6u);
  }
}

}  // namespace
}  // namespace compute
