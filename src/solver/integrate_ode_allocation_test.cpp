// A run of the one loop allocates nothing: the integrator holds its work
// arrays from its construction on. Counted by replacing the global
// operator new of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "solver/integrate_ode.h"
#include "solver/ode_systems_for_test.h"

namespace {

// The program-wide allocation count that the replaced operator new keeps;
// global because the replaced operator new can reach nothing else.
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace solver {
namespace {

TEST(IntegrateOdeAllocationTest, RunsAllocateNothing) {
  for (const Method method :
       {Method::Dopri5, Method::Dop853, Method::England}) {
    SCOPED_TRACE(static_cast<int>(method));
    auto f = testing::VanDerPol(3.0);
    testing::NoObserver observer;
    OdeSettings settings;
    settings.method = method;
    settings.tolerances = {1e-8, 1e-8};
    OdeIntegrator integrator(method, 2);
    std::vector<double> y = {2.0, 0.0};
    const long before = allocations;
    for (const double t1 : {10.0, -3.0, 0.5}) {
      y = {2.0, 0.0};
      EXPECT_EQ(integrator.Run(f, 0.0, t1, y, settings, observer).end,
                OdeEnd::Reached);
    }
    EXPECT_EQ(allocations - before, 0);
  }
}

}  // namespace
}  // namespace solver
