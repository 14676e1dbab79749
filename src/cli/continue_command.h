#pragma once

// dglplot continue: the bifurcation diagram of a system over a range of
// one of its parameters, as a picture, CSV or JSON, or shown on the
// picture output by the layer above (as show shows a picture).

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "compute/continuation.h"
#include "messages/language.h"
#include "model/ode_problem.h"

namespace cli {

/// --vary NAME=FROM:TO as read.
struct Vary {
  std::string name;
  std::string text;  ///< as typed, for messages
  double from = 0.0;
  double to = 0.0;
};

/// Reads --vary as `typed`: a name of the rules of a system's parameters,
/// two numbers (read as the input dialog reads them) that differ. One line
/// on `err` and nothing otherwise (exit kExitUsage), also when --vary is
/// missing (`typed` empty).
std::optional<Vary> ReadVaryOption(const std::optional<std::string>& typed,
                                   std::ostream& err,
                                   messages::Language language);

/// A diagram to show: its problem, the variable up and the band's
/// equation (CP437).
struct ShownDiagram {
  const model::OdeProblem& problem;
  const compute::Diagram& diagram;
  int variable = 0;
  std::string equation;
};

/// Shows a diagram on the picture output until the user is done; the
/// reason (UTF-8) when no output works.
using DiagramViewer =
    std::function<std::optional<std::string>(const ShownDiagram& shown)>;

/// compute::Continue with the command line's progress line; Ctrl-C
/// cancels (compute::Cancelled).
compute::ContinuationResult ContinueFromCommandLine(
    const model::OdeProblem& problem,
    compute::ContinuationOptions options,
    messages::Language language);

/// continue [problem options as for solve] --vary NAME=FROM:TO
/// [--plot NAME,VARIABLE] [--png|--svg|--pdf|--csv|--json FILE]: reads the
/// problem (NAME a parameter of it, set to FROM), computes the diagram and
/// writes every output asked for, all files or none; without any it hands
/// the diagram to `viewer` (kExitUnavailable when there is none or it
/// fails). Returns the exit code.
int RunContinue(const std::vector<std::string>& args,
                std::ostream& out,
                std::ostream& err,
                const DiagramViewer& viewer,
                messages::Language language);

}  // namespace cli
