/*
 * Turns the argument words into one CommandLine value and supplies the help and version texts.
 * Words are read left to right, the switches first, then the data directory, and whatever is left
 * over is a mistake. Help, version and the first mistake each end the reading at once, so the
 * words after them are never looked at.
 */
#include "desktop/command_line.hpp"

#ifndef GLINTMOSS_VERSION
#define GLINTMOSS_VERSION "unknown"
#endif

namespace glintmoss {

namespace {

// Starts from a fresh CommandLine, so options read before the mistake are dropped.
CommandLine mistake(std::string what) {
  CommandLine c;
  c.action = CommandLine::Action::Error;
  c.error = std::move(what);
  return c;
}

// The options that take no value; false for any other word.
bool readSwitch(const std::string& a, CommandLine& c) {
  if (a == "--fullscreen")
    c.window = WindowMode::Fullscreen;
  else if (a == "--windowed")
    c.window = WindowMode::Windowed;
  else if (a == "--speak")
    c.speak = true;
  else if (a == "--reduce-motion")
    c.reduceMotion = true;
  else
    return false;
  return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.action = CommandLine::Action::Help;
      return c;
    }
    if (a == "--version") {
      c.action = CommandLine::Action::Version;
      return c;
    }
    // A switch only sets its field, so repeating one is harmless.
    if (readSwitch(a, c)) continue;
    // The prefix test includes the equals sign, so --data-dirs falls through to the unknown
    // options.
    if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
      std::string dir;
      if (a == "--data-dir") {
        if (i + 1 >= args.size()) return mistake("--data-dir needs a directory");
        // The next word is taken whatever it looks like: --data-dir --speak names a directory
        // called --speak.
        dir = args[++i];
      } else {
        dir = a.substr(a.find('=') + 1);
      }
      // An empty dataDir means the usual directory, so "--data-dir=" is refused here.
      if (dir.empty()) return mistake("--data-dir needs a directory");
      c.dataDir = dir;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short for this branch and is reported as an unexpected argument.
      return mistake("unknown option '" + a + "'");
    } else {
      return mistake("unexpected argument '" + a + "'");
    }
  }
  return c;
}

std::string usageText() {
  return "Usage: glintmoss [OPTION]...\n"
         "Spin the prize wheel, call letters and solve the phrase.\n"
         "\n"
         "  --fullscreen      start full screen (F11 switches while playing)\n"
         "  --windowed        start in a window (the default)\n"
         "  --data-dir DIR    keep the profile and saved game in DIR instead of\n"
         "                    $XDG_DATA_HOME/glintmoss (~/.local/share/glintmoss)\n"
         "  --speak           speak what happens in the game through speech-dispatcher\n"
         "  --reduce-motion   draw the decorative motion (sparks, shakes, pops, fades)\n"
         "                    reduced; the game's own timing stays as it is\n"
         "  -h, --help        show this help and exit\n"
         "      --version     show the version and exit\n"
         "\n"
         "The options change only how the game is shown, spoken and kept, never the game.\n";
}

std::string versionText() { return std::string("glintmoss ") + GLINTMOSS_VERSION + "\n"; }

}  // namespace glintmoss
