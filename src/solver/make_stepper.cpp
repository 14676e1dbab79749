/*
 * Maps a Method value to a newly allocated stepper for n components, which the caller owns and
 * drives through the OdeStepper interface.
 */
#include <memory>

#include "solver/dop853_stepper.h"
#include "solver/dopri5_stepper.h"
#include "solver/england_stepper.h"
#include "solver/ode_stepper.h"
#include "solver/rodas_stepper.h"

namespace solver {

std::unique_ptr<OdeStepper> MakeStepper(Method method, int n) {
  switch (method) {
    case Method::Dopri5:
      return std::make_unique<Dopri5Stepper>(n);
    case Method::Dop853:
      return std::make_unique<Dop853Stepper>(n);
    case Method::England:
      return std::make_unique<EnglandStepper>(n);
    case Method::Rodas:
      return std::make_unique<RodasStepper>(n);
  }
  // A value matching none of the cases yields null.
  return nullptr;
}

}  // namespace solver
