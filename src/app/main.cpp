/*
 * Parses the arguments, answers help and version requests itself, and otherwise lets RunGame
 * decide the exit code.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  CommandLineResult parsed = ParseCommandLine(args);
  // A parse error comes first: even with help asked for, the exit code is 2.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lumo: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::puts("lumo " LUMO_VERSION);
    return 0;
  }
  return RunGame(parsed.options, argv[0]);
}
