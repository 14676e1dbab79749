// dglplot: the desktop without arguments, the command line with them.
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/show_command.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
  if (argc <= 1) {
    return app::RunDesktop();
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return cli::RunCommandLine(args, std::cout, std::cerr,
                             {{"show", app::RunShow}});
}
