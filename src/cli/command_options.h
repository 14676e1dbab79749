#pragma once

// The options of a command, read once from its arguments into typed fields:
// every later step looks at these fields, never at option names.

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/event_options.h"
#include "cli/ode_options.h"
#include "cli/parameter_options.h"
#include "cli/picture_options.h"
#include "messages/language.h"
#include "model/parameter.h"

namespace cli {

/// The problem's values as typed (-f, --xmin, --xmax, --y0, -e); converted
/// by ReadProblem as the input dialog converts its fields.
struct ProblemValues {
  std::optional<std::string> formula;
  std::optional<std::string> x_min;
  std::optional<std::string> x_max;
  std::optional<std::string> y_start;
  std::optional<std::string> accuracy;
  /// --param NAME=VALUE, read and checked (names, values, count).
  model::Parameters parameters;

  /// Whether any value is given (show then computes instead of loading).
  bool Any() const {
    return formula || x_min || x_max || y_start || accuracy ||
           !parameters.empty();
  }
  /// Whether every value is given (QKR.PAR is then not read).
  bool All() const { return formula && x_min && x_max && y_start && accuracy; }
};

/// Where the outputs go: a path, or "-" for standard output.
struct OutputFiles {
  std::optional<std::string> plot_file;  ///< -o
  std::optional<std::string> csv;
  std::optional<std::string> json;
  std::optional<std::string> steps;
  std::optional<std::string> png;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  std::optional<std::string> events;  ///< --events: the events' CSV

  bool WantsPicture() const { return png || svg || pdf; }
  bool WantsData() const { return csv || json || steps || events; }
  bool WantsAny() const { return plot_file || WantsPicture() || WantsData(); }
  /// Every output, asked for or not.
  std::array<const std::optional<std::string>*, 8> All() const {
    return {&plot_file, &csv, &json, &steps, &png, &svg, &pdf, &events};
  }
  /// How many of the outputs go to standard output ("-").
  int ToStandardOutput() const {
    const auto all = All();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [](const std::optional<std::string>* target) {
          return *target == "-";
        }));
  }
  /// A path (not "-", not a character device such as /dev/null) that two of
  /// the outputs name, the same file however it is spelled (a.csv, ./a.csv,
  /// its absolute path, a link to it); nothing when each has its own.
  std::optional<std::string> SharedFile() const;
};

/// A plane system's values as typed (--dx, --dy, --x0, --t0, --t1,
/// --problem FILE) and the system's layers and reports.
struct SystemValues {
  /// Whether an option only a system takes is given (--dx, --ode, --def,
  /// …; see GivesASystem).
  bool given = false;
  std::optional<std::string> dx;
  std::optional<std::string> dy;
  std::optional<std::string> x0;
  std::optional<std::string> t0;
  std::optional<std::string> t1;
  std::optional<std::string> problem_file;  ///< --problem
  bool nullclines = false;
  bool equilibria = false;
  bool separatrices = false;
  bool time = false;      ///< --time: x and y over t instead of the phase plane
  bool lyapunov = false;  ///< --lyapunov: report the exponents
  bool cycle = false;     ///< --cycle: look for periodic orbits
};

/// What the problem's options give: the single equation, a system, or the
/// single equation by the binary64 engine (an option of the engine, such
/// as --method, beside it).
enum class ProblemKind { Scalar, System, ScalarByEngine };

/// What a command refuses while its options are read, besides bad values.
struct OptionRules {
  /// One kind of problem (see KindOfProblem): a single equation's option
  /// beside a system's is refused (solve, show).
  bool one_kind = false;
  /// With one_kind: the single equation takes no layer option (show: its
  /// explorer has keys for them); each is refused as an unknown option.
  bool scalar_without_layers = false;
};

struct CommandOptions {
  /// The kind of problem; read with OptionRules::one_kind (Scalar or
  /// System after the other commands' reading).
  ProblemKind kind = ProblemKind::Scalar;
  ProblemValues problem;
  SystemValues system;
  /// --ode, --init, --method, --rtol, --atol, --plot, --sample.
  OdeValues ode;
  OutputFiles outputs;
  PictureOptions picture;
  /// --sweep (solve): the problem's curve for several values of a parameter.
  std::optional<Sweep> sweep;
  /// --exact (solve): the known solution y(x) as typed (UTF-8).
  std::optional<std::string> exact;
  /// --event and --section (solve, show).
  EventValues events;
  /// --vary NAME=FROM:TO (continue) as typed; read by ReadVaryOption.
  std::optional<std::string> vary;
  std::vector<std::string> operands;
};

/// The output options `parsed` holds (reading them cannot fail).
OutputFiles ReadOutputFiles(const ParsedArgs& parsed);

/// The system's options `parsed` holds (reading them cannot fail; the
/// numbers and formulas are checked by ReadSystemProblem).
SystemValues ReadSystemValues(const ParsedArgs& parsed);

/// Reads the options `parsed` holds (those its command accepts) into their
/// fields, first refusing what `rules` refuse, then checking the picture's
/// values (see ReadPictureOptions), two outputs to one file (SharedFile),
/// the parameters and the sweep. On a bad
/// one writes the reason to `err` and returns nothing (exit kExitUsage).
std::optional<CommandOptions> ReadCommandOptions(const ParsedArgs& parsed,
                                                 std::ostream& err,
                                                 messages::Language language,
                                                 OptionRules rules = {});

}  // namespace cli
