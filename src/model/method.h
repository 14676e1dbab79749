#pragma once

#include <optional>
#include <string_view>

namespace model {

/// The methods of the binary64 engine.
enum class Method {
  Dopri5,   ///< Dormand–Prince 5(4) with dense output and stiffness test
  Dop853,   ///< Dormand–Prince 8(5,3), for tight tolerances
  England,  ///< the program's own 4(5) pair and step rule, in binary64
  Rodas,    ///< a stiff, L-stable Rosenbrock method with exact Jacobian
};

/// The method's name as the command line and problem files spell it
/// ("dopri5", "dop853", "england", "rodas").
std::string_view MethodName(Method method);

/// The method named `name` (case ignored), or nothing.
std::optional<Method> MethodNamed(std::string_view name);

}  // namespace model
