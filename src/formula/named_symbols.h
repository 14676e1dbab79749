#pragma once

// The words of the named grammar: how far a name reaches and what it
// stands for. Used by the compiler only.

#include <cstddef>
#include <optional>
#include <string_view>

#include "formula/code_field.h"
#include "formula/named_formula.h"

namespace formula::detail {

/// The number of characters of the name at the start of `text` (which
/// begins with a letter): letters, digits and "_", then primes. It may
/// exceed kMaxSymbolNameLength.
std::size_t NamedNameLength(std::string_view text);

/// What a name of the named grammar compiles to.
struct NamedSymbol {
  /// PushVariable, PushParameter or PushDefinition (with `index`), PushT,
  /// ConstDouble (for pi) or the opcode of a function.
  Op op = Op::End;
  int index = 0;      ///< the symbol's place in its SymbolTable list
  int arguments = 0;  ///< a function's: 1, or 2 for min and max
};

/// The meaning of `name` (case ignored): a variable, parameter or
/// definition of `symbols` (in this order), t, pi or a function; nothing
/// for an unknown name.
std::optional<NamedSymbol> LookUpNamedSymbol(std::string_view name,
                                             const SymbolTable& symbols);

}  // namespace formula::detail
