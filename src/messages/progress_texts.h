#pragma once

#include <string>

#include "compute/solve.h"
#include "messages/message_id.h"

namespace messages {

/// The text `id` (ProgressBoxText or ProgressLine) for `progress` in the
/// current language (UTF-8): the percentage done, the pass's name and the
/// x reached ("%.4Lg").
std::string ProgressText(MessageId id, const compute::Progress& progress);

}  // namespace messages
