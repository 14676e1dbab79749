#pragma once

// The variational equations of a system: the state y of y' = f(t, y) and
// k tangent vectors v' = J(t, y) v riding along as extra components of one
// system, so that the engine's one loop integrates both with the same steps
// and the same error control. With k = n and the tangents starting as the
// identity they form the fundamental matrix (after a period of a cycle, its
// monodromy matrix); Lyapunov exponents follow k tangents kept orthonormal.

#include <span>
#include <vector>

#include "solver/ode_system.h"

namespace compute {

/// y' = f(t, y) with k tangent vectors v_j' = J(t, y) v_j: n + n·k
/// components, the state first, then tangent j at n + n·j … n + n·j + n − 1
/// (the tangents are the columns of an n × k matrix stored column by
/// column). J comes from f.Jacobian (exact for SystemField, by dual
/// numbers). The system's own Jacobian (for Rodas) is the default forward
/// differences. Allocates only in its constructor.
class VariationalSystem final : public solver::OdeSystem {
 public:
  /// Over `f` (which must outlive it) with `tangents` >= 1 tangent vectors.
  VariationalSystem(solver::OdeSystem& f, int tangents);

  int Dimension() const override { return n_ + n_ * k_; }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> dydt) override;

  /// n, the dimension of f.
  int StateDimension() const { return n_; }
  /// k, the number of tangent vectors.
  int Tangents() const { return k_; }

  /// The whole state for `state` (n values) with the tangents the first k
  /// columns of the n × n identity.
  std::vector<double> StartWithIdentity(std::span<const double> state) const;

 private:
  solver::OdeSystem& f_;
  int n_;
  int k_;
  std::vector<double> jacobian_;
  std::vector<double> dfdt_;
};

}  // namespace compute
