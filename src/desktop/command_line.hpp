#pragma once
// The desktop program's command line. Its options belong to the front end alone: the window,
// where the profile is kept, speech and the decorative motion. None of them touches a tuning value or a rule of the game, and
// with no option the program starts as it always has.
#include <string>
#include <vector>

namespace glintmoss {

enum class WindowMode { Default, Windowed, Fullscreen };

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  WindowMode window = WindowMode::Default;  // the last of --fullscreen and --windowed wins
  std::string dataDir;                      // empty: the usual data directory
  bool speak = false;                       // the announcements spoken (speech-dispatcher)
  bool reduceMotion = false;                // the decorative motion drawn reduced
  std::string error;                        // for Action::Error, without the program's name
};

// Reads the arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text, for --help on stdout and after a mistake on stderr.
std::string usageText();
// "glintmoss VERSION".
std::string versionText();

// The exit status of a mistake on the command line.
constexpr int kExitUsage = 2;

}  // namespace glintmoss
