#include "messages/progress_texts.h"

#include <cstdio>

#include "messages/text.h"

namespace messages {

namespace {

MessageId PassId(model::Progress::Pass pass) {
  switch (pass) {
    case model::Progress::Pass::Range:
      return MessageId::ProgressPassRange;
    case model::Progress::Pass::Sampling:
      return MessageId::ProgressPassCurve;
    case model::Progress::Pass::AddedCurves:
      return MessageId::ProgressPassSolutions;
    case model::Progress::Pass::Continuation:
      return MessageId::ProgressPassContinuation;
  }
  return MessageId::ProgressPassCurve;
}

}  // namespace

std::string ProgressText(MessageId id,
                         const model::Progress& progress,
                         Language language) {
  char x[48];
  std::snprintf(x, sizeof x, "%.4Lg", progress.x);
  return Format(id, language,
                {{"percent", static_cast<int>(progress.fraction * 100.0)},
                 {"pass", Text(PassId(progress.pass), language)},
                 {"x", x}});
}

}  // namespace messages
