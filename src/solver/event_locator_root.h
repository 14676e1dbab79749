#pragma once

// FindRoot of event_locator.h (a template, so the root search calls g
// directly).

#include <algorithm>
#include <cmath>
#include <limits>

namespace solver {

template <typename G>
double FindRoot(G&& g, double a, double g_a, double b, double g_b) {
  constexpr double kEps = std::numeric_limits<double>::epsilon();
  constexpr int kMaxIterations = 200;
  int kept = 0;  // -1: a was kept last time, +1: b was
  for (int k = 0; k < kMaxIterations; ++k) {
    const double width = std::fabs(b - a);
    if (width <= 2.0 * kEps * std::max(std::fabs(a), std::fabs(b)) ||
        width == 0.0) {
      break;
    }
    double c = (a * g_b - b * g_a) / (g_b - g_a);
    // Every fourth try halves the bracket, so that a stalled side cannot
    // slow the search to a crawl.
    if (!(c > std::min(a, b) && c < std::max(a, b)) || k % 4 == 3) {
      c = a + (b - a) / 2.0;
      if (c == a || c == b) {
        break;
      }
    }
    const double g_c = g(c);
    if (g_c == 0.0) {
      return c;
    }
    if (std::isnan(g_c)) {
      // No value: keep the half towards b, so the search still narrows.
      a = c;
      kept = 0;
      continue;
    }
    if ((g_c > 0.0) == (g_b > 0.0)) {
      b = c;
      g_b = g_c;
      if (kept == -1) {
        g_a /= 2.0;
      }
      kept = -1;
    } else {
      a = c;
      g_a = g_c;
      if (kept == 1) {
        g_b /= 2.0;
      }
      kept = 1;
    }
  }
  return std::fabs(g_a) < std::fabs(g_b) ? a : b;
}

}  // namespace solver
