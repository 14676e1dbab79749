/*
 * Builds the escape sequences of the kitty graphics protocol. EncodeKitty turns palette indices
 * into RGB bytes, compresses them, encodes the result as base64 and cuts it into commands that
 * must be sent in order. KittyDelete and KittyQuery are single commands tied to an image by its
 * number.
 */
#include "bgi/term/kitty.h"

#include <zlib.h>

#include <cassert>
#include <stdexcept>

namespace bgi {

namespace {

// A multiple of 4, so a cut never splits a base64 group of four digits.
constexpr size_t kChunk = 4096;

std::string Compress(const std::string& raw) {
  // compressBound gives the worst case, so the buffer is large enough; compress2 then sets size to
  // the length really used.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    throw std::runtime_error("zlib compress failed");
  }
  out.resize(size);
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep bytes from 0x80 up from being sign-extended into the other bits.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, padded with zero bits: "Ma" gives v = 0x4D6100, digits 19, 22 and
    // 4, hence "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) {
      v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    }
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::string> EncodeKitty(const IndexedView& view,
                                     const KittyPlacement& placement) {
  assert(placement.image_id > 0);
  std::string rgb;
  rgb.reserve(static_cast<size_t>(view.width) * view.height * 3);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const Rgb& c = view.palette[PaletteIndex(view.At(x, y))];
      rgb += static_cast<char>(c.red);
      rgb += static_cast<char>(c.green);
      rgb += static_cast<char>(c.blue);
    }
  }
  const std::string payload = Base64Encode(Compress(rgb));

  std::vector<std::string> commands;
  for (size_t pos = 0; pos == 0 || pos < payload.size(); pos += kChunk) {
    // A payload of 5000 characters gives chunks of 4096 and 904, marked m=1 and m=0; one of
    // exactly 4096 is a single chunk with m=0.
    const bool last = pos + kChunk >= payload.size();
    std::string command = "\x1b_G";
    if (pos == 0) {
      command += "a=T,f=24,o=z,s=" + std::to_string(view.width) +
                 ",v=" + std::to_string(view.height) +
                 ",i=" + std::to_string(placement.image_id);
      if (placement.columns > 0) {
        command += ",c=" + std::to_string(placement.columns);
      }
      if (placement.rows > 0) {
        command += ",r=" + std::to_string(placement.rows);
      }
      command += ",C=1,q=2,";
    }
    command += last ? "m=0;" : "m=1;";
    command += payload.substr(pos, kChunk);
    command += "\x1b\\";
    commands.push_back(std::move(command));
  }
  return commands;
}

std::string KittyDelete(int image_id) {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(image_id) + ",q=2\x1b\\";
}

// Sends no q key, since the reply is wanted. The four base64 digits are the three bytes of one RGB
// pixel.
std::string KittyQuery(int image_id) {
  return "\x1b_Gi=" + std::to_string(image_id) +
         ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
}

}  // namespace bgi
