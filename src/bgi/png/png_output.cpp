/*
 * Hands the picture to WritePng and returns its result unchanged.
 */
#include "bgi/png/png_output.h"

#include "bgi/png/png_image.h"

namespace bgi {

std::optional<PictureFailure> PngFileOutput::Show(const Framebuffer& picture) {
  return WritePng(picture, path_);
}

}  // namespace bgi
