/*
 * Converts between methods and their names by scanning one shared table, so both directions agree
 * on the spelling.
 */
#include "model/method.h"

#include "model/names.h"

#include <array>
#include <utility>

namespace model {

namespace {

constexpr std::array<std::pair<Method, std::string_view>, 4> kMethodNames = {{
    {Method::Dopri5, "dopri5"},
    {Method::Dop853, "dop853"},
    {Method::England, "england"},
    {Method::Rodas, "rodas"},
}};

}  // namespace

std::string_view MethodName(Method method) {
  for (const auto& [known, name] : kMethodNames) {
    if (known == method) {
      return name;
    }
  }
  // A value without a table row gives an empty view; the other views point at string literals and
  // never dangle.
  return {};
}

std::optional<Method> MethodNamed(std::string_view name) {
  for (const auto& [method, known] : kMethodNames) {
    if (SameName(name, known)) {
      return method;
    }
  }
  return std::nullopt;
}

}  // namespace model
