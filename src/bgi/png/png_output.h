#pragma once

#include <optional>
#include <string>

#include "bgi/picture_output.h"

namespace bgi {

/// Shows a picture by writing it as a PNG file (see WritePng).
class PngFileOutput : public PictureOutput {
 public:
  explicit PngFileOutput(std::string path) : path_(std::move(path)) {}

  std::optional<PictureFailure> Show(const Framebuffer& picture) override;

 private:
  std::string path_;
};

}  // namespace bgi
