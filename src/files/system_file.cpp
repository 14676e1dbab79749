/*
 * Turns a SystemProblem into the text of a system problem file and carries that text to and from
 * disk, leaving the parsing to ParseSystem. SystemText walks kKeys, the table the reader searches
 * too, so both sides agree on the key names. Loading fetches the bytes before it parses them, and
 * LoadSystem adds the built-in system as the fallback.
 */
#include "files/system_file.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "files/real_text.h"
#include "files/system_file_keys.h"
#include "model/problem.h"
#include "model/trim.h"

namespace files {

namespace {

using system_file::Key;
using system_file::kKeys;

constexpr char kLineEnd = '\n';

// Called only inside assert, so it has no caller when NDEBUG is defined; the attribute keeps that
// build free of a warning.
[[maybe_unused]] bool HoldsControlBytes(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      return true;
    }
  }
  return false;
}

// A parameter named as a key ("e", "t0", "method") would read back as that
// key, which the file matches by case; the formulas see names without
// regard to case, so such a name is written in capitals.
std::string WrittenName(const std::string& name) {
  const bool is_key =
      name == system_file::kMethodKey ||
      std::any_of(kKeys.begin(), kKeys.end(),
                  [&](const Key& key) { return key.name == name; });
  if (!is_key) {
    return name;
  }
  std::string upper = name;
  for (char& c : upper) {
    // toupper is undefined for a negative char, which a CP437 byte above 0x7F can be, hence the
    // cast.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

}  // namespace

bool IsSystemText(std::string_view bytes) {
  if (!bytes.starts_with(kSystemFileHeader)) {
    return false;
  }
  // What follows the header decides: "# dglplot systems" leaves "s" and is refused, while blanks,
  // a line end or nothing at all are accepted. The reader passes a line already cut from its end,
  // so the last case matters.
  const std::string_view rest = bytes.substr(kSystemFileHeader.size());
  const std::size_t end = rest.find_first_not_of(" \t");
  return end == std::string_view::npos || rest[end] == '\r' ||
         rest[end] == '\n';
}

bool IsSystemFile(const std::string& path) {
  std::string bytes;
  return !ReadFileBytes(path, bytes) && IsSystemText(bytes);
}

std::string SystemText(const model::SystemProblem& problem) {
  std::string text = std::string(kSystemFileHeader) + kLineEnd;
  for (const Key& key : kKeys) {
    text += std::string(key.name) + " = ";
    // A key has one of its two member pointers set, and that one picks the field of `problem` to
    // write.
    if (key.formula) {
      const std::string& formula = problem.*key.formula;
      assert(!HoldsControlBytes(formula));
      assert(formula.size() <= model::kMaxFormulaLength);
      text += model::Trim(formula);
    } else {
      text += ShortRealText(problem.*key.number);
    }
    text += kLineEnd;
  }
  // The default method is not written, so that a file of the default
  // system reads as it always did.
  if (problem.method != model::Method::Dopri5) {
    text += std::string(system_file::kMethodKey) + " = " +
            std::string(model::MethodName(problem.method)) + kLineEnd;
  }
  for (const model::Parameter& parameter : problem.parameters) {
    text += WrittenName(parameter.name) + " = " +
            ShortRealText(parameter.value) + kLineEnd;
  }
  for (const model::Definition& definition : problem.definitions) {
    assert(!HoldsControlBytes(definition.formula));
    // The colon makes the reader take the line as a definition; with "=" alone it would be read as
    // a parameter.
    text += definition.name + " := " + definition.formula + kLineEnd;
  }
  return text;
}

std::optional<FileError> ReadSystemFile(const std::string& path,
                                        model::SystemProblem& problem,
                                        ReadableFiles accepted) {
  std::string bytes;
  if (std::optional<FileError> error = ReadFileBytes(path, bytes, accepted)) {
    return error;
  }
  return ParseSystem(bytes, path, problem);
}

std::optional<FileError> LoadSystem(model::SystemProblem& problem,
                                    const std::string& path) {
  // Tested first because ReadSystemFile reports a missing file as an error, and here it is none.
  if (!FileExists(path)) {
    model::SetSystemDefaults(problem);
    return std::nullopt;
  }
  std::optional<FileError> error = ReadSystemFile(path, problem);
  // A failed read leaves `problem` as the caller had it, so the defaults must be set explicitly.
  if (error) {
    model::SetSystemDefaults(problem);
  }
  return error;
}

std::optional<FileError> SaveSystem(const model::SystemProblem& problem,
                                    const std::string& path) {
  return WriteFileAtomically(path, SystemText(problem));
}

}  // namespace files
