#pragma once

// Events of a trajectory: where LEFT − RIGHT of a typed "LEFT=RIGHT"
// crosses zero, with a direction and whether the trajectory ends there;
// a section is such an event whose points are the picture.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

/// Which crossings of g = LEFT − RIGHT count, in the order of rising t.
enum class EventDirection {
  Any,
  Up,    ///< g goes from negative to positive
  Down,  ///< g goes from positive to negative
};

/// One event as typed: "LEFT=RIGHT[:up|:down][:stop]".
struct EventRule {
  std::string text;   ///< as typed, without surrounding blanks
  std::string left;   ///< the formula left of "=", without blanks around
  std::string right;  ///< the formula right of "="
  EventDirection direction = EventDirection::Any;
  bool stop = false;  ///< the trajectory ends at the first such event
  friend bool operator==(const EventRule&, const EventRule&) = default;
};

/// At most this many events (sections included) in one computation.
inline constexpr int kMaxEvents = 16;

/// What is wrong with an event's text (its formulas are checked by
/// compute::CompileEvents).
enum class EventErrorKind {
  NoEquals,     ///< no "=", or more than one
  EmptySide,    ///< nothing left or right of "="
  UnknownFlag,  ///< a ":" flag other than up, down, stop (`flag`)
  TwoFlags,     ///< up and down, or a flag given twice (`flag`)
};

struct EventError {
  EventErrorKind kind = EventErrorKind::NoEquals;
  std::string flag;
};

/// The event of `text`, or what is wrong with it. Flags are matched
/// without regard to case; `allow_stop` false makes "stop" unknown (a
/// section never ends its trajectory).
struct EventParse {
  std::optional<EventRule> event;
  std::optional<EventError> error;
};
EventParse ParseEvent(std::string_view text, bool allow_stop = true);

}  // namespace model
