#include "messages/text.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cassert>
#include <optional>

#include "charset/cp437.h"
#include "messages/message_table.h"

namespace messages {

namespace {

// The id's number is the table index, so the entries must stand in the order of MessageId. A
// language other than English gets the German text.
std::string_view Pattern(MessageId id, Language language) {
  const int index = static_cast<int>(id);
  assert(index >= 0 && index < kMessageCount);
  const MessageEntry& entry = MessageTable()[static_cast<std::size_t>(index)];
  return language == Language::English ? entry.english : entry.german;
}

}  // namespace

std::string Format(MessageId id,
                   Language language,
                   std::initializer_list<Arg> args) {
  return Format(id, language, std::span<const Arg>(args.begin(), args.size()));
}

std::string Format(MessageId id, Language language, std::span<const Arg> args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const Arg& arg : args) {
    // Arg has already turned numbers into decimal text, so a pattern cannot use numeric format
    // specs such as "{line:4d}".
    store.push_back(fmt::arg(arg.name, arg.value));
  }
  // The table's patterns are checked by its tests; a broken one must not
  // take the program down with it.
  try {
    return fmt::vformat(Pattern(id, language), store);
  } catch (const fmt::format_error&) {
    assert(false && "a message's placeholder has no argument");
    return std::string(Pattern(id, language));
  }
}

std::string Cp437Format(MessageId id,
                        Language language,
                        std::initializer_list<Arg> args) {
  return ToCp437(Format(id, language, args));
}

std::string_view Text(MessageId id, Language language) {
  const std::string_view text = Pattern(id, language);
  // A doubled brace is refused too, since nothing here would reduce it to a single one.
  assert(text.find_first_of("{}") == std::string_view::npos &&
         "a text with placeholders needs Format");
  return text;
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
    // For a euro sign, bytes E2 82 AC, length reaches 3 and the whole sign becomes one "?". If a
    // letter follows E2 82, length stops at 2 and the letter is kept.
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

std::string Cp437Text(MessageId id, Language language) {
  return ToCp437(Text(id, language));
}

std::vector<std::string> Cp437Lines(MessageId id, Language language) {
  return Cp437Lines(Text(id, language));
}

std::vector<std::string> Cp437Lines(std::string_view text) {
  std::vector<std::string> lines;
  // Empty lines are kept: "a\n\nb" gives three lines, and a text that ends in a newline gives an
  // empty last one.
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    lines.push_back(ToCp437(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
  lines.push_back(ToCp437(text));
  return lines;
}

}  // namespace messages
