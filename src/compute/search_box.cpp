#include "compute/search_box.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace compute {

namespace {

// One prime per variable, enough for the engine's ten equations.
constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// Up to this many variables the 3^n cell centres are started from (729).
constexpr int kMaxGridDimension = 6;

// The radical inverse of `index` in `base`: its digits mirrored behind the
// point, a number in [0, 1).
double RadicalInverse(int index, int base) {
  double inverse = 0.0;
  double digit_value = 1.0 / base;
  while (index > 0) {
    inverse += (index % base) * digit_value;
    index /= base;
    digit_value /= base;
  }
  return inverse;
}

// The point of `box` at fractions `u` (each in [0, 1]) of its sides.
std::vector<double> PointAt(const SearchBox& box,
                            const std::vector<double>& u) {
  std::vector<double> point(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    point[i] = box.min[i] + (box.max[i] - box.min[i]) * u[i];
  }
  return point;
}

// The centres of the 3^n equal cells, the box's centre first.
void AddCellCentres(const SearchBox& box,
                    std::vector<std::vector<double>>& starts) {
  const int n = box.Dimension();
  int count = 1;
  for (int i = 0; i < n; ++i) {
    count *= 3;
  }
  // Digit 0 is the middle third, so cell 0 is the centre.
  constexpr double kThirds[] = {0.5, 1.0 / 6.0, 5.0 / 6.0};
  std::vector<double> u(n);
  for (int cell = 0; cell < count; ++cell) {
    int rest = cell;
    for (int i = 0; i < n; ++i) {
      u[i] = kThirds[rest % 3];
      rest /= 3;
    }
    starts.push_back(PointAt(box, u));
  }
}

}  // namespace

SearchBox SearchBoxAround(std::span<const double> states, int dimension) {
  return SearchBoxAround(std::span(&states, 1), dimension);
}

SearchBox SearchBoxAround(std::span<const std::span<const double>> parts,
                          int dimension) {
  assert(dimension >= 1);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  SearchBox box{std::vector<double>(dimension, kInfinity),
                std::vector<double>(dimension, -kInfinity)};
  // Point by point: a remainder per value would cost more than the test.
  const std::size_t n = static_cast<std::size_t>(dimension);
  for (const std::span<const double> states : parts) {
    assert(states.size() % n == 0);
    for (std::size_t k = 0; k < states.size(); k += n) {
      for (std::size_t i = 0; i < n; ++i) {
        const double v = states[k + i];
        if (std::isfinite(v)) {
          box.min[i] = std::min(box.min[i], v);
          box.max[i] = std::max(box.max[i], v);
        }
      }
    }
  }
  for (int i = 0; i < dimension; ++i) {
    if (box.min[i] > box.max[i]) {
      box.min[i] = -1.0;
      box.max[i] = 1.0;
      continue;
    }
    const double width = box.max[i] - box.min[i];
    const double margin =
        width > 0.0 ? width / 10.0 : std::max(1.0, std::fabs(box.min[i]));
    box.min[i] -= margin;
    box.max[i] += margin;
  }
  return box;
}

std::vector<std::vector<double>> SearchStarts(const SearchBox& box,
                                              int scattered) {
  const int n = box.Dimension();
  assert(n >= 1 && n <= static_cast<int>(std::size(kPrimes)));
  assert(scattered >= 0);
  std::vector<std::vector<double>> starts;
  if (n <= kMaxGridDimension) {
    AddCellCentres(box, starts);
  } else {
    starts.push_back(PointAt(box, std::vector<double>(n, 0.5)));
  }
  // Index 0 would be the corner min, so the sequence starts at 1.
  std::vector<double> u(n);
  for (int index = 1; index <= scattered; ++index) {
    for (int i = 0; i < n; ++i) {
      u[i] = RadicalInverse(index, kPrimes[i]);
    }
    starts.push_back(PointAt(box, u));
  }
  return starts;
}

}  // namespace compute
