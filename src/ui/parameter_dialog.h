#pragma once

// The desktop command "~P~arameter": one input line with the problem's
// named parameters as a list ("k=0.5, a=2"). They stay in the session's
// problem for every later computation; QKR.PAR does not hold them.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/parameter.h"
#include "tv/window.h"
#include "ui/session.h"

namespace ui {

/// Help context of the parameter dialog.
inline constexpr std::uint16_t hcParameter = 25;

/// Longest text of the dialog's input line: eight entries of a six-letter
/// name and a long number, with their separators.
inline constexpr int kParameterTextLength = 200;

/// The text the dialog shows for `parameters`: "k=0.5, a=2" (empty when
/// there are none). Read back by ReadParameterText it gives the same
/// values.
std::string ParameterListText(const model::Parameters& parameters);

/// Reads the dialog's text (CP437, as typed): the parameters, or the lines
/// of the error box (CP437, each at most 56 columns) that name the bad
/// entry (cut after 30 characters).
std::variant<model::Parameters, std::vector<std::string>> ReadParameterText(
    std::string_view cp437);

/// Builds the "Parameter" dialog (62 x 9, centred) holding `text`, with
/// "~O~K" (cmOK, the default) and "~E~nde" (cmCancel).
std::unique_ptr<tv::TDialog> MakeParameterDialog(const std::string& text);

/// Shows the dialog until OK with a good list (its values go into the
/// session's problem) or "~E~nde"/Esc (nothing changes). A bad entry shows
/// an error box naming it, then the dialog again with the text as typed.
/// Needs a running tv::TApplication.
void RunParameterDialog(Session& session);

}  // namespace ui
