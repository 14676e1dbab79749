#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "model/problem.h"

namespace files {

/// Name of the parameter file, in the working directory.
inline constexpr char kParameterFileName[] = "QKR.PAR";

/// The exact bytes of a parameter file for `problem`: the formula, then
/// x_min, x_max, y(x_min) and e as 23-character exponent texts, each line
/// ended by CR LF.
std::string ParametersText(const model::Problem& problem);

/// Reads parameter-file bytes into `problem`: the first line is the formula
/// (at most 255 bytes), then four number tokens in the order above. A number
/// missing at the end of the file reads as 0. Returns an error naming `path`,
/// the line and the text found when a token is not a number, lies beyond
/// the Real6 range or is longer than 64 bytes (refused rather than cut, which
/// would change its value); `problem` is then unchanged.
std::optional<FileError> ParseParameters(std::string_view bytes,
                                         const std::string& path,
                                         model::Problem& problem);

/// Fills `problem` from the parameter file `path`, or with the built-in
/// defaults when no such file exists. When the file exists but cannot be
/// read or holds a bad number, `problem` also gets the defaults and the
/// error is returned for the caller to show.
std::optional<FileError> LoadParameters(
    model::Problem& problem,
    const std::string& path = kParameterFileName);

/// The accuracy for the field and the solutions added to a stored picture
/// (a plot file holds none): that of the parameter file `path`, or the
/// default one when it is missing or unreadable.
long double StoredPictureAccuracy(const std::string& path = kParameterFileName);

/// Writes `problem` to the parameter file `path`, replacing it atomically;
/// on error the old file is untouched (see WriteFileAtomically).
std::optional<FileError> SaveParameters(
    const model::Problem& problem,
    const std::string& path = kParameterFileName);

}  // namespace files
