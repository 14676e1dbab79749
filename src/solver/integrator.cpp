/*
 * Converts a problem's stored numbers into the long doubles that stepping reads.
 */
#include "solver/integrator.h"

namespace solver {

IntegrationInput InputOf(const model::Problem& problem) {
  IntegrationInput input;
  input.x_min = real::LoadReal6(problem.x_min);
  input.x_max = real::LoadReal6(problem.x_max);
  input.y_start = real::LoadReal6(problem.y_start);
  // The sign isn't checked here; a negative accuracy faults in RkStep once y4 ≠ y5.
  input.accuracy = real::LoadReal6(problem.accuracy);
  return input;
}

}  // namespace solver
