#include "compute/level_curves.h"

#include <cmath>
#include <map>
#include <utility>

#include "real/real6.h"
#include "real/recovery_point.h"

namespace compute {

namespace {

// A node coordinate: the Real6 value nearest to lo + (hi − lo) i / n.
long double NodeAt(long double lo, long double hi, int i, int n) {
  if (i == n) {
    return hi;
  }
  return real::RoundToReal6(lo + (hi - lo) * i / n);
}

// The midpoint of [a, b] as a Real6 value (b itself once none lies
// strictly between).
long double Midpoint(long double a, long double b) {
  return real::RoundToReal6(a + (b - a) / 2.0L);
}

// The level crossing on the edge from p to q, where F − level has the
// values fp and fq of opposite sides. Works along the edge's parameter
// u in [0, 1]: Illinois steps (a secant step that keeps the crossing
// bracketed) and, where a guess faults or stalls, halving; ends when the
// bracket's ends are neighbouring Real6 points.
model::Point RefineCrossing(const PlaneFunction& function,
                            long double level,
                            model::Point p,
                            model::Point q,
                            long double fp,
                            long double fq) {
  if (fp == 0.0L) {
    return p;
  }
  if (fq == 0.0L) {
    return q;
  }
  const bool along_x = p.y == q.y;
  long double a = along_x ? p.x : p.y;
  long double b = along_x ? q.x : q.y;
  long double fa = fp;
  long double fb = fq;
  auto at = [&](long double v) {
    return along_x ? model::Point{v, p.y} : model::Point{p.x, v};
  };
  int side = 0;  // which end stayed put in the last steps (Illinois)
  for (int iteration = 0; iteration < 200; ++iteration) {
    long double guess = real::RoundToReal6(a - fa * (b - a) / (fb - fa));
    const long double middle = Midpoint(a, b);
    if (middle == a || middle == b) {
      break;  // a and b are neighbours
    }
    if (!(guess > std::min(a, b) && guess < std::max(a, b)) ||
        iteration % 4 == 3) {
      guess = middle;  // a halving now and then bounds the work
    }
    const model::Point point = at(guess);
    const std::optional<long double> value = function(point.x, point.y);
    if (!value) {
      break;  // the bracket reaches a fault: keep what is known
    }
    const long double fg = *value - level;
    if (fg == 0.0L) {
      return point;
    }
    if ((fg < 0.0L) == (fa < 0.0L)) {
      a = guess;
      fa = fg;
      if (side == -1) {
        fb /= 2.0L;
      }
      side = -1;
    } else {
      b = guess;
      fb = fg;
      if (side == 1) {
        fa /= 2.0L;
      }
      side = 1;
    }
  }
  return std::fabs(fa) <= std::fabs(fb) ? at(a) : at(b);
}

using PointKey = std::pair<long double, long double>;

PointKey KeyOf(const model::Point& p) {
  return {p.x, p.y};
}

class Marcher {
 public:
  // With `ring`, the grid has one more cell on each side beyond the view:
  // the view's nodes are the same, the ring's lie a cell beyond its edges.
  Marcher(const PlaneFunction& function,
          const ViewRange& view,
          long double level,
          LevelGrid grid,
          bool ring = false)
      : function_(function),
        level_(level),
        grid_(ring ? LevelGrid{grid.columns + 2, grid.rows + 2} : grid),
        ring_(ring) {
    const int shift = ring ? 1 : 0;
    xs_.resize(grid_.columns + 1);
    ys_.resize(grid_.rows + 1);
    for (int i = 0; i <= grid.columns; ++i) {
      xs_[i + shift] = NodeAt(view.x_min, view.x_max, i, grid.columns);
    }
    for (int j = 0; j <= grid.rows; ++j) {
      ys_[j + shift] = NodeAt(view.y_min, view.y_max, j, grid.rows);
    }
    if (ring) {
      const long double cell_x = (view.x_max - view.x_min) / grid.columns;
      const long double cell_y = (view.y_max - view.y_min) / grid.rows;
      xs_.front() = real::RoundToReal6(view.x_min - cell_x);
      xs_.back() = real::RoundToReal6(view.x_max + cell_x);
      ys_.front() = real::RoundToReal6(view.y_min - cell_y);
      ys_.back() = real::RoundToReal6(view.y_max + cell_y);
    }
    values_.resize(xs_.size() * ys_.size());
    for (int j = 0; j <= grid_.rows; ++j) {
      for (int i = 0; i <= grid_.columns; ++i) {
        const std::optional<long double> v = function(xs_[i], ys_[j]);
        values_[Node(i, j)] = v ? std::optional(*v - level) : std::nullopt;
      }
    }
  }

  std::vector<LevelSegment> Segments() {
    std::vector<LevelSegment> segments;
    for (int j = 0; j < grid_.rows; ++j) {
      for (int i = 0; i < grid_.columns; ++i) {
        AddCell(i, j, segments);
      }
    }
    return segments;
  }

  // Whether `cell` lies in the view (always, without a ring).
  bool Inside(int cell) const {
    if (!ring_) {
      return true;
    }
    const int i = cell % grid_.columns;
    const int j = cell / grid_.columns;
    return i >= 1 && i < grid_.columns - 1 && j >= 1 && j < grid_.rows - 1;
  }

 private:
  std::size_t Node(int i, int j) const {
    return static_cast<std::size_t>(j) * (grid_.columns + 1) + i;
  }

  // The crossing on the edge between nodes (i0, j0) and (i1, j1), refined
  // once and remembered for the neighbouring cell.
  model::Point Crossing(int i0, int j0, int i1, int j1) {
    const std::pair<std::size_t, std::size_t> key{Node(i0, j0), Node(i1, j1)};
    if (auto found = crossings_.find(key); found != crossings_.end()) {
      return found->second;
    }
    const model::Point point = RefineCrossing(
        function_, level_, {xs_[i0], ys_[j0]}, {xs_[i1], ys_[j1]},
        *values_[key.first], *values_[key.second]);
    crossings_.emplace(key, point);
    return point;
  }

  // Corners counterclockwise from the lower left: 0 (i, j), 1 (i+1, j),
  // 2 (i+1, j+1), 3 (i, j+1); edge e runs from corner e to corner e+1.
  void AddCell(int i, int j, std::vector<LevelSegment>& segments) {
    const int ci[4] = {i, i + 1, i + 1, i};
    const int cj[4] = {j, j, j + 1, j + 1};
    long double v[4];
    bool above[4];
    for (int k = 0; k < 4; ++k) {
      const std::optional<long double>& value = values_[Node(ci[k], cj[k])];
      if (!value) {
        return;
      }
      v[k] = *value;
      above[k] = v[k] >= 0.0L;
    }
    int crossed[4];
    int count = 0;
    for (int e = 0; e < 4; ++e) {
      if (above[e] != above[(e + 1) % 4]) {
        crossed[count++] = e;
      }
    }
    if (count == 0) {
      return;
    }
    auto edge_point = [&](int e) {
      const int f = (e + 1) % 4;
      // Always from the lower-numbered node, so both cells share the key.
      return Node(ci[e], cj[e]) < Node(ci[f], cj[f])
                 ? Crossing(ci[e], cj[e], ci[f], cj[f])
                 : Crossing(ci[f], cj[f], ci[e], cj[e]);
    };
    const int cell = j * grid_.columns + i;
    // A crossing on a node (F there exactly at the level) is shared by its
    // edges; a piece from it to itself is no piece.
    auto add = [&](model::Point a, model::Point b) {
      if (KeyOf(a) != KeyOf(b)) {
        segments.push_back({cell, a, b});
      }
    };
    if (count == 2) {
      add(edge_point(crossed[0]), edge_point(crossed[1]));
      return;
    }
    // Four crossings: corners 0 and 2 on one side, 1 and 3 on the other.
    // The mean decides which pair of corners the curve keeps apart.
    const bool centre_above = (v[0] + v[1] + v[2] + v[3]) / 4.0L >= 0.0L;
    if (centre_above == above[0]) {
      add(edge_point(0), edge_point(1));
      add(edge_point(2), edge_point(3));
    } else {
      add(edge_point(3), edge_point(0));
      add(edge_point(1), edge_point(2));
    }
  }

  const PlaneFunction& function_;
  long double level_;
  LevelGrid grid_;
  bool ring_;
  std::vector<long double> xs_;
  std::vector<long double> ys_;
  std::vector<std::optional<long double>> values_;
  std::map<std::pair<std::size_t, std::size_t>, model::Point> crossings_;
};

}  // namespace

std::vector<LevelSegment> LevelSegments(const PlaneFunction& function,
                                        const ViewRange& view,
                                        long double level,
                                        LevelGrid grid) {
  Marcher marcher(function, view, level, grid);
  return marcher.Segments();
}

RingedSegments LevelSegmentsWithRing(const PlaneFunction& function,
                                     const ViewRange& view,
                                     long double level,
                                     LevelGrid grid) {
  Marcher marcher(function, view, level, grid, true);
  RingedSegments ringed;
  ringed.all = marcher.Segments();
  for (const LevelSegment& segment : ringed.all) {
    if (marcher.Inside(segment.cell)) {
      ringed.inside.push_back(segment);
    }
  }
  return ringed;
}

std::vector<Polyline> JoinSegments(const std::vector<LevelSegment>& segments) {
  // Segments meet where they share a crossing point exactly: both cells of
  // an edge use the one refined point.
  std::multimap<PointKey, std::size_t> ends;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    ends.emplace(KeyOf(segments[k].a), k);
    ends.emplace(KeyOf(segments[k].b), k);
  }
  std::vector<bool> used(segments.size(), false);
  // The unused segment that ends at `p`, if any.
  auto next_at = [&](const model::Point& p) -> std::optional<std::size_t> {
    const auto [first, last] = ends.equal_range(KeyOf(p));
    for (auto it = first; it != last; ++it) {
      if (!used[it->second]) {
        return it->second;
      }
    }
    return std::nullopt;
  };
  // Extends `line` from its back end as far as segments reach.
  auto extend = [&](std::vector<model::Point>& line) {
    while (std::optional<std::size_t> k = next_at(line.back())) {
      used[*k] = true;
      const LevelSegment& s = segments[*k];
      line.push_back(KeyOf(s.a) == KeyOf(line.back()) ? s.b : s.a);
    }
  };
  std::vector<Polyline> lines;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (used[k]) {
      continue;
    }
    used[k] = true;
    std::vector<model::Point> forward{segments[k].a, segments[k].b};
    extend(forward);
    std::vector<model::Point> backward{segments[k].a};
    extend(backward);
    Polyline line;
    line.points.assign(backward.rbegin(), backward.rend());
    line.points.insert(line.points.end(), forward.begin() + 1, forward.end());
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<Polyline> TraceLevelCurves(const PlaneFunction& function,
                                       const ViewRange& view,
                                       long double level,
                                       LevelGrid grid) {
  return JoinSegments(LevelSegments(function, view, level, grid));
}

}  // namespace compute
