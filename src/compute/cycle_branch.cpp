#include "compute/cycle_branch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>

#include "compute/periodic_orbit.h"
#include "real/arithmetic_fault.h"

namespace compute {

namespace {

using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The first step away from the Hopf point, as a fraction of the range.
constexpr double kFirstStep = 0.01;
// The largest and the smallest step, as fractions of the range.
constexpr double kLargestStep = 0.025;
constexpr double kSmallestStep = 1e-7;

// The unit vector Re v of the eigenvector v of the Jacobian at the Hopf
// point whose eigenvalue is nearest iω.
std::optional<Eigen::VectorXd> CriticalDirection(SystemField& field,
                                                 const SpecialPoint& hopf) {
  const int n = field.Dimension();
  std::vector<double> jacobian(static_cast<std::size_t>(n * n));
  std::vector<double> dfdt(static_cast<std::size_t>(n));
  try {
    field.Jacobian(0.0, hopf.state, jacobian, dfdt);
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  const Eigen::Map<const RowMajorMatrix> matrix(jacobian.data(), n, n);
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(matrix);
  Eigen::Index best = 0;
  const std::complex<double> target(0.0, hopf.frequency);
  (solver.eigenvalues().array() - target).abs().minCoeff(&best);
  const Eigen::VectorXcd v = solver.eigenvectors().col(best);
  Eigen::VectorXd direction = v.real();
  if (direction.norm() < 1e-3 * v.norm()) {
    direction = v.imag();
  }
  return direction.normalized();
}

BranchPoint PointOf(const Cycle& cycle, double p) {
  BranchPoint point;
  point.value = p;
  point.state = cycle.state;
  point.stable = cycle.stable.value_or(false);
  point.period = cycle.period;
  point.min = cycle.minimum;
  point.max = cycle.maximum;
  return point;
}

// The first cycle at p = hopf + step: from the equilibrium there plus
// circles of a few radii in the critical direction.
std::optional<Cycle> FirstCycle(SystemField& field,
                                const SpecialPoint& hopf,
                                const Eigen::VectorXd& direction,
                                double step,
                                const CycleSettings& settings) {
  const double scale =
      1.0 + Eigen::Map<const Eigen::VectorXd>(
                hopf.state.data(), static_cast<Eigen::Index>(hopf.state.size()))
                .lpNorm<Eigen::Infinity>();
  const double period = 2.0 * std::numbers::pi / hopf.frequency;
  for (const double radius : {0.3, 0.1, 1.0}) {
    CycleGuess guess{hopf.state, period};
    for (std::size_t i = 0; i < guess.state.size(); ++i) {
      guess.state[i] += radius * std::sqrt(std::fabs(step)) * scale *
                        direction(static_cast<Eigen::Index>(i));
    }
    if (std::optional<Cycle> cycle = ShootCycle(field, guess, settings)) {
      return cycle;
    }
  }
  return std::nullopt;
}

}  // namespace

Branch FollowCycles(CompiledSystem& system,
                    int parameter,
                    const SpecialPoint& hopf,
                    double lo,
                    double hi,
                    double period_limit,
                    ProgressReporter& progress) {
  double& p = system.parameters[static_cast<std::size_t>(parameter)];
  const double saved = p;
  SystemField field(system);
  Branch branch;
  branch.kind = BranchKind::Cycles;
  p = hopf.value;
  const std::optional<Eigen::VectorXd> direction =
      CriticalDirection(field, hopf);
  if (!direction) {
    p = saved;
    return branch;
  }
  const CycleSettings settings;
  const double range = hi - lo;
  const double birth_period = 2.0 * std::numbers::pi / hopf.frequency;
  // The side of the Hopf point where the cycles are.
  double side = 0.0;
  std::optional<Cycle> cycle;
  for (const double s : {1.0, -1.0}) {
    p = std::clamp(hopf.value + s * kFirstStep * range, lo, hi);
    if (p != hopf.value && (cycle = FirstCycle(field, hopf, *direction,
                                               p - hopf.value, settings))) {
      side = s;
      break;
    }
  }
  if (!cycle) {
    p = saved;
    return branch;
  }
  BranchPoint birth;
  birth.value = hopf.value;
  birth.state = hopf.state;
  birth.stable = cycle->stable.value_or(false);
  birth.period = birth_period;
  birth.min = birth.max = hopf.state;
  branch.points.push_back(birth);
  branch.points.push_back(PointOf(*cycle, p));
  double step = kFirstStep * range;
  branch.first_end = BranchEnd::Collapsed;
  for (;;) {
    const BranchPoint& last = branch.points.back();
    progress.Step(last.value);
    if (last.period > period_limit * birth_period) {
      branch.last_end = BranchEnd::Period;
      break;
    }
    if (last.value == (side > 0.0 ? hi : lo)) {
      branch.last_end = BranchEnd::Range;
      break;
    }
    if (branch.points.size() >= static_cast<std::size_t>(kMaxCyclePoints)) {
      branch.last_end = BranchEnd::Points;
      break;
    }
    if (step < kSmallestStep * range) {
      branch.last_end = BranchEnd::Stalled;
      break;
    }
    p = std::clamp(last.value + side * step, lo, hi);
    // The guess carried on along the secant of the last two cycles.
    const BranchPoint& before = branch.points[branch.points.size() - 2];
    const double along = branch.points.size() > 2 && last.value != before.value
                             ? (p - last.value) / (last.value - before.value)
                             : 0.0;
    CycleGuess guess{last.state,
                     last.period + along * (last.period - before.period)};
    if (branch.points.size() > 2) {
      for (std::size_t i = 0; i < guess.state.size(); ++i) {
        guess.state[i] += along * (last.state[i] - before.state[i]);
      }
    }
    std::optional<Cycle> next = ShootCycle(field, guess, settings);
    if (!next) {
      step /= 2.0;
      continue;
    }
    branch.points.push_back(PointOf(*next, p));
    if (next->iterations <= 3) {
      step = std::min(step * 1.5, kLargestStep * range);
    }
  }
  p = saved;
  return branch;
}

}  // namespace compute
