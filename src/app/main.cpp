#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  if (argc <= 1) {
    // The text-mode desktop starts here once it exists.
    std::cout << "dglplot: die Oberfl\xC3\xA4"
                 "che folgt; siehe dglplot --help\n";
    return 0;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return cli::RunCommandLine(args, std::cout, std::cerr);
}
