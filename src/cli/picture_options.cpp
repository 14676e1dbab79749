#include "cli/picture_options.h"

#include <string>

#include "messages/text.h"
#include "model/axis_scale.h"
#include "real/conversion.h"
#include "real/real6.h"

namespace cli {

const std::vector<OptionSpec> kLayerOptions = {
    {nullptr, "field", OptionKind::Flag},
    {nullptr, "lines", OptionKind::Flag},
    {nullptr, "isoclines", OptionKind::Flag},
    {nullptr, "start", OptionKind::Repeated},
    {nullptr, "view", OptionKind::Value},
};
const OptionSpec kThemeOption = {nullptr, "theme", OptionKind::Value};

namespace {

// One line for a bad option value; the value is shown as typed (cut when
// very long, so that 10 000 characters do not fill the terminal).
std::nullopt_t BadValue(std::ostream& err,
                        std::string_view option,
                        messages::MessageId reason,
                        std::string_view typed,
                        messages::Language language) {
  constexpr std::size_t kShown = 60;
  std::string shown(typed.substr(0, kShown));
  if (typed.size() > kShown) {
    shown += "...";
  }
  err << "dglplot: --" << option << ": "
      << messages::Format(reason, language, {{"found", shown}}) << '\n';
  return std::nullopt;
}

}  // namespace

// For "1,2" and count 2, the first pass stores 1 and drops "1,"; the second finds no comma, stores
// 2 and leaves the loop.
std::optional<std::vector<long double>> ReadNumberList(std::string_view text,
                                                       std::size_t count) {
  std::vector<long double> numbers;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    real::ConvStatus status;
    real::Real6 number;
    real::StrToReal(part, number, status);
    // A surplus part is refused before it is stored, so "1,2,3" with count 2 ends at the third
    // part; too few parts show only after the loop.
    if (!status.conv_ok || numbers.size() == count) {
      return std::nullopt;
    }
    numbers.push_back(real::LoadReal6(number));
    if (comma == std::string_view::npos) {
      break;
    }
    text.remove_prefix(comma + 1);
  }
  if (numbers.size() != count) {
    return std::nullopt;
  }
  return numbers;
}

std::optional<PictureOptions> ReadPictureOptions(const ParsedArgs& parsed,
                                                 std::ostream& err,
                                                 messages::Language language) {
  PictureOptions options;
  options.layers.field = parsed.options.contains("field");
  options.layers.lines = parsed.options.contains("lines");
  options.layers.isoclines = parsed.options.contains("isoclines");
  if (auto starts = parsed.lists.find("start"); starts != parsed.lists.end()) {
    if (starts->second.size() >
        static_cast<std::size_t>(compute::kMaxAddedCurves)) {
      return BadValue(err, "start", messages::MessageId::CliTooManyStarts,
                      std::to_string(starts->second.size()), language);
    }
    for (const std::string& text : starts->second) {
      if (text.find('=') != std::string::npos) {
        options.named_starts.push_back(text);  // NAME=VALUE,… of a system
        continue;
      }
      const auto xy = ReadNumberList(text, 2);
      if (!xy) {
        return BadValue(err, "start", messages::MessageId::CliStartNotAPoint,
                        text, language);
      }
      options.starts.push_back({(*xy)[0], (*xy)[1]});
    }
  }
  if (auto view = parsed.options.find("view"); view != parsed.options.end()) {
    const auto v = ReadNumberList(view->second, 4);
    if (!v) {
      return BadValue(err, "view", messages::MessageId::CliViewNotFourNumbers,
                      view->second, language);
    }
    if (!((*v)[0] < (*v)[1] && (*v)[2] < (*v)[3])) {
      return BadValue(err, "view", messages::MessageId::CliViewEmpty,
                      view->second, language);
    }
    if (!model::AxesFit((*v)[0], (*v)[1], (*v)[2], (*v)[3])) {
      return BadValue(err, "view", messages::MessageId::CliViewTooNarrow,
                      view->second, language);
    }
    options.view = compute::ViewRange{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
  }
  if (auto theme = parsed.options.find("theme");
      theme != parsed.options.end()) {
    if (theme->second == "light") {
      options.theme = draw::Theme::Light;
    } else if (theme->second != "dark") {
      return BadValue(err, "theme", messages::MessageId::CliUnknownTheme,
                      theme->second, language);
    }
  }
  return options;
}

}  // namespace cli
