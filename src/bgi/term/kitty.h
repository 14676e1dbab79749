#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bgi/term/indexed_view.h"

namespace bgi {

/// Where and how large a kitty image is shown, in terminal cells.
struct KittyPlacement {
  int image_id = 1;  ///< 1..2^32-1, used again to delete the image
  int columns = 0;   ///< cells wide; 0 lets the terminal use the pixel size
  int rows = 0;      ///< cells high; 0 lets the terminal use the pixel size
};

/// The picture as kitty graphics commands: RGB pixels (format 24),
/// zlib-compressed, base64 in chunks of at most 4096 characters, shown at
/// the cursor, scaled by the terminal to `placement` cells, without moving
/// the cursor and without a reply from the terminal. One string per
/// escape sequence (APC ... ST), so that each can be wrapped for tmux.
std::vector<std::string> EncodeKitty(const IndexedView& view,
                                     const KittyPlacement& placement);

/// The command that deletes image `image_id` and frees its data.
std::string KittyDelete(int image_id);

/// The kitty query that a kitty-capable terminal answers with
/// "\x1b_Gi=<image_id>;OK\x1b\\" (and other terminals ignore).
std::string KittyQuery(int image_id);

/// Standard base64 with '=' padding.
std::string Base64Encode(std::string_view bytes);

}  // namespace bgi
