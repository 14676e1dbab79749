// Fuzz target: the system problem file's reader. The input is the file's
// bytes. Checks that reading never crashes; that a refused file leaves the
// problem unchanged with an error that names a line of the file and a fault
// of its text; that the header test agrees with the reader; and that an
// accepted problem holds what the reader promises and is written and read
// back exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/system_file.h"
#include "fuzz_check.h"
#include "real/real6.h"

namespace {

bool TextKind(files::FileErrorKind kind) {
  using K = files::FileErrorKind;
  switch (kind) {
    case K::NumberTooLong:
    case K::NotANumber:
    case K::NumberOutOfRange:
    case K::NotASystemFile:
    case K::NoAssignment:
    case K::UnknownName:
    case K::ReservedName:
    case K::DuplicateName:
    case K::MissingKey:
    case K::FormulaTooLong:
    case K::TooManyParameters:
    case K::TimesNotIncreasing:
    case K::NotPositive:
    case K::ControlCharacter:
    case K::UnknownMethod:
    case K::BadDefinition:
    case K::TooManyEquations:
    case K::BadVariableName:
    case K::EmptyFormula:
      return true;
    default:
      return false;
  }
}

bool PlainFormula(const std::string& formula) {
  return formula.size() <= model::kMaxFormulaLength &&
         std::none_of(formula.begin(), formula.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 && c != '\t';
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  model::SystemProblem before;
  model::SetSystemDefaults(before);
  before.formulas[0] = "unchanged";
  before.parameters = {{"k", real::StoreReal6(0.5L)}};
  model::SystemProblem read = before;
  auto error = files::ParseSystem(bytes, "QKR.SYS", read);
  const bool header = files::IsSystemText(bytes);
  if (error) {
    FUZZ_CHECK(read == before);
    FUZZ_CHECK(error->path == "QKR.SYS");
    FUZZ_CHECK(TextKind(error->kind));
    FUZZ_CHECK((error->kind == files::FileErrorKind::NotASystemFile) ==
               !header);
    const long long lines = std::count(bytes.begin(), bytes.end(), '\n') +
                            std::count(bytes.begin(), bytes.end(), '\r') + 2;
    FUZZ_CHECK(error->line >= 1 && error->line <= lines);
    FUZZ_CHECK(error->found.size() <= 64);
    return 0;
  }
  FUZZ_CHECK(header);
  FUZZ_CHECK(read.Dimension() >= 1 &&
             read.Dimension() <= model::kMaxOdeEquations);
  FUZZ_CHECK(read.formulas.size() == read.variables.size() &&
             read.start.size() == read.variables.size());
  FUZZ_CHECK(std::all_of(
      read.formulas.begin(), read.formulas.end(),
      [](const std::string& f) { return PlainFormula(f) && !f.empty(); }));
  FUZZ_CHECK(real::LoadReal6(read.t_min) < real::LoadReal6(read.t_max));
  FUZZ_CHECK(real::LoadReal6(read.accuracy) > 0.0L);
  FUZZ_CHECK(read.parameters.size() <= model::kMaxParameters);
  model::SystemProblem again = before;
  FUZZ_CHECK(!files::ParseSystem(files::SystemText(read), "QKR.SYS", again));
  FUZZ_CHECK(again == read);
  return 0;
}
