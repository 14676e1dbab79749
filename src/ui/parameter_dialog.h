#pragma once

// The desktop command "~P~arameter": one input line with the named
// parameters as a list ("k=0.5, a=2"). They stay in the session for every
// later computation of the equation and of the system (one list for both,
// see session_parameters.h); QKR.PAR does not hold them, QKR.SYS stores
// them on the system dialog's "~B~ild".

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "messages/language.h"
#include "model/parameter.h"
#include "tv/window.h"
#include "ui/session.h"

namespace ui {

/// Help context of the parameter dialog.
inline constexpr std::uint16_t hcParameter = 25;

/// Longest text of the dialog's input line: model::kMaxParameters entries
/// of a long name and a long number, with their separators.
inline constexpr int kParameterTextLength = 1024;

/// The text the dialog shows for `parameters`: "k=0.5, a=2" (empty when
/// there are none). Read back by ReadParameterText it gives the same
/// values.
std::string ParameterListText(const model::Parameters& parameters);

/// Reads the dialog's text (CP437, as typed): the parameters (names as
/// systems take them: formula::ParameterNames::System; the single
/// equation's formulas can use those of 1 to 6 letters), or the lines of
/// the error box (CP437, each at most 56 columns) that name the bad entry
/// (cut after 30 characters).
std::variant<model::Parameters, std::vector<std::string>> ReadParameterText(
    std::string_view cp437,
    messages::Language language);

/// Shows `text` (UTF-8, one message of the table) in an error box, wrapped
/// to lines of at most 56 columns, and waits for it to be closed. Needs a
/// running tv::TApplication.
void ShowWrappedError(std::string_view text);

/// Builds the "Parameter" dialog (62 x 9, centred) holding `text`, with
/// "~O~K" (cmOK, the default) and "~E~nde" (cmCancel).
std::unique_ptr<tv::TDialog> MakeParameterDialog(const std::string& text,
                                                 messages::Language language);

/// Shows the dialog until OK with a good list (it becomes the session's list
/// for the problem and the system) or "~E~nde"/Esc (nothing changes). A bad
/// entry shows an error box naming it, then the dialog again with the text as
/// typed. Needs a running tv::TApplication.
void RunParameterDialog(Session& session);

}  // namespace ui
