#include "model/event.h"

#include <algorithm>
#include <cctype>

#include "model/trim.h"

namespace model {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return lower;
}

// Applies one ":" flag to `event`; the error it makes otherwise.
std::optional<EventError> ApplyFlag(std::string_view typed,
                                    bool allow_stop,
                                    bool& direction_given,
                                    EventRule& event) {
  const std::string flag = Lower(Trim(typed));
  if (flag == "up" || flag == "down") {
    if (direction_given) {
      return EventError{EventErrorKind::TwoFlags, std::string(Trim(typed))};
    }
    direction_given = true;
    event.direction = flag == "up" ? EventDirection::Up : EventDirection::Down;
    return std::nullopt;
  }
  if (flag == "stop" && allow_stop) {
    if (event.stop) {
      return EventError{EventErrorKind::TwoFlags, std::string(Trim(typed))};
    }
    event.stop = true;
    return std::nullopt;
  }
  return EventError{EventErrorKind::UnknownFlag, std::string(Trim(typed))};
}

}  // namespace

EventParse ParseEvent(std::string_view text, bool allow_stop) {
  EventRule event;
  event.text = std::string(Trim(text));
  const std::string_view whole = event.text;
  // Formulas hold no ":", so the first one ends the equation.
  const std::size_t colon = whole.find(':');
  const std::string_view equation = whole.substr(0, colon);
  const std::size_t equals = equation.find('=');
  if (equals == std::string_view::npos ||
      equation.find('=', equals + 1) != std::string_view::npos) {
    return {std::nullopt, EventError{EventErrorKind::NoEquals, {}}};
  }
  event.left = std::string(Trim(equation.substr(0, equals)));
  event.right = std::string(Trim(equation.substr(equals + 1)));
  if (event.left.empty() || event.right.empty()) {
    return {std::nullopt, EventError{EventErrorKind::EmptySide, {}}};
  }
  bool direction_given = false;
  std::size_t at = colon;
  while (at != std::string_view::npos) {
    const std::size_t next = whole.find(':', at + 1);
    const std::string_view flag = whole.substr(
        at + 1, next == std::string_view::npos ? next : next - at - 1);
    if (auto error = ApplyFlag(flag, allow_stop, direction_given, event)) {
      return {std::nullopt, std::move(error)};
    }
    at = next;
  }
  return {std::move(event), std::nullopt};
}

}  // namespace model
