#include "compute/bifurcation_points.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>

#include "real/arithmetic_fault.h"

namespace compute {

namespace {

using RowMajorMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

constexpr int kMaxNewtonSteps = 30;
// Halvings of a bracket before a special point is given up.
constexpr int kMaxHalvings = 8;

double Distance(std::span<const double> a, std::span<const double> b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  }
  return std::sqrt(sum);
}

// F at u and its Jacobian [F_x F_p] (n × (n + 1), row-major).
struct Linearisation {
  std::vector<double> f;
  std::vector<double> j;
  int n;
  double Fx(int row, int col) const {
    return j[static_cast<std::size_t>(row * (n + 1) + col)];
  }
  double Fp(int row) const {
    return j[static_cast<std::size_t>(row * (n + 1) + n)];
  }
};

Linearisation Linearise(ParameterField& field, std::span<const double> u) {
  const int n = field.Dimension();
  Linearisation l{std::vector<double>(static_cast<std::size_t>(n)),
                  std::vector<double>(static_cast<std::size_t>(n * (n + 1))),
                  n};
  field.Evaluate(u.first(static_cast<std::size_t>(n + 1)), l.f);
  field.Jacobian(u.first(static_cast<std::size_t>(n + 1)), l.j);
  return l;
}

Eigen::MatrixXd StateMatrix(const Linearisation& l) {
  Eigen::MatrixXd m(l.n, l.n);
  for (int i = 0; i < l.n; ++i) {
    for (int k = 0; k < l.n; ++k) {
      m(i, k) = l.Fx(i, k);
    }
  }
  return m;
}

// The fold's system at z = (x, p, φ) with the normalisation c.
AugmentedSystem FoldSystem(ParameterField& field, std::vector<double> c) {
  return [&field, c](std::span<const double> z, std::span<double> g) {
    const Linearisation l = Linearise(field, z);
    const int n = l.n;
    const std::span<const double> phi = z.subspan(n + 1);
    double norm = -1.0;
    for (int i = 0; i < n; ++i) {
      g[i] = l.f[i];
      double row = 0.0;
      for (int k = 0; k < n; ++k) {
        row += l.Fx(i, k) * phi[k];
      }
      g[n + i] = row;
      norm += c[i] * phi[i];
    }
    g[2 * n] = norm;
  };
}

// The Hopf point's system at z = (x, p, ω, a, b) with the normalisation c.
AugmentedSystem HopfSystem(ParameterField& field, std::vector<double> c) {
  return [&field, c](std::span<const double> z, std::span<double> g) {
    const Linearisation l = Linearise(field, z);
    const int n = l.n;
    const double omega = z[n + 1];
    const std::span<const double> a = z.subspan(n + 2, n);
    const std::span<const double> b = z.subspan(2 * n + 2, n);
    double ca = -1.0;
    double cb = 0.0;
    for (int i = 0; i < n; ++i) {
      double fa = 0.0;
      double fb = 0.0;
      for (int k = 0; k < n; ++k) {
        fa += l.Fx(i, k) * a[k];
        fb += l.Fx(i, k) * b[k];
      }
      g[i] = l.f[i];
      g[n + i] = fa + omega * b[i];
      g[2 * n + i] = fb - omega * a[i];
      ca += c[i] * a[i];
      cb += c[i] * b[i];
    }
    g[3 * n] = ca;
    g[3 * n + 1] = cb;
  };
}

// The branch point's system at z = (x, p, β, ψ) with the normalisation c.
AugmentedSystem BranchSystem(ParameterField& field, std::vector<double> c) {
  return [&field, c](std::span<const double> z, std::span<double> g) {
    const Linearisation l = Linearise(field, z);
    const int n = l.n;
    const double beta = z[n + 1];
    const std::span<const double> psi = z.subspan(n + 2, n);
    double along_p = 0.0;
    double norm = -1.0;
    for (int i = 0; i < n; ++i) {
      double column = 0.0;
      for (int k = 0; k < n; ++k) {
        column += l.Fx(k, i) * psi[k];
      }
      g[i] = l.f[i] + beta * psi[i];
      g[n + i] = column;
      along_p += psi[i] * l.Fp(i);
      norm += c[i] * psi[i];
    }
    g[2 * n] = along_p;
    g[2 * n + 1] = norm;
  };
}

// z0 of the fold's system at u: φ the right singular vector of F_x's
// smallest singular value.
std::vector<double> FoldStart(const Linearisation& l,
                              const ContinuationPoint& u,
                              std::vector<double>& c) {
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(StateMatrix(l),
                                              Eigen::ComputeFullV);
  const Eigen::VectorXd phi = svd.matrixV().col(l.n - 1);
  std::vector<double> z = u;
  c.assign(phi.data(), phi.data() + l.n);
  z.insert(z.end(), c.begin(), c.end());
  return z;
}

// z0 of the branch point's system: ψ the left singular vector of F_x's
// smallest singular value, β = 0.
std::vector<double> BranchStart(const Linearisation& l,
                                const ContinuationPoint& u,
                                std::vector<double>& c) {
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(StateMatrix(l),
                                              Eigen::ComputeFullU);
  const Eigen::VectorXd psi = svd.matrixU().col(l.n - 1);
  std::vector<double> z = u;
  z.push_back(0.0);
  c.assign(psi.data(), psi.data() + l.n);
  z.insert(z.end(), c.begin(), c.end());
  return z;
}

// z0 of the Hopf system: the eigenvector a + ib of the complex eigenvalue
// with ω > 0 nearest the imaginary axis, scaled so that cᵀa = 1, cᵀb = 0.
// Nothing when F_x has no complex pair.
std::optional<std::vector<double>> HopfStart(const Linearisation& l,
                                             const ContinuationPoint& u,
                                             std::vector<double>& c) {
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(StateMatrix(l));
  int best = -1;
  for (int k = 0; k < l.n; ++k) {
    const std::complex<double> value = solver.eigenvalues()(k);
    if (value.imag() > 0.0 &&
        (best < 0 || std::fabs(value.real()) <
                         std::fabs(solver.eigenvalues()(best).real()))) {
      best = k;
    }
  }
  if (best < 0) {
    return std::nullopt;
  }
  Eigen::VectorXcd v = solver.eigenvectors().col(best);
  int largest = 0;
  v.cwiseAbs().maxCoeff(&largest);
  v *= std::conj(v(largest)) / std::abs(v(largest));
  const Eigen::VectorXd real = v.real().normalized();
  const std::complex<double> along = real.dot(v);  // cᵀv
  v /= along;
  std::vector<double> z = u;
  z.push_back(solver.eigenvalues()(best).imag());
  c.assign(real.data(), real.data() + l.n);
  for (int i = 0; i < l.n; ++i) {
    z.push_back(v(i).real());
  }
  for (int i = 0; i < l.n; ++i) {
    z.push_back(v(i).imag());
  }
  return z;
}

// The zero of the linear interpolation of a test with values ta at a and tb
// at b, as a fraction of the step (0.5 when they do not differ in sign).
double ZeroFraction(double ta, double tb) {
  if (!(ta * tb < 0.0)) {
    return 0.5;
  }
  return std::clamp(ta / (ta - tb), 0.0, 1.0);
}

double TestFraction(SpecialKind kind,
                    const TracedPoint& a,
                    const TracedPoint& b) {
  switch (kind) {
    case SpecialKind::Fold:
      return ZeroFraction(a.tangent.back(), b.tangent.back());
    case SpecialKind::Hopf:
      return ZeroFraction(a.critical_real, b.critical_real);
    case SpecialKind::Branch:
      return ZeroFraction(a.bordered_det, b.bordered_det);
  }
  return 0.5;
}

// Newton on the defining system of `kind` from the point at the fraction s
// of the chord from a to b; the point if it lands near the step.
std::optional<LocatedPoint> NewtonFrom(ParameterField& field,
                                       SpecialKind kind,
                                       const TracedPoint& a,
                                       const TracedPoint& b) {
  const int n = field.Dimension();
  const double s = TestFraction(kind, a, b);
  ContinuationPoint u = a.u;
  for (std::size_t i = 0; i < u.size(); ++i) {
    u[i] += s * (b.u[i] - a.u[i]);
  }
  std::vector<double> c;
  std::optional<std::vector<double>> z0;
  AugmentedSystem system;
  try {
    const Linearisation l = Linearise(field, u);
    switch (kind) {
      case SpecialKind::Fold:
        z0 = FoldStart(l, u, c);
        system = FoldSystem(field, c);
        break;
      case SpecialKind::Hopf:
        z0 = HopfStart(l, u, c);
        system = HopfSystem(field, c);
        break;
      case SpecialKind::Branch:
        z0 = BranchStart(l, u, c);
        system = BranchSystem(field, c);
        break;
    }
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  if (!z0) {
    return std::nullopt;
  }
  std::optional<std::vector<double>> z = SolveAugmented(system, *z0);
  if (!z) {
    return std::nullopt;
  }
  LocatedPoint located;
  located.u.assign(z->begin(), z->begin() + n + 1);
  // A root of the system that is not the one bracketed (another branch's,
  // or ω = 0 where a real pair meets) is no answer.
  const double step = Distance(a.u, b.u);
  if (Distance(located.u, a.u) > 2.0 * step + 1e-9 ||
      Distance(located.u, b.u) > 2.0 * step + 1e-9) {
    return std::nullopt;
  }
  if (kind == SpecialKind::Hopf) {
    located.frequency = std::fabs((*z)[static_cast<std::size_t>(n + 1)]);
    if (!(located.frequency > 1e-8)) {
      return std::nullopt;
    }
  }
  return located;
}

}  // namespace

std::optional<std::vector<double>> SolveAugmented(const AugmentedSystem& g,
                                                  std::vector<double> z) {
  const auto m = static_cast<int>(z.size());
  std::vector<double> value(z.size());
  std::vector<double> plus(z.size());
  std::vector<double> minus(z.size());
  Eigen::MatrixXd jacobian(m, m);
  try {
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      g(z, value);
      for (int j = 0; j < m; ++j) {
        const double saved = z[j];
        const double h = 1e-6 * std::max(1.0, std::fabs(saved));
        z[j] = saved + h;
        g(z, plus);
        z[j] = saved - h;
        g(z, minus);
        z[j] = saved;
        for (int i = 0; i < m; ++i) {
          jacobian(i, j) = (plus[i] - minus[i]) / (2.0 * h);
        }
      }
      const Eigen::VectorXd delta =
          jacobian.fullPivLu().solve(-Eigen::Map<Eigen::VectorXd>(
              value.data(), static_cast<Eigen::Index>(m)));
      if (!delta.allFinite()) {
        return std::nullopt;
      }
      double size = 0.0;
      for (int j = 0; j < m; ++j) {
        z[j] += delta(j);
        size = std::max(size, std::fabs(z[j]));
      }
      if (delta.lpNorm<Eigen::Infinity>() <= 1e-12 * (1.0 + size)) {
        return z;
      }
    }
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<SpecialKind> BracketedKinds(const TracedPoint& a,
                                        const TracedPoint& b) {
  std::vector<SpecialKind> kinds;
  if ((a.bordered_det > 0.0) != (b.bordered_det > 0.0)) {
    kinds.push_back(SpecialKind::Branch);
  }
  if (a.tangent.back() * b.tangent.back() < 0.0) {
    kinds.push_back(SpecialKind::Fold);
  }
  // A complex pair crossed, and the real eigenvalues did not: the count of
  // unstable ones changed by as much as that of the complex ones.
  const int complex_change = b.complex_unstable - a.complex_unstable;
  if (complex_change != 0 && b.unstable - a.unstable == complex_change) {
    kinds.push_back(SpecialKind::Hopf);
  }
  return kinds;
}

std::optional<LocatedPoint> LocateSpecialPoint(BranchTracer& tracer,
                                               SpecialKind kind,
                                               const TracedPoint& a,
                                               const TracedPoint& b) {
  TracedPoint left = a;
  TracedPoint right = b;
  for (int halving = 0;; ++halving) {
    if (auto located = NewtonFrom(tracer.field(), kind, left, right)) {
      return located;
    }
    if (halving == kMaxHalvings) {
      return std::nullopt;
    }
    std::optional<TracedPoint> middle = tracer.Between(left, right, 0.5);
    if (!middle) {
      return std::nullopt;
    }
    const std::vector<SpecialKind> first = BracketedKinds(left, *middle);
    if (std::find(first.begin(), first.end(), kind) != first.end()) {
      right = std::move(*middle);
    } else {
      left = std::move(*middle);
    }
  }
}

std::optional<std::vector<double>> SecondDirection(
    ParameterField& field,
    const ContinuationPoint& u,
    std::span<const double> tangent) {
  const int n = field.Dimension();
  std::vector<double> j(static_cast<std::size_t>(n * (n + 1)));
  try {
    field.Jacobian(u, j);
  } catch (const real::ArithmeticFault&) {
    return std::nullopt;
  }
  const Eigen::Map<const RowMajorMatrix> matrix(j.data(), n, n + 1);
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(matrix, Eigen::ComputeFullV);
  const Eigen::VectorXd& sigma = svd.singularValues();
  if (sigma(n - 1) > 1e-6 * std::max(1.0, sigma(0))) {
    return std::nullopt;
  }
  const Eigen::MatrixXd null = svd.matrixV().rightCols(2);
  const Eigen::Map<const Eigen::VectorXd> t(tangent.data(), n + 1);
  // The branch's own tangent within the null space, and the direction
  // orthogonal to it there.
  const Eigen::VectorXd own = (null * (null.transpose() * t)).normalized();
  Eigen::VectorXd other = null.col(0) - null.col(0).dot(own) * own;
  if (other.norm() < 0.5) {
    other = null.col(1) - null.col(1).dot(own) * own;
  }
  other.normalize();
  return std::vector<double>(other.data(), other.data() + n + 1);
}

}  // namespace compute
