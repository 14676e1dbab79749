#include "compute/branch_tracer.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "real/arithmetic_fault.h"

namespace compute {

namespace {

using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The corrector gives up after this many Newton steps; the step then
// halves.
constexpr int kMaxCorrectorSteps = 8;
// The tangent may turn by at most this angle (radians) in one step.
constexpr double kMaxTurn = 0.15;
// A fraction of the range: tolerance of "back at the start".
constexpr double kLoopTolerance = 0.5;

double Dot(std::span<const double> a, std::span<const double> b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i] * b[i];
  }
  return sum;
}

double Distance(std::span<const double> a, std::span<const double> b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  }
  return std::sqrt(sum);
}

// [J; rowᵀ]: the n × (n + 1) Jacobian bordered by one row.
Eigen::MatrixXd Bordered(std::span<const double> jacobian,
                         int n,
                         std::span<const double> row) {
  Eigen::MatrixXd m(n + 1, n + 1);
  m.topRows(n) = Eigen::Map<const RowMajorMatrix>(jacobian.data(), n, n + 1);
  for (int j = 0; j <= n; ++j) {
    m(n, j) = row[static_cast<std::size_t>(j)];
  }
  return m;
}

bool Inside(double p, const ContinuationSteps& steps) {
  return p >= steps.lo && p <= steps.hi;
}

}  // namespace

ContinuationSteps StepsFor(double from, double to) {
  const double range = std::fabs(to - from);
  ContinuationSteps steps;
  steps.lo = std::min(from, to);
  steps.hi = std::max(from, to);
  steps.initial = range / 200.0;
  steps.largest = range / 40.0;
  steps.smallest = range * 1e-10;
  return steps;
}

BranchTracer::BranchTracer(ParameterField& field,
                           const ContinuationSteps& steps,
                           ProgressReporter& progress)
    : field_(field),
      steps_(steps),
      progress_(progress),
      n_(field.Dimension()),
      jacobian_(static_cast<std::size_t>(n_ * (n_ + 1))),
      f_(static_cast<std::size_t>(n_)) {}

std::optional<std::vector<double>> BranchTracer::NullVector(
    const ContinuationPoint& u,
    double direction) {
  try {
    field_.Jacobian(u, jacobian_);
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  const Eigen::Map<const RowMajorMatrix> j(jacobian_.data(), n_, n_ + 1);
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(j, Eigen::ComputeFullV);
  const Eigen::VectorXd& sigma = svd.singularValues();
  // A null space of one line: the smallest of the n singular values is not
  // at rounding level too.
  if (sigma(n_ - 1) <= 1e-10 * std::max(1.0, sigma(0))) {
    return std::nullopt;
  }
  Eigen::VectorXd v = svd.matrixV().col(n_);
  double sign = v(n_);
  for (int i = 0; std::fabs(sign) < 1e-12 && i < n_; ++i) {
    sign = v(i);
  }
  if (sign * direction < 0.0) {
    v = -v;
  }
  return std::vector<double>(v.data(), v.data() + n_ + 1);
}

std::optional<std::vector<double>> BranchTracer::Tangent(
    const ContinuationPoint& u,
    std::span<const double> guide) {
  try {
    field_.Jacobian(u, jacobian_);
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  const Eigen::MatrixXd m = Bordered(jacobian_, n_, guide);
  Eigen::VectorXd e = Eigen::VectorXd::Zero(n_ + 1);
  e(n_) = 1.0;
  const Eigen::VectorXd z = m.partialPivLu().solve(e);
  const double norm = z.norm();
  if (!z.allFinite() || !(norm > 0.0)) {
    return std::nullopt;
  }
  std::vector<double> tangent(z.data(), z.data() + n_ + 1);
  for (double& value : tangent) {
    value /= norm;
  }
  return tangent;
}

std::optional<std::pair<ContinuationPoint, int>> BranchTracer::Correct(
    const ContinuationPoint& predicted,
    std::span<const double> normal) {
  ContinuationPoint u = predicted;
  Eigen::VectorXd rhs(n_ + 1);
  try {
    for (int step = 1; step <= kMaxCorrectorSteps; ++step) {
      field_.Evaluate(u, f_);
      field_.Jacobian(u, jacobian_);
      for (int i = 0; i < n_; ++i) {
        rhs(i) = -f_[static_cast<std::size_t>(i)];
      }
      double offset = 0.0;
      for (int i = 0; i <= n_; ++i) {
        offset += normal[static_cast<std::size_t>(i)] *
                  (u[static_cast<std::size_t>(i)] -
                   predicted[static_cast<std::size_t>(i)]);
      }
      rhs(n_) = -offset;
      const Eigen::VectorXd delta =
          Bordered(jacobian_, n_, normal).partialPivLu().solve(rhs);
      if (!delta.allFinite()) {
        return std::nullopt;
      }
      double size = 0.0;
      for (int i = 0; i <= n_; ++i) {
        u[static_cast<std::size_t>(i)] += delta(i);
        size = std::max(size, std::fabs(u[static_cast<std::size_t>(i)]));
      }
      if (delta.lpNorm<Eigen::Infinity>() <= 1e-11 * (1.0 + size)) {
        field_.Evaluate(u, f_);  // the point itself must not fault
        return std::pair{u, step};
      }
    }
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TracedPoint> BranchTracer::Describe(const ContinuationPoint& u,
                                                  std::vector<double> tangent) {
  TracedPoint point;
  point.u = u;
  point.tangent = std::move(tangent);
  try {
    field_.Jacobian(u, jacobian_);
    point.bordered_det =
        Bordered(jacobian_, n_, point.tangent).partialPivLu().determinant();
    const std::vector<std::complex<double>> eigenvalues = field_.Eigenvalues(u);
    double scale = 0.0;
    for (const double entry : jacobian_) {
      scale = std::max(scale, std::fabs(entry));
    }
    double nearest = INFINITY;
    for (const std::complex<double>& l : eigenvalues) {
      const bool complex = std::fabs(l.imag()) > 1e-7 * scale;
      if (l.real() > 0.0) {
        ++point.unstable;
        point.complex_unstable += complex ? 1 : 0;
      }
      if (complex && std::fabs(l.real()) < std::fabs(nearest)) {
        nearest = l.real();
      }
    }
    point.critical_real = std::isfinite(nearest) ? nearest : 0.0;
    point.stable = eigenvalues.back().real() < 0.0;
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  return point;
}

std::optional<TracedPoint> BranchTracer::OnEdge(const TracedPoint& a,
                                                const TracedPoint& b) {
  const double p_a = a.u[static_cast<std::size_t>(n_)];
  const double p_b = b.u[static_cast<std::size_t>(n_)];
  const double edge = p_b > steps_.hi ? steps_.hi : steps_.lo;
  if (p_a == edge) {
    return std::nullopt;  // a is on the edge already
  }
  const double s = (edge - p_a) / (p_b - p_a);
  std::vector<double> x(a.u.begin(), a.u.end() - 1);
  for (int i = 0; i < n_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    x[k] += s * (b.u[k] - a.u[k]);
  }
  std::optional<std::vector<double>> root = EquilibriumAt(field_, x, edge);
  if (!root || Distance(*root, x) > Distance(a.u, b.u)) {
    return std::nullopt;
  }
  root->push_back(edge);
  std::optional<std::vector<double>> tangent = Tangent(*root, a.tangent);
  if (!tangent) {
    return std::nullopt;
  }
  return Describe(*root, std::move(*tangent));
}

std::optional<TracedPoint> BranchTracer::Between(const TracedPoint& a,
                                                 const TracedPoint& b,
                                                 double s) {
  const double step = Dot(a.tangent, b.u) - Dot(a.tangent, a.u);
  ContinuationPoint predicted = a.u;
  for (std::size_t i = 0; i < predicted.size(); ++i) {
    predicted[i] += s * step * a.tangent[i];
  }
  auto corrected = Correct(predicted, a.tangent);
  if (!corrected) {
    return std::nullopt;
  }
  std::optional<std::vector<double>> tangent =
      Tangent(corrected->first, a.tangent);
  if (!tangent) {
    return std::nullopt;
  }
  return Describe(corrected->first, std::move(*tangent));
}

std::vector<TracedPoint> BranchTracer::TraceSide(const TracedPoint& start,
                                                 BranchEnd& end) {
  std::vector<TracedPoint> points;
  const TracedPoint* current = &start;
  double ds = steps_.initial;
  double travelled = 0.0;
  for (;;) {
    if (points.size() >= static_cast<std::size_t>(kMaxBranchPoints)) {
      end = BranchEnd::Points;
      return points;
    }
    if (ds < steps_.smallest) {
      end = BranchEnd::Stalled;
      return points;
    }
    ContinuationPoint predicted = current->u;
    for (std::size_t i = 0; i < predicted.size(); ++i) {
      predicted[i] += ds * current->tangent[i];
    }
    auto corrected = Correct(predicted, current->tangent);
    std::optional<std::vector<double>> tangent;
    if (corrected) {
      tangent = Tangent(corrected->first, current->tangent);
    }
    // A step that jumps (to another branch) or turns too sharply is taken
    // again at half the length.
    if (!tangent || Distance(corrected->first, current->u) > 2.0 * ds ||
        Dot(*tangent, current->tangent) < std::cos(kMaxTurn)) {
      ds /= 2.0;
      continue;
    }
    std::optional<TracedPoint> next =
        Describe(corrected->first, std::move(*tangent));
    if (!next) {
      ds /= 2.0;
      continue;
    }
    const double p = next->u[static_cast<std::size_t>(n_)];
    if (!Inside(p, steps_)) {
      if (std::optional<TracedPoint> edge = OnEdge(*current, *next)) {
        points.push_back(std::move(*edge));
      }
      end = BranchEnd::Range;
      return points;
    }
    for (int i = 0; i < n_; ++i) {
      if (!(std::fabs(next->u[static_cast<std::size_t>(i)]) < steps_.far)) {
        end = BranchEnd::Far;
        return points;
      }
    }
    travelled += Distance(next->u, current->u);
    // Back where it started, heading the same way: a closed loop.
    if (travelled > 4.0 * ds &&
        Distance(next->u, start.u) < kLoopTolerance * ds &&
        Dot(next->tangent, start.tangent) > 0.0) {
      end = BranchEnd::Closed;
      return points;
    }
    points.push_back(std::move(*next));
    current = &points.back();
    progress_.Step(p);
    const int iterations = corrected->second;
    const double factor = iterations <= 2   ? 1.6
                          : iterations <= 3 ? 1.2
                          : iterations >= 6 ? 0.6
                                            : 1.0;
    ds = std::min(ds * factor, steps_.largest);
  }
}

}  // namespace compute
