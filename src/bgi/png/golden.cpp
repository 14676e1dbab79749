/*
 * Compares a drawn picture with a stored PNG and turns the outcome into a GoogleTest result. In
 * update mode the stored file is overwritten and nothing is compared; otherwise it is read back
 * into palette indices and checked for equality. A mismatch leaves the actual picture on disk,
 * plus a difference picture when the sizes agree, and the failure message collects the reason, the
 * paths and write errors.
 */
#include "bgi/png/golden.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "bgi/png/png_image.h"

namespace bgi {
namespace {

namespace fs = std::filesystem;

// Only the exact value 1 turns updating on; UPDATE_GOLDEN=0 or an empty value still compares.
bool UpdateRequested() {
  const char* value = std::getenv("UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// An empty DGLPLOT_BINARY_DIR counts as unset, and the pictures then go beside the golden file.
fs::path FailureDirectory(const fs::path& golden) {
  const char* binary_dir = std::getenv("DGLPLOT_BINARY_DIR");
  if (binary_dir != nullptr && *binary_dir != '\0') {
    return fs::path(binary_dir) / "golden";
  }
  return golden.parent_path();
}

// A failed write for the test's report (the tests speak English).
std::string WriteFailureText(const PictureFailure& failure) {
  std::string text = "cannot write " + failure.detail;
  // WritePng gives an encoding failure the error number 0, for which strerror has no reason to
  // tell.
  if (failure.kind == PictureFailure::Kind::EncodingFailed) {
    return text + ": PNG encoding failed";
  }
  return text + ": " + std::strerror(failure.error_number);
}

// Differing pixels in light red, the rest of the picture dark grey on black.
Framebuffer DiffPicture(const Framebuffer& actual, const Framebuffer& golden) {
  // Both pictures must have the same size, since golden is read at the coordinates of actual;
  // MatchesGolden checks this before the call.
  Framebuffer diff(actual.Width(), actual.Height());
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      const std::uint8_t a = actual.GetPixel(x, y);
      const std::uint8_t g = golden.GetPixel(x, y);
      diff.PutPixel(x, y, a != g ? kLightRed : (a != kBlack ? 8 : kBlack));
    }
  }
  return diff;
}

std::string Describe(const Framebuffer& actual, const Framebuffer& golden) {
  if (actual.Width() != golden.Width() || actual.Height() != golden.Height()) {
    return "size " + std::to_string(actual.Width()) + "x" +
           std::to_string(actual.Height()) + " instead of " +
           std::to_string(golden.Width()) + "x" +
           std::to_string(golden.Height());
  }
  int count = 0;
  int first_x = -1;
  int first_y = -1;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.GetPixel(x, y) != golden.GetPixel(x, y)) {
        // The scan goes row by row, so the pixel kept is the topmost difference, and the leftmost
        // one in its row.
        if (count++ == 0) {
          first_x = x;
          first_y = y;
        }
      }
    }
  }
  return std::to_string(count) + " pixels differ, the first at (" +
         std::to_string(first_x) + ", " + std::to_string(first_y) +
         "): colour " + std::to_string(actual.GetPixel(first_x, first_y)) +
         " instead of " + std::to_string(golden.GetPixel(first_x, first_y));
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Framebuffer& actual,
                                         const std::string& golden_path) {
  const fs::path golden_file(golden_path);
  if (UpdateRequested()) {
    if (auto error = WritePng(actual, golden_path)) {
      return ::testing::AssertionFailure() << WriteFailureText(*error);
    }
    return ::testing::AssertionSuccess() << "updated " << golden_path;
  }

  std::string read_error;
  const std::optional<Framebuffer> golden = ReadPng(golden_path, read_error);
  if (golden && *golden == actual) {
    return ::testing::AssertionSuccess();
  }

  const fs::path dir = FailureDirectory(golden_file);
  std::error_code ignored;
  // The error can be dropped here: if the directory is missing afterwards, WritePng fails below
  // and its reason goes into the message.
  fs::create_directories(dir, ignored);
  const std::string stem = golden_file.stem().string();
  const std::string actual_path = (dir / (stem + "_actual.png")).string();
  const std::string diff_path = (dir / (stem + "_diff.png")).string();

  auto failure = ::testing::AssertionFailure();
  if (golden) {
    failure << golden_path << ": " << Describe(actual, *golden) << ".\n";
  } else {
    failure << read_error << ".\n";
  }
  if (auto error = WritePng(actual, actual_path)) {
    failure << WriteFailureText(*error) << "\n";
  } else {
    failure << "  actual picture: " << actual_path << "\n";
  }
  // A missing golden or one of another size has no matching pixels to mark, so only the actual
  // picture is written.
  if (golden && golden->Width() == actual.Width() &&
      golden->Height() == actual.Height()) {
    if (auto error = WritePng(DiffPicture(actual, *golden), diff_path)) {
      failure << WriteFailureText(*error) << "\n";
    } else {
      failure << "  differences (light red): " << diff_path << "\n";
    }
  }
  failure << "Look at the pictures; if the new one is right, run this test "
             "again with UPDATE_GOLDEN=1 in the environment to replace the "
             "golden file.";
  return failure;
}

}  // namespace bgi
