/*
 * Converts between framebuffers of palette indices and PNG files through libpng's simplified
 * png_image interface. Writing encodes the whole file in memory first and then stores it, so the
 * indices and the palette go to libpng as they are. Reading takes the opposite path by way of RGB:
 * libpng expands the file to colours, and each colour is looked up in the palette to get its index
 * back.
 */
#include "bgi/png/png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bgi {
namespace {

png_image DescribePicture(const Framebuffer& picture) {
  // libpng expects the structure zeroed, with the version set, before its first use.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  // The colour map holds RGB entries and each pixel is a one-byte index into it. libpng derives
  // the bit depth from the number of entries: 16 fit in 4 bits, more than 16 take 8.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  // Only pictures with added curves' colours need the longer palette; the
  // others keep their bytes.
  image.colormap_entries =
      static_cast<png_uint_32>(UsedPaletteSize(picture.Pixels()));
  return image;
}

std::optional<std::uint8_t> PaletteIndex(const Palette& palette,
                                         const Rgb& colour) {
  // The match is exact, and the lowest index wins when a colour occurs twice in the palette.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] == colour) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Framebuffer& picture,
                                    const Palette& palette) {
  static_assert(sizeof(Rgb) == 3, "the palette is passed to libpng as RGB");
  png_image image = DescribePicture(picture);
  png_alloc_size_t size = 0;
  // First call measures, second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0,
                                 picture.Pixels().data(), 0, palette.data())) {
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  // On entry size is the room in the buffer, on return the number of bytes written, hence the
  // resize below. The row stride 0 means rows packed without gaps.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0,
                                 picture.Pixels().data(), 0, palette.data())) {
    png_image_free(&image);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

std::optional<PictureFailure> WritePng(const Framebuffer& picture,
                                       const std::string& path) {
  // Encoding comes before fopen, which truncates the file, so a failed encoding leaves an existing
  // file untouched.
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  if (bytes.empty()) {
    return PictureFailure{PictureFailure::Kind::EncodingFailed, path, 0};
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return PictureFailure{PictureFailure::Kind::FileNotWritten, path, errno};
  }
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved at once because fclose may change errno. Buffered bytes may reach the disk only in
  // fclose, so its failure counts as a failed write too.
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    return PictureFailure{PictureFailure::Kind::FileNotWritten, path,
                          written ? errno : write_errno};
  }
  return std::nullopt;
}

std::optional<Framebuffer> ReadPng(const std::string& path,
                                   std::string& error,
                                   const Palette& palette) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // Asking for RGB makes libpng convert whatever colour type the file has to three bytes per
  // pixel.
  image.format = PNG_FORMAT_RGB;
  // Checked before the pixel buffer is allocated: a side of 32768 still passes, 32769 is refused.
  if (image.width > 1u << 15 || image.height > 1u << 15) {
    error = "cannot read " + path + ": picture too large";
    png_image_free(&image);
    return std::nullopt;
  }
  std::vector<Rgb> rgb(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // png_image_finish_read has released libpng's data by now, so the returns below need no
  // png_image_free.
  Framebuffer picture(static_cast<int>(image.width),
                      static_cast<int>(image.height));
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb& colour = rgb[static_cast<std::size_t>(y) * image.width +
                              static_cast<std::size_t>(x)];
      const std::optional<std::uint8_t> index = PaletteIndex(palette, colour);
      if (!index) {
        error = "cannot read " + path + ": pixel (" + std::to_string(x) + ", " +
                std::to_string(y) + ") is not a palette colour";
        return std::nullopt;
      }
      picture.PutPixel(x, y, *index);
    }
  }
  return picture;
}

}  // namespace bgi
