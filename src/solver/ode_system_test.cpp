#include "solver/ode_system.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace solver {
namespace {

// f_i = sin(t) · y_i² + y_{i+1} · exp(t / 4) (cyclic in i), so that every
// f depends on t and on two components; the default Jacobian is compared
// with the exact one.
class Coupled final : public OdeSystem {
 public:
  explicit Coupled(int n) : n_(n) {}
  int Dimension() const override { return n_; }
  void Evaluate(double t,
                std::span<const double> y,
                std::span<double> dydt) override {
    for (int i = 0; i < n_; ++i) {
      dydt[i] = std::sin(t) * y[i] * y[i] + y[(i + 1) % n_] * std::exp(t / 4);
    }
  }
  void Exact(double t,
             std::span<const double> y,
             std::span<double> jacobian,
             std::span<double> dfdt) const {
    std::fill(jacobian.begin(), jacobian.end(), 0.0);
    for (int i = 0; i < n_; ++i) {
      const int next = (i + 1) % n_;
      jacobian[i * n_ + i] += 2.0 * std::sin(t) * y[i];
      jacobian[i * n_ + next] += std::exp(t / 4);
      dfdt[i] = std::cos(t) * y[i] * y[i] + y[next] * std::exp(t / 4) / 4;
    }
  }

 private:
  int n_;
};

TEST(OdeSystemTest, DefaultJacobianMatchesTheExactOne) {
  struct Row {
    std::string name;
    int n;
    double t;
    double y_scale;
  };
  const Row rows[] = {
      {"one equation", 1, 0.7, 1.0},
      {"small values", 3, 0.3, 1e-6},
      {"large values and large t", 4, 40.0, 1e5},
      {"more than kMaxEquations", kMaxEquations + 3, 2.0, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Coupled system(row.n);
    std::vector<double> y(row.n);
    for (int i = 0; i < row.n; ++i) {
      y[i] = row.y_scale * (1.0 + 0.5 * i - 0.1 * i * i);
    }
    std::vector<double> jacobian(row.n * row.n);
    std::vector<double> dfdt(row.n);
    std::vector<double> exact_jacobian(row.n * row.n);
    std::vector<double> exact_dfdt(row.n);
    system.Jacobian(row.t, y, jacobian, dfdt);
    system.Exact(row.t, y, exact_jacobian, exact_dfdt);
    // Forward differences with step sqrt(eps) keep about half the digits.
    double size = 0.0;
    for (const double v : exact_jacobian) {
      size = std::max(size, std::fabs(v));
    }
    for (int k = 0; k < row.n * row.n; ++k) {
      EXPECT_NEAR(jacobian[k], exact_jacobian[k], 1e-6 * size) << "entry " << k;
    }
    double dfdt_size = 0.0;
    for (const double v : exact_dfdt) {
      dfdt_size = std::max(dfdt_size, std::fabs(v));
    }
    for (int i = 0; i < row.n; ++i) {
      EXPECT_NEAR(dfdt[i], exact_dfdt[i], 1e-6 * dfdt_size) << "df/dt " << i;
    }
  }
}

}  // namespace
}  // namespace solver
