/*
 * Checks and compares names with plain ASCII range tests, so the answer does not depend on the
 * locale.
 */
#include "model/names.h"

namespace model {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsVariableName(std::string_view name, bool primes) {
  std::size_t end = name.size();
  if (primes) {
    // Primes are stripped from the end only: x'y keeps its inner prime in the stem and fails the
    // character loop, and a name of primes alone leaves an empty stem.
    while (end > 0 && name[end - 1] == '\'') {
      --end;
    }
  }
  const std::string_view stem = name.substr(0, end);
  if (stem.empty() || stem.size() > kMaxNameLength || !IsLetter(stem[0])) {
    return false;
  }
  for (char c : stem) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') {
      return false;
    }
  }
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace model
