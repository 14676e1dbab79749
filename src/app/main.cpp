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

int main(int argc, char** argv) {
  // The program started again by itself to show a picture window.
  if (argc == 2 && std::string_view(argv[1]) == bgi::kPictureWindowOption) {
    return bgi::RunPictureWindow(STDIN_FILENO);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> exit = cli::TakeLanguageOption(args, std::cerr)) {
    return *exit;
  }
  if (args.empty()) {
    return app::RunDesktop();
  }
  return cli::RunCommandLine(
      args, std::cout, std::cerr,
      {{"show", app::RunShow}, {"continue", app::RunContinue}});
}
