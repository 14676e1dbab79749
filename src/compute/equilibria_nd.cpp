#include "compute/equilibria_nd.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>

#include <Eigen/Dense>

#include "real/arithmetic_fault.h"

namespace compute {

namespace {

using Vector = Eigen::VectorXd;
using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

constexpr int kMaxNewtonSteps = 100;
// The line search halves the step at most this often (down to 1/4096).
constexpr int kMaxHalvings = 12;
// Armijo's constant: a damped step must cut |f| by this share of λ.
constexpr double kSufficientDecrease = 1e-4;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// Roots this close (relative to the box) are one; roots this far outside
// the box are outside.
constexpr double kSameRoot = 1e-7;
// A step this small (relative to the box) that no longer lowers |f| is the
// rounding noise of f around its root, where a multiple root's iterates
// end.
constexpr double kStallStep = 1e-6;
// A component this small (relative to the box) is 0 but for rounding.
constexpr double kZeroNoise = 1e-12;
// An iterate this many box widths beyond the box is lost.
constexpr double kReach = 10.0;

struct Evaluation {
  Vector value;
  RowMajorMatrix jacobian;
};

// f and its Jacobian at x, or nothing where the field faults or gives
// something that is not finite.
std::optional<Evaluation> Evaluate(const FieldWithJacobian& field,
                                   const Vector& x) {
  const int n = static_cast<int>(x.size());
  Evaluation e{Vector(n), RowMajorMatrix(n, n)};
  try {
    field(std::span<const double>(x.data(), n),
          std::span<double>(e.value.data(), n),
          std::span<double>(e.jacobian.data(), std::size_t(n) * n));
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  if (!e.value.allFinite() || !e.jacobian.allFinite()) {
    return std::nullopt;
  }
  return e;
}

class RootFinder {
 public:
  RootFinder(const FieldWithJacobian& field, const SearchBox& box)
      : field_(field), n_(box.Dimension()), min_(n_), width_(n_) {
    for (int i = 0; i < n_; ++i) {
      min_[i] = box.min[i];
      width_[i] = box.max[i] - box.min[i];
    }
  }

  // Newton's method from `start`: the root, or nothing.
  std::optional<Vector> Newton(const Vector& start) const {
    Vector x = start;
    std::optional<Evaluation> at_x = Evaluate(field_, x);
    for (int step = 0; at_x && step < kMaxNewtonSteps; ++step) {
      if ((at_x->value.array() == 0.0).all()) {
        return x;
      }
      const std::optional<Vector> d = NewtonStep(*at_x);
      if (!d) {
        return std::nullopt;
      }
      if (AtRoundingLevel(*d, x)) {
        return x + *d;
      }
      std::optional<Evaluation> at_trial = DampedStep(x, *d, *at_x);
      if (!at_trial) {
        // No trial lowers |f|: the root's noise, or a dead end.
        if (RelativeSize(*d) <= kStallStep) {
          return x;
        }
        return std::nullopt;
      }
      at_x = std::move(at_trial);
    }
    return std::nullopt;
  }

  // The root with each component that is zero but for rounding noise
  // (within kZeroNoise of the box's width) set to 0, where f is no larger
  // there: Newton from another start ends at 1e-48 as well as at 0.
  Vector Tidied(const Vector& root) const {
    Vector tidy = root;
    for (int i = 0; i < n_; ++i) {
      if (std::fabs(tidy[i]) <= kZeroNoise * width_[i]) {
        tidy[i] = 0.0;
      }
    }
    if (tidy == root) {
      return root;
    }
    const std::optional<Evaluation> at_root = Evaluate(field_, root);
    const std::optional<Evaluation> at_tidy = Evaluate(field_, tidy);
    if (at_root && at_tidy && at_tidy->value.norm() <= at_root->value.norm()) {
      return tidy;
    }
    return root;
  }

  // True when `x` lies in the box, up to kSameRoot of its width.
  bool InBox(const Vector& x) const {
    for (int i = 0; i < n_; ++i) {
      const double slack = kSameRoot * width_[i];
      if (x[i] < min_[i] - slack || x[i] > min_[i] + width_[i] + slack) {
        return false;
      }
    }
    return true;
  }

  // True when `a` and `b` are one root: within kSameRoot of the box's
  // width in every variable.
  bool Same(const Vector& a, const Vector& b) const {
    for (int i = 0; i < n_; ++i) {
      if (std::fabs(a[i] - b[i]) > kSameRoot * width_[i]) {
        return false;
      }
    }
    return true;
  }

 private:
  // The Newton step d with J d = −f, the least-squares one of least size
  // where J is singular; nothing where that does not bring the linear
  // model of f halfway to 0 (no root in that direction).
  std::optional<Vector> NewtonStep(const Evaluation& e) const {
    const Eigen::CompleteOrthogonalDecomposition<RowMajorMatrix> solver(
        e.jacobian);
    Vector d = solver.solve(-e.value);
    if (!d.allFinite()) {
      return std::nullopt;
    }
    if (solver.rank() < n_ &&
        (e.jacobian * d + e.value).norm() > 0.5 * e.value.norm()) {
      return std::nullopt;
    }
    return d;
  }

  // Moves x along d by the largest λ of 1, 1/2, 1/4, … that lowers |f|
  // enough (Armijo), skipping trials that fault or leave the reach; the
  // evaluation there, or nothing.
  std::optional<Evaluation> DampedStep(Vector& x,
                                       const Vector& d,
                                       const Evaluation& at_x) const {
    const double norm = at_x.value.norm();
    double lambda = 1.0;
    for (int halving = 0; halving <= kMaxHalvings; ++halving) {
      const Vector trial = x + lambda * d;
      if (InReach(trial)) {
        std::optional<Evaluation> e = Evaluate(field_, trial);
        if (e &&
            e->value.norm() <= (1.0 - kSufficientDecrease * lambda) * norm) {
          x = trial;
          return e;
        }
      }
      lambda /= 2.0;
    }
    return std::nullopt;
  }

  // True when every component of the step is at binary64's rounding level
  // of x (with a floor far below the box's size for roots at 0).
  bool AtRoundingLevel(const Vector& d, const Vector& x) const {
    for (int i = 0; i < n_; ++i) {
      if (std::fabs(d[i]) >
          4.0 * kEpsilon * (std::fabs(x[i]) + 1e-3 * width_[i])) {
        return false;
      }
    }
    return true;
  }

  // The largest component of d relative to the box's width.
  double RelativeSize(const Vector& d) const {
    return (d.array().abs() / width_.array()).maxCoeff();
  }

  bool InReach(const Vector& x) const {
    for (int i = 0; i < n_; ++i) {
      const double margin = kReach * width_[i];
      if (!(x[i] >= min_[i] - margin && x[i] <= min_[i] + width_[i] + margin)) {
        return false;
      }
    }
    return true;
  }

  const FieldWithJacobian& field_;
  int n_;
  Vector min_;
  Vector width_;
};

// Lexicographic order of the states.
bool Before(const Equilibrium& a, const Equilibrium& b) {
  return std::lexicographical_compare(a.at.begin(), a.at.end(), b.at.begin(),
                                      b.at.end());
}

}  // namespace

std::vector<Equilibrium> FindEquilibriaNd(const FieldWithJacobian& field,
                                          const SearchBox& box) {
  const int n = box.Dimension();
  assert(n >= 1 && n <= 10);
  assert(static_cast<int>(box.max.size()) == n);
  const RootFinder finder(field, box);
  std::vector<Vector> roots;
  for (const std::vector<double>& start : SearchStarts(box)) {
    std::optional<Vector> root =
        finder.Newton(Eigen::Map<const Vector>(start.data(), n));
    if (root) {
      root = finder.Tidied(*root);
    }
    if (root && finder.InBox(*root) &&
        std::none_of(roots.begin(), roots.end(), [&](const Vector& known) {
          return finder.Same(known, *root);
        })) {
      roots.push_back(*root);
    }
  }
  std::vector<Equilibrium> found;
  for (const Vector& root : roots) {
    const std::optional<Evaluation> e = Evaluate(field, root);
    if (!e) {
      continue;  // f has no value at the limit of its iterates
    }
    found.push_back(ClassifyEquilibrium(
        std::vector<double>(root.begin(), root.end()),
        std::span<const double>(e->jacobian.data(), std::size_t(n) * n)));
  }
  std::sort(found.begin(), found.end(), Before);
  return found;
}

}  // namespace compute
