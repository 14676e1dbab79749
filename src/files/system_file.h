#pragma once

// The system problem file: a system of n equations (1 to 10) in named
// variables, dx/dt = f(t, x, y), dy/dt = g(t, x, y) for the plane, with its
// t range, start values, accuracy and parameters, as a text that people
// read and edit:
//
//   # dglplot system
//   dx/dt = y
//   dy/dt = -sin(x)
//   t0 = 0
//   t1 = 20
//   x0 = 1
//   y0 = 0
//   e = 1E-9
//   k = 0.5
//
// The first line identifies the kind of file. Every other line is empty, a
// comment (its first character other than blanks is "#") or "NAME = VALUE"
// with blanks or tabs around either part. Each line "dNAME/dt = FORMULA"
// is an equation, in order, of the variable NAME (a letter, then letters,
// digits or "_"; not t, pi or a function; the variables x and y are the
// plane (x, y) in either order of their lines); each variable's start value
// stands in "NAME0 = VALUE"; t0, t1 and e stand once each; all in any
// order. An optional "method = dop853" (dopri5, dop853, england or rodas;
// dopri5 when missing) chooses the engine's method; any other name is a
// parameter (a letter, then letters, digits or "_", at most
// model::kMaxParameters). A line "NAME := FORMULA" holds a helper
// definition (minf := 0.5*(1+tanh(x))); they are kept in order. Lines end
// in LF (CR LF and CR are read too); the bytes are CP437 as typed.

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/file_io.h"
#include "model/problem.h"
#include "model/system_problem.h"

namespace files {

/// Name of the desktop's system problem file, beside the parameter file.
inline constexpr char kSystemFileName[] = "QKR.SYS";

/// The first line of every system problem file.
inline constexpr std::string_view kSystemFileHeader = "# dglplot system";

/// True when `bytes` begin with the header line (blanks may follow it).
bool IsSystemText(std::string_view bytes);

/// True when `path` is a plain file that begins with the header line. Never
/// waits: a FIFO or a device is no system problem file.
bool IsSystemFile(const std::string& path);

/// The text of the file for `problem`: the header, the equations, t0, t1,
/// the start values, e (for the plane system the seven keys of the example
/// above, in its order), the method when it is not dopri5, then one line
/// per parameter, numbers as ShortRealText writes them (a number typed with
/// more digits than a Real6 holds, problem.typed or a parameter's typed, as
/// the shortest text of its binary64), then one "NAME :=
/// FORMULA" line per definition, each line ended by LF. A parameter named
/// as a key ("e", "t0", "x0", "method") is written in capitals ("E"; a
/// formula sees no difference). Precondition: one formula and one start
/// value per variable, the formulas hold no byte below 0x20 (other than a
/// tab) and at most model::kMaxFormulaLength bytes.
std::string SystemText(const model::SystemProblem& problem);

/// Reads the bytes of a system problem file into `problem`: the formulas
/// with blanks around them removed, every number as StrToReal converts it
/// and as its text's nearest binary64 (problem.typed, a parameter's typed).
/// Refused with an error naming `path` and the line (see FileErrorKind;
/// a missing key or start value has no line, 0):
/// no header, a byte below 0x20 other than a tab, a line without "=", an
/// unknown, reserved or repeated name (a variable's name as a parameter
/// too), a variable's name that is no name of formula::VariableNameProblem,
/// more than model::kMaxOdeEquations equations, an empty formula, a number
/// that is no number, beyond the Real6 range or longer than 64 bytes, a
/// formula longer than model::kMaxFormulaLength, too many parameters, no
/// equation, a missing key or start value, t0 not below t1, or e not above
/// 0. `problem` is unchanged on error.
std::optional<FileError> ParseSystem(std::string_view bytes,
                                     const std::string& path,
                                     model::SystemProblem& problem);

/// Reads the system problem file `path` (see ReadFileBytes for `accepted`)
/// into `problem`, which is unchanged on error; a missing file is an error.
std::optional<FileError> ReadSystemFile(
    const std::string& path,
    model::SystemProblem& problem,
    ReadableFiles accepted = ReadableFiles::PlainOnly);

/// Fills `problem` from the system problem file `path` (plain files only),
/// or with the built-in system when no such file exists. When the file
/// exists but cannot be read or is damaged, `problem` also gets the
/// built-in system and the error is returned for the caller to show.
std::optional<FileError> LoadSystem(model::SystemProblem& problem,
                                    const std::string& path = kSystemFileName);

/// Writes `problem` (see SystemText) to `path`, replacing it atomically; on
/// error the old file is untouched (see WriteFileAtomically).
std::optional<FileError> SaveSystem(const model::SystemProblem& problem,
                                    const std::string& path = kSystemFileName);

}  // namespace files
