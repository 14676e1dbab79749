#pragma once

#include <string>

#include "messages/language.h"
#include "messages/message_id.h"
#include "model/progress.h"

namespace messages {

/// The text `id` (ProgressBoxText or ProgressLine) for `progress` in
/// `language` (UTF-8): the percentage done, the pass's name and the
/// x reached ("%.4Lg").
std::string ProgressText(MessageId id,
                         const model::Progress& progress,
                         Language language);

}  // namespace messages
