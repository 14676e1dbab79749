#include "messages/progress_texts.h"

#include <cstdio>

#include "messages/text.h"

namespace messages {

namespace {

MessageId PassId(compute::Progress::Pass pass) {
  switch (pass) {
    case compute::Progress::Pass::Range:
      return MessageId::ProgressPassRange;
    case compute::Progress::Pass::Sampling:
      return MessageId::ProgressPassCurve;
    case compute::Progress::Pass::AddedCurves:
      return MessageId::ProgressPassSolutions;
  }
  return MessageId::ProgressPassCurve;
}

}  // namespace

std::string ProgressText(MessageId id, const compute::Progress& progress) {
  char x[48];
  std::snprintf(x, sizeof x, "%.4Lg", progress.x);
  return Format(id, {{"percent", static_cast<int>(progress.fraction * 100.0)},
                     {"pass", Text(PassId(progress.pass))},
                     {"x", x}});
}

}  // namespace messages
