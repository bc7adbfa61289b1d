// glintmoss: the game in a desktop window.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/app.hpp"
#include "desktop/command_line.hpp"

// Help, version and mistakes return before App::create() is called, so none of them starts the
// application.
int main(int argc, char** argv) {
  using glintmoss::CommandLine;
  // Skips the program's name. With argc 0 both ends are argv, which gives an empty list.
  const CommandLine line = glintmoss::parseCommandLine(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(glintmoss::usageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(glintmoss::versionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "glintmoss: %s\n%s", line.error.c_str(), glintmoss::usageText().c_str());
      return glintmoss::kExitUsage;
    case CommandLine::Action::Run:
      break;
  }
  glintmoss::AppOptions options;
  options.window = line.window;
  options.dataDir = line.dataDir;
  std::string error;
  int code = 0;
  auto app = glintmoss::App::create(options, error, code);
  if (!app) {
    std::fprintf(stderr, "glintmoss: %s\n", error.c_str());
    // A failure that left the code at 0 still exits with 1, so it is not taken for success.
    return code ? code : 1;
  }
  glintmoss::App::endProcess(app->run());
}
