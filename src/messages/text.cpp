#include "messages/text.h"

#include <cassert>
#include <optional>

#include "charset/cp437.h"
#include "messages/message_table.h"

namespace messages {

std::string_view Text(MessageId id, Language language) {
  const int index = static_cast<int>(id);
  assert(index >= 0 && index < kMessageCount);
  const MessageEntry& entry = MessageTable()[static_cast<std::size_t>(index)];
  return language == Language::English ? entry.english : entry.german;
}

std::string_view Text(MessageId id) {
  return Text(id, CurrentLanguage());
}

std::string ToCp437(std::string_view utf8) {
  if (std::optional<std::string> cp437 = charset::Utf8ToCp437(utf8)) {
    return *std::move(cp437);
  }
  // Character by character, so that only what has no code is lost.
  std::string result;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t wanted = 1;
    if (lead >= 0xC2 && lead <= 0xF4) {
      wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    }
    // A sequence ends early at the first byte that cannot continue it.
    std::size_t length = 1;
    while (length < wanted && i + length < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    const std::optional<std::string> one =
        charset::Utf8ToCp437(utf8.substr(i, length));
    result += one ? *one : "?";
    i += length;
  }
  return result;
}

std::vector<std::string> ToCp437(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  lines.reserve(utf8_lines.size());
  for (const std::string& line : utf8_lines) {
    lines.push_back(ToCp437(line));
  }
  return lines;
}

std::string Cp437Text(MessageId id) {
  return ToCp437(Text(id));
}

std::vector<std::string> Cp437Lines(MessageId id) {
  std::vector<std::string> lines;
  std::string_view text = Text(id);
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    lines.push_back(ToCp437(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
  lines.push_back(ToCp437(text));
  return lines;
}

}  // namespace messages
