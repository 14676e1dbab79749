#pragma once

// The one trim of the program's texts.

#include <string_view>

namespace model {

/// `text` without the characters of `blanks` at either end (blanks and
/// tabs unless told otherwise). The view points into `text`.
inline std::string_view Trim(std::string_view text,
                             std::string_view blanks = " \t") {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace model
