#pragma once

#include <span>
#include <string_view>

#include "messages/message_id.h"

namespace messages {

/// One row of the table: a text in every language (UTF-8).
struct MessageEntry {
  MessageId id;
  std::string_view german;
  std::string_view english;
};

/// Every text, one row per MessageId in the order of the ids.
std::span<const MessageEntry> MessageTable();

}  // namespace messages
