#pragma once

#include <string>

#include "messages/message_id.h"
#include "model/progress.h"

namespace messages {

/// The text `id` (ProgressBoxText or ProgressLine) for `progress` in the
/// current language (UTF-8): the percentage done, the pass's name and the
/// x reached ("%.4Lg").
std::string ProgressText(MessageId id, const model::Progress& progress);

}  // namespace messages
