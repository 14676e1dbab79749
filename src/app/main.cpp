// dglplot: the desktop without arguments, the command line with them.
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/continue_command.h"
#include "app/desktop.h"
#include "app/show_command.h"
#include "bgi/sdl/picture_window.h"
#include "bgi/window/window_protocol.h"
#include "cli/command_line.h"
#include "messages/language.h"

int main(int argc, char** argv) {
  // The program started again by itself to show a picture window.
  if (argc == 2 && std::string_view(argv[1]) == bgi::kPictureWindowOption) {
    return bgi::RunPictureWindow(STDIN_FILENO);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  // The one place that decides the language: DGLPLOT_LANG, or --lang
  // (anywhere on the line) over it. Everything below gets it passed.
  messages::Language language = messages::LanguageFromEnvironment();
  if (std::optional<int> exit =
          cli::TakeLanguageOption(args, language, std::cerr)) {
    return *exit;
  }
  if (args.empty()) {
    return app::RunDesktop(language);
  }
  return cli::RunCommandLine(
      args, std::cout, std::cerr, language,
      {{"show", app::RunShow}, {"continue", app::RunContinue}});
}
