/*
 * Moves one cursor forward through the bytes and counts lines as it passes their ends. Reading a
 * text or a token leaves the cursor behind a line end or at the end of the file, so the two kinds
 * can follow each other in any order.
 */
#include "files/field_reader.h"

#include <algorithm>

namespace files {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfFile = '\x1A';

}  // namespace

// Without a 0x1A, find returns npos and substr keeps all the bytes.
FieldReader::FieldReader(std::string_view bytes)
    : bytes_(bytes.substr(0, bytes.find(kEndOfFile))) {}

bool FieldReader::AtLineEnd() const {
  return !AtEnd() && (bytes_[pos_] == kCr || bytes_[pos_] == kLf);
}

// Consumes one line end at the current position, if there is one: CR LF
// counts once, a lone CR or a lone LF once each.
void FieldReader::SkipLineEnd() {
  if (!AtLineEnd()) {
    return;
  }
  if (bytes_[pos_] == kCr && pos_ + 1 < bytes_.size() &&
      bytes_[pos_ + 1] == kLf) {
    ++pos_;
  }
  ++pos_;
  ++line_;
}

void FieldReader::SkipRestOfLine() {
  while (!AtEnd() && !AtLineEnd()) {
    ++pos_;
  }
  SkipLineEnd();
}

std::string FieldReader::ReadText() {
  std::size_t start = pos_;
  while (!AtEnd() && !AtLineEnd()) {
    ++pos_;
  }
  // Only the copy is cut; pos_ has already passed the whole line.
  std::string text(
      bytes_.substr(start, std::min(pos_ - start, kMaxTextLength)));
  SkipLineEnd();
  return text;
}

FieldReader::Token FieldReader::ReadToken(std::size_t max_length) {
  while (!AtEnd() && static_cast<unsigned char>(bytes_[pos_]) <= 0x20) {
    // Line ends are also below 0x20, but must go through SkipLineEnd to be counted.
    if (AtLineEnd()) {
      SkipLineEnd();
    } else {
      ++pos_;
    }
  }
  Token token;
  token.line = line_;
  std::size_t start = pos_;
  while (!AtEnd() && static_cast<unsigned char>(bytes_[pos_]) > 0x20) {
    ++pos_;
  }
  token.too_long = pos_ - start > max_length;
  token.text = bytes_.substr(start, std::min(pos_ - start, max_length));
  SkipRestOfLine();
  return token;
}

}  // namespace files
