#include "problem/problem.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

namespace problem {

void SetDefaults(Problem& problem) {
  problem.formula = "cos(x)*y";
  problem.x_min = real::StoreReal6(-8.0L);
  problem.x_max = real::StoreReal6(0.0L);
  // The start value lies on the solution y = exp(sin x); it is worked out in
  // extended precision from the single-precision constant −8 and only then
  // rounded to a Real6.
  const long double x_min = static_cast<long double>(-8.0f);
  problem.y_start = real::StoreReal6(std::exp(std::sin(x_min)));
  problem.accuracy = real::StoreReal6(1e-9L);
}

bool FileExists(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  // A directory opens on Linux but cannot be read as a file.
  struct stat info {};
  const bool is_directory =
      fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
  std::fclose(file);
  return !is_directory;
}

}  // namespace problem
