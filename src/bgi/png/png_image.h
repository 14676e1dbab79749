#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bgi/framebuffer.h"
#include "bgi/picture_failure.h"

namespace bgi {

/// The picture as a PNG file image: a 16-entry palette (the VGA colours
/// unless another `palette` is given) and the pixels as 4-bit palette
/// indices, no time stamp or other varying chunk, so the same picture always
/// gives the same bytes (with the same libpng and zlib). Empty only when
/// libpng fails (out of memory).
std::vector<std::uint8_t> EncodePng(const Framebuffer& picture,
                                    const Palette& palette = kVgaPalette);

/// Writes the picture as a PNG file (see EncodePng), replacing `path`.
/// Returns nothing on success, otherwise FileNotWritten (with errno) or
/// EncodingFailed, naming `path`.
[[nodiscard]] std::optional<PictureFailure> WritePng(const Framebuffer& picture,
                                                     const std::string& path);

/// Reads a PNG file whose colours all belong to `palette` (any PNG colour
/// type) into a framebuffer of its size, each pixel the first index of its
/// colour. On failure returns nothing and sets `error` to a message naming
/// the file.
std::optional<Framebuffer> ReadPng(const std::string& path,
                                   std::string& error,
                                   const Palette& palette = kVgaPalette);

}  // namespace bgi
