// The least program that computes what `dglplot solve` computes for the
// default problem: the same core (compiler, solver, plot file text), no
// command line, desktop or picture outputs. bench/startup.sh compares the
// two as whole processes.
#include <cstdio>
#include <string>

#include "compute/solve.h"
#include "problem/plot_file.h"
#include "problem/problem.h"

int main() {
  problem::Problem problem;
  problem::SetDefaults(problem);
  const compute::Result run = compute::Solve(problem);
  if (!run.plot) {
    return 2;
  }
  const std::string text = problem::PlotFileText(problem.formula, *run.plot);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0
                                                                         : 74;
}
