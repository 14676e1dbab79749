#include "compute/equilibria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "compute/classify_equilibrium.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"
#include "real/recovery_point.h"

namespace compute {

namespace {

constexpr int kMaxNewtonSteps = 100;
// An equilibrium this far outside the view (relative to its size) is on
// its edge.
constexpr long double kEdgeSlack = 1e-9L;

// The crossing of segments p0p1 and q0q1 (ends included), if any.
std::optional<model::Point> Intersect(const LevelSegment& p,
                                      const LevelSegment& q) {
  const long double rx = p.b.x - p.a.x;
  const long double ry = p.b.y - p.a.y;
  const long double sx = q.b.x - q.a.x;
  const long double sy = q.b.y - q.a.y;
  const long double denominator = rx * sy - ry * sx;
  const long double qx = q.a.x - p.a.x;
  const long double qy = q.a.y - p.a.y;
  if (denominator == 0.0L) {
    // Parallel: touching ends still count (nullclines along grid lines).
    if (p.a == q.a || p.a == q.b) {
      return p.a;
    }
    if (p.b == q.a || p.b == q.b) {
      return p.b;
    }
    return std::nullopt;
  }
  const long double u = (qx * sy - qy * sx) / denominator;
  const long double v = (qx * ry - qy * rx) / denominator;
  if (u < 0.0L || u > 1.0L || v < 0.0L || v > 1.0L) {
    return std::nullopt;
  }
  return model::Point{p.a.x + u * rx, p.a.y + u * ry};
}

// The points where a piece of f = 0 and a piece of g = 0 end together,
// each once. Where both functions are exactly 0 on a grid node, marching
// squares counts the node with the positive side, so each curve leaves its
// pieces only in the cells where a neighbouring node is negative: the two
// curves end at that node in different cells and no cell holds both.
std::vector<model::Point> SharedEnds(const std::vector<LevelSegment>& f,
                                     const std::vector<LevelSegment>& g) {
  std::set<std::pair<long double, long double>> f_ends;
  for (const LevelSegment& segment : f) {
    f_ends.insert({segment.a.x, segment.a.y});
    f_ends.insert({segment.b.x, segment.b.y});
  }
  std::set<std::pair<long double, long double>> shared;
  for (const LevelSegment& segment : g) {
    for (const model::Point& p : {segment.a, segment.b}) {
      if (f_ends.count({p.x, p.y}) != 0) {
        shared.insert({p.x, p.y});
      }
    }
  }
  std::vector<model::Point> points;
  for (const auto& [x, y] : shared) {
    points.push_back({x, y});
  }
  return points;
}

// Where Newton needs to start: points where pieces of both curves end
// together, segment crossings per shared cell, or a point of the f piece
// when the two pieces of a cell do not cross.
std::vector<model::Point> Candidates(const std::vector<LevelSegment>& f,
                                     const std::vector<LevelSegment>& g) {
  std::vector<model::Point> points = SharedEnds(f, g);
  std::multimap<int, const LevelSegment*> g_by_cell;
  for (const LevelSegment& segment : g) {
    g_by_cell.emplace(segment.cell, &segment);
  }
  std::map<int, bool> crossed;  // cells that share pieces: found a crossing?
  for (const LevelSegment& segment : f) {
    const auto [first, last] = g_by_cell.equal_range(segment.cell);
    for (auto it = first; it != last; ++it) {
      bool& found = crossed[segment.cell];
      if (std::optional<model::Point> p = Intersect(segment, *it->second)) {
        points.push_back(*p);
        found = true;
      }
    }
  }
  for (const LevelSegment& segment : f) {
    auto it = crossed.find(segment.cell);
    if (it != crossed.end() && !it->second) {
      points.push_back({(segment.a.x + segment.b.x) / 2.0L,
                        (segment.a.y + segment.b.y) / 2.0L});
      it->second = true;  // one start per cell is enough
    }
  }
  return points;
}

// Newton's method from `start` in binary64; the root, or nothing when it
// does not settle. Once a step moves less than a 1e-11th of the view, two
// more steps take the root to full precision (the convergence is
// quadratic).
std::optional<model::Point> Newton(const SystemField& field,
                                   long double t,
                                   model::Point start,
                                   const ViewRange& view) {
  const long double x_tolerance = (view.x_max - view.x_min) * 1e-11L;
  const long double y_tolerance = (view.y_max - view.y_min) * 1e-11L;
  std::optional<model::Point> root;
  const std::optional<real::Fault> fault = real::RunWithRecoveryPoint([&] {
    long double x = static_cast<double>(start.x);
    long double y = static_cast<double>(start.y);
    int polish = -1;  // steps left once settled
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
      const std::array<formula::DualValue, 2> d = field.Dual(t, x, y);
      if (d[0].value == 0.0L && d[1].value == 0.0L) {
        root = model::Point{x, y};
        return;
      }
      const long double fx = d[0].d_dx;
      const long double fy = d[0].d_dy;
      const long double gx = d[1].d_dx;
      const long double gy = d[1].d_dy;
      const long double det = fx * gy - fy * gx;
      if (det == 0.0L || !std::isfinite(det)) {
        return;
      }
      const long double dx = (d[0].value * gy - d[1].value * fy) / det;
      const long double dy = (d[1].value * fx - d[0].value * gx) / det;
      const long double next_x = static_cast<double>(x - dx);
      const long double next_y = static_cast<double>(y - dy);
      const bool settled = std::fabs(next_x - x) <= x_tolerance &&
                           std::fabs(next_y - y) <= y_tolerance;
      x = next_x;
      y = next_y;
      if (settled && polish < 0) {
        polish = 2;
      }
      if (polish == 0) {
        root = model::Point{x, y};
        return;
      }
      if (polish > 0) {
        --polish;
      }
      if (!(std::fabs(x) < 1e30L && std::fabs(y) < 1e30L)) {
        return;
      }
    }
  });
  if (fault) {
    return std::nullopt;
  }
  return root;
}

// Within the view, up to kEdgeSlack of its size: the axes' ends are 6-byte
// values that may lie a hair inside an equilibrium on the edge (0 as
// 1.1E-13).
bool Inside(const ViewRange& view, model::Point p) {
  const long double x_slack = (view.x_max - view.x_min) * kEdgeSlack;
  const long double y_slack = (view.y_max - view.y_min) * kEdgeSlack;
  return p.x >= view.x_min - x_slack && p.x <= view.x_max + x_slack &&
         p.y >= view.y_min - y_slack && p.y <= view.y_max + y_slack;
}

}  // namespace

std::vector<Equilibrium> FindEquilibria(
    const SystemField& field,
    long double t,
    const ViewRange& view,
    const std::vector<LevelSegment>& f_segments,
    const std::vector<LevelSegment>& g_segments) {
  const long double same_x = (view.x_max - view.x_min) * 1e-7L;
  const long double same_y = (view.y_max - view.y_min) * 1e-7L;
  std::vector<Equilibrium> found;
  for (const model::Point& start : Candidates(f_segments, g_segments)) {
    const std::optional<model::Point> root = Newton(field, t, start, view);
    if (!root || !Inside(view, *root)) {
      continue;
    }
    const bool known =
        std::any_of(found.begin(), found.end(), [&](const Equilibrium& e) {
          return std::fabs(e.at[0] - root->x) <= same_x &&
                 std::fabs(e.at[1] - root->y) <= same_y;
        });
    if (known) {
      continue;
    }
    // The root's values are binary64 ones (Newton rounds every iterate).
    std::array<double, 4> jacobian{};
    real::RunWithRecoveryPoint([&] {
      const std::array<formula::DualValue, 2> d =
          field.Dual(t, root->x, root->y);
      jacobian = {
          static_cast<double>(d[0].d_dx), static_cast<double>(d[0].d_dy),
          static_cast<double>(d[1].d_dx), static_cast<double>(d[1].d_dy)};
    });
    found.push_back(ClassifyEquilibrium(
        {static_cast<double>(root->x), static_cast<double>(root->y)},
        jacobian));
  }
  // In reading order, so that the list does not depend on the grid's walk.
  std::sort(found.begin(), found.end(),
            [](const Equilibrium& a, const Equilibrium& b) {
              return a.at[1] != b.at[1] ? a.at[1] > b.at[1] : a.at[0] < b.at[0];
            });
  return found;
}

}  // namespace compute
