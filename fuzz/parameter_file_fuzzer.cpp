// Fuzz target: the parameter-file reader. The input is the file's bytes.
// Checks that reading never crashes, that a refused file leaves the problem
// unchanged with an error that names a line of the file, and that an
// accepted problem is written and read back exactly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/parameter_file.h"
#include "fuzz_check.h"
#include "real/real6.h"

namespace {

bool SameProblem(const model::Problem& a, const model::Problem& b) {
  return a.formula == b.formula &&
         real::LoadReal6(a.x_min) == real::LoadReal6(b.x_min) &&
         real::LoadReal6(a.x_max) == real::LoadReal6(b.x_max) &&
         real::LoadReal6(a.y_start) == real::LoadReal6(b.y_start) &&
         real::LoadReal6(a.accuracy) == real::LoadReal6(b.accuracy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const model::Problem before{"unchanged", real::StoreReal6(1),
                              real::StoreReal6(2), real::StoreReal6(3),
                              real::StoreReal6(4)};
  model::Problem read = before;
  auto error = files::ParseParameters(bytes, "QKR.PAR", read);
  if (error) {
    FUZZ_CHECK(SameProblem(read, before));
    FUZZ_CHECK(error->path == "QKR.PAR");
    FUZZ_CHECK(error->line >= 1 && error->line <= static_cast<int>(size) + 1);
    FUZZ_CHECK(error->kind == files::FileErrorKind::NotANumber ||
               error->kind == files::FileErrorKind::NumberOutOfRange ||
               error->kind == files::FileErrorKind::NumberTooLong);
    FUZZ_CHECK(!error->field.empty() && !error->found.empty());
    return 0;
  }
  FUZZ_CHECK(read.formula.size() <= model::kMaxFormulaLength);
  model::Problem again = before;
  FUZZ_CHECK(
      !files::ParseParameters(files::ParametersText(read), "QKR.PAR", again));
  FUZZ_CHECK(SameProblem(read, again));
  return 0;
}
