/*
 * Measures names in formula text and resolves them to an opcode, list index and argument count.
 * LookUpNamedSymbol tries the caller's three lists before t, pi and the function table, so a
 * listed name hides a built-in one. IsReservedName consults the same table, which lets such
 * clashes be detected beforehand. Nothing is kept between calls.
 */
#include "formula/named_symbols.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace formula {
namespace {

struct NamedFunction {
  std::string_view name;  // upper case
  Op op;
  int arguments;
};

// Serves both the look-up and IsReservedName, so a function added here becomes callable and
// reserved at once. Names must be upper case by convention, though SameName folds both sides.
constexpr NamedFunction kFunctions[] = {
    {"SIN", Op::Sin, 1},       {"COS", Op::Cos, 1},       {"TAN", Op::Tan, 1},
    {"ARCTAN", Op::ArcTan, 1}, {"EXP", Op::Exp, 1},       {"LN", Op::Ln, 1},
    {"LOG", Op::Log, 1},       {"SQR", Op::Sqr, 1},       {"SQRT", Op::Sqrt, 1},
    {"FRAC", Op::Frac, 1},     {"INT", Op::Int, 1},       {"ABS", Op::Abs, 1},
    {"SINH", Op::Sinh, 1},     {"COSH", Op::Cosh, 1},     {"TANH", Op::Tanh, 1},
    {"ARCSIN", Op::ArcSin, 1}, {"ARCCOS", Op::ArcCos, 1}, {"SIGN", Op::Sign, 1},
    {"MIN", Op::Min, 2},       {"MAX", Op::Max, 2},
};

// Plain ASCII ranges, independent of the locale: a byte above 127 is never a letter.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The size test must come first: std::equal reads as many characters of b as a has and would run
// past a shorter b.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return UpperCase(p) == UpperCase(q);
         });
}

// The index of `name` in `names`, or -1.
int Find(const std::vector<std::string>& names, std::string_view name) {
  assert(names.size() <= kMaxSymbols);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i], name)) {
      return static_cast<int>(i);
    }
  }
  // 0 is a valid index, hence -1 for no match. Of two entries that differ only in case, the first
  // wins.
  return -1;
}

}  // namespace

bool IsNamedFormulaName(std::string_view name) {
  // The empty test guards front(). A foreign character stops the measuring early: "a b" measures 1
  // of 3 characters and is refused.
  return !name.empty() && IsLetter(name.front()) &&
         detail::NamedNameLength(name) == name.size() &&
         name.size() <= static_cast<std::size_t>(kMaxSymbolNameLength);
}

bool IsReservedName(std::string_view name) {
  if (SameName(name, "T") || SameName(name, "PI")) {
    return true;
  }
  return std::any_of(std::begin(kFunctions), std::end(kFunctions),
                     [name](const NamedFunction& function) {
                       return SameName(function.name, name);
                     });
}

namespace detail {

std::size_t NamedNameLength(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && IsNameCharacter(text[length])) {
    ++length;
  }
  // Primes can only end a name: "x'2" gives 2 and leaves the digit outside.
  while (length < text.size() && text[length] == '\'') {
    ++length;
  }
  return length;
}

std::optional<NamedSymbol> LookUpNamedSymbol(std::string_view name,
                                             const SymbolTable& symbols) {
  // The order of this array is the precedence: a variable hides a parameter of the same name.
  const std::pair<const std::vector<std::string>*, Op> lists[] = {
      {&symbols.variables, Op::PushVariable},
      {&symbols.parameters, Op::PushParameter},
      {&symbols.definitions, Op::PushDefinition},
  };
  for (const auto& [names, op] : lists) {
    if (const int index = Find(*names, name); index >= 0) {
      return NamedSymbol{op, index, 0};
    }
  }
  if (SameName(name, "T")) {
    return NamedSymbol{Op::PushT, 0, 0};
  }
  if (SameName(name, "PI")) {
    // The value of pi is not part of the result; whoever emits the constant has to supply it.
    return NamedSymbol{Op::ConstDouble, 0, 0};
  }
  for (const NamedFunction& function : kFunctions) {
    if (SameName(function.name, name)) {
      return NamedSymbol{function.op, 0, function.arguments};
    }
  }
  return std::nullopt;
}

}  // namespace detail
}  // namespace formula
