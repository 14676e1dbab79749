#include "cli/command_line.h"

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

void PrintLine(std::ostream& stream, std::string_view cp437) {
  // Line by line: the conversion shows control codes as PC screen glyphs.
  for (std::size_t end; (end = cp437.find('\n')) != std::string_view::npos;) {
    stream << charset::Cp437ToUtf8(cp437.substr(0, end)) << '\n';
    cp437.remove_prefix(end + 1);
  }
  stream << charset::Cp437ToUtf8(cp437) << '\n';
}

void PrintFileError(std::ostream& err, const files::FileError& error) {
  err << messages::FileErrorText(error) << '\n';
}

int UsageError(std::ostream& err, std::string_view reason) {
  err << "dglplot: " << reason << '\n';
  err << Text(MessageId::CliUsage) << '\n';
  return kExitUsage;
}

std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::vector<OptionSpec>& specs,
                                    std::ostream& err) {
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
      UsageError(err, Format(MessageId::CliUnknownOption, {{"option", name}}));
      return std::nullopt;
    }
    if (option->kind == OptionKind::Flag) {
      if (value) {
        UsageError(err,
                   Format(MessageId::CliOptionTakesNoValue, {{"option", arg}}));
        return std::nullopt;
      }
      parsed.options[option->long_name] = "";
      continue;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        UsageError(err, Format(MessageId::CliMissingValue, {{"option", name}}));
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

std::optional<int> TakeLanguageOption(std::vector<std::string>& args,
                                      std::ostream& err) {
  if (args.empty() || !args[0].starts_with("--lang")) {
    return std::nullopt;
  }
  std::optional<std::string> value;
  std::size_t taken = 1;
  if (args[0].starts_with("--lang=")) {
    value = args[0].substr(7);
  } else if (args[0] == "--lang" && args.size() > 1) {
    value = args[1];
    taken = 2;
  } else if (args[0] != "--lang") {
    return std::nullopt;  // another option that starts alike
  }
  std::optional<messages::Language> language;
  if (value) {
    language = messages::ParseLanguage(*value);
  }
  if (!language) {
    err << "dglplot: "
        << Format(MessageId::CliUnknownLanguage,
                  {{"language", value.value_or("")}})
        << '\n';
    return kExitUsage;
  }
  messages::SetCurrentLanguage(*language);
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(taken));
  return std::nullopt;
}

int RunCommandLine(const std::vector<std::string>& given_args,
                   std::ostream& out,
                   std::ostream& err,
                   const ExtraCommands& extra_commands) {
  std::vector<std::string> args = given_args;
  if (std::optional<int> exit = TakeLanguageOption(args, err)) {
    return *exit;
  }
  if (args.empty()) {
    return UsageError(err, Text(MessageId::CliNoCommand));
  }
  const std::string& command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << Format(MessageId::CliHelp, {}) << "\n\n"
        << Text(MessageId::CliHelpSystems) << "\n\n"
        << Text(MessageId::CliHelpEngine) << "\n\n"
        << Text(MessageId::CliHelpEvents) << "\n\n"
        << Text(MessageId::CliHelpContinue) << '\n';
    return kExitOk;
  }
  if (command == "--version") {
    out << "dglplot " << DGLPLOT_VERSION << '\n';
    return kExitOk;
  }
  if (command == "solve") {
    return RunSolve(rest, out, err);
  }
  if (command == "render") {
    return RunRender(rest, out, err);
  }
  if (auto extra = extra_commands.find(command);
      extra != extra_commands.end()) {
    return extra->second(rest, out, err);
  }
  if (command == "continue") {
    // Without a picture display only the files.
    return RunContinue(rest, out, err, {});
  }
  return UsageError(
      err, Format(MessageId::CliUnknownCommand, {{"command", command}}));
}

}  // namespace cli
