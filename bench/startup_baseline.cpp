// The least program that computes what `dglplot solve` computes for the
// default problem: the same core (compiler, solver, plot file text), no
// command line, desktop or picture outputs. bench/startup.sh compares the
// two as whole processes.
#include <cstdio>
#include <string>

#include "compute/solve.h"
#include "files/plot_file.h"
#include "model/problem.h"

int main() {
  model::Problem problem;
  model::SetDefaults(problem);
  const compute::Result run = compute::Solve(problem);
  if (!run.ok()) {
    return 2;
  }
  const std::string text =
      files::PlotFileText(problem.formula, *run.solved()->plot);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0
                                                                         : 74;
}
