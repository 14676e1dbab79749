#include "cli/command_line.h"

#include <algorithm>
#include <memory>

#include "charset/cp437.h"
#include "cli/commands.h"
#include "cli/continue_command.h"
#include "messages/file_error_texts.h"
#include "messages/language.h"
#include "messages/text.h"

#ifndef DGLPLOT_VERSION
#error DGLPLOT_VERSION is set by src/cli/CMakeLists.txt
#endif

namespace cli {

namespace {

using messages::Format;
using messages::MessageId;
using messages::Text;

}  // namespace

// Each line feed ends an output line and one more is added at the end: "a\nb" gives two lines, and
// a text that already ends in a line feed gets an empty line after it.
void PrintLine(std::ostream& stream, std::string_view cp437) {
  // Line by line: the conversion shows control codes as PC screen glyphs.
  for (std::size_t end; (end = cp437.find('\n')) != std::string_view::npos;) {
    stream << charset::Cp437ToUtf8(cp437.substr(0, end)) << '\n';
    cp437.remove_prefix(end + 1);
  }
  stream << charset::Cp437ToUtf8(cp437) << '\n';
}

void PrintFileError(std::ostream& err,
                    const files::FileError& error,
                    messages::Language language) {
  err << messages::FileErrorText(error, language) << '\n';
}

int UsageError(std::ostream& err,
               std::string_view reason,
               messages::Language language) {
  err << "dglplot: " << reason << '\n';
  err << Text(MessageId::CliUsage, language) << '\n';
  return kExitUsage;
}

std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::vector<OptionSpec>& specs,
                                    std::ostream& err,
                                    messages::Language language) {
  ParsedArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    if (std::size_t equals = arg.find('=');
        arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const OptionSpec* option = nullptr;
    for (const OptionSpec& candidate : specs) {
      if ((candidate.short_name && name == candidate.short_name) ||
          name == std::string("--") + candidate.long_name) {
        option = &candidate;
      }
    }
    if (!option) {
      UsageError(
          err,
          Format(MessageId::CliUnknownOption, language, {{"option", name}}),
          language);
      return std::nullopt;
    }
    // Only a repeatable option may come again: otherwise the last value
    // would win unseen (--csv a.csv --csv b.csv never writes a.csv).
    if (option->kind != OptionKind::Repeated &&
        parsed.options.contains(option->long_name)) {
      err << "dglplot: "
          << Format(MessageId::CliOptionTwice, language, {{"option", name}})
          << '\n';
      return std::nullopt;
    }
    if (option->kind == OptionKind::Flag) {
      if (value) {
        UsageError(err,
                   Format(MessageId::CliOptionTakesNoValue, language,
                          {{"option", arg}}),
                   language);
        return std::nullopt;
      }
      parsed.options[option->long_name] = "";
      continue;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        UsageError(
            err,
            Format(MessageId::CliMissingValue, language, {{"option", name}}),
            language);
        return std::nullopt;
      }
      value = args[++i];
    }
    if (option->kind == OptionKind::Repeated) {
      parsed.lists[option->long_name].push_back(*value);
    }
    parsed.options[option->long_name] = *value;
  }
  return parsed;
}

std::optional<ParsedArgs> ParseOptionsOnly(const std::vector<std::string>& args,
                                           const std::vector<OptionSpec>& specs,
                                           std::ostream& err,
                                           messages::Language language) {
  std::optional<ParsedArgs> parsed = ParseArgs(args, specs, err, language);
  if (parsed && !parsed->operands.empty()) {
    UsageError(err,
               Format(MessageId::CliUnexpectedArgument, language,
                      {{"argument", parsed->operands.front()}}),
               language);
    return std::nullopt;
  }
  return parsed;
}

std::optional<int> TakeLanguageOption(std::vector<std::string>& args,
                                      messages::Language& language,
                                      std::ostream& err) {
  // From the whole line, so that "--help --lang en" speaks English too.
  std::optional<messages::Language> chosen;
  for (std::size_t i = 0; i < args.size();) {
    std::optional<std::string> value;
    std::size_t taken = 1;
    if (args[i].starts_with("--lang=")) {
      value = args[i].substr(7);
    } else if (args[i] == "--lang") {
      // "--lang --help" lacks its value as much as a final "--lang".
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        value = args[i + 1];
        taken = 2;
      }
    } else {
      ++i;
      continue;  // another argument, or an option that starts alike
    }
    if (chosen) {
      err << "dglplot: "
          << Format(MessageId::CliOptionTwice, *chosen, {{"option", "--lang"}})
          << '\n';
      return kExitUsage;
    }
    if (!value || value->empty()) {
      err << "dglplot: "
          << Format(MessageId::CliMissingValue, language,
                    {{"option", "--lang"}})
          << '\n';
      return kExitUsage;
    }
    chosen = messages::ParseLanguage(*value);
    if (!chosen) {
      err << "dglplot: "
          << Format(MessageId::CliUnknownLanguage, language,
                    {{"language", *value}})
          << '\n';
      return kExitUsage;
    }
    const auto at = args.begin() + static_cast<std::ptrdiff_t>(i);
    args.erase(at, at + static_cast<std::ptrdiff_t>(taken));
  }
  if (chosen) {
    language = *chosen;
  }
  return std::nullopt;
}

int RunCommandLine(const std::vector<std::string>& given_args,
                   std::ostream& out,
                   std::ostream& err,
                   messages::Language language,
                   const ExtraCommands& extra_commands) {
  std::vector<std::string> args = given_args;
  if (std::optional<int> exit = TakeLanguageOption(args, language, err)) {
    return *exit;
  }
  if (args.empty()) {
    return UsageError(err, Text(MessageId::CliNoCommand, language), language);
  }
  const std::string& command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // --help anywhere (solve --help, render a.QKR --help) asks for the help.
  const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
  if (help || command == "-h" || command == "help") {
    out << Format(MessageId::CliHelp, language, {}) << "\n\n"
        << Text(MessageId::CliHelpSystems, language) << "\n\n"
        << Text(MessageId::CliHelpEngine, language) << "\n\n"
        << Text(MessageId::CliHelpEvents, language) << "\n\n"
        << Text(MessageId::CliHelpContinue, language) << '\n';
    return kExitOk;
  }
  if (command == "--version") {
    out << "dglplot " << DGLPLOT_VERSION << '\n';
    return kExitOk;
  }
  if (command == "solve") {
    return RunSolve(rest, out, err, language);
  }
  if (command == "render") {
    return RunRender(rest, out, err, language);
  }
  if (auto extra = extra_commands.find(command);
      extra != extra_commands.end()) {
    return extra->second(rest, out, err, language);
  }
  if (command == "continue") {
    // Without a picture display only the files.
    return RunContinue(rest, out, err, {}, language);
  }
  return UsageError(
      err,
      Format(MessageId::CliUnknownCommand, language, {{"command", command}}),
      language);
}

}  // namespace cli
