// glintmoss: the game in a desktop window.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/app.hpp"
#include "desktop/command_line.hpp"
#include "posix/file_store.hpp"

int main(int argc, char** argv) {
  using glintmoss::CommandLine;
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
  // A save past the file-size limit fails as a write, and is handled as one.
  glintmoss::ignoreFileSizeSignal();
  // One game a profile: a second one on the same folder says so and ends, before any window.
  const std::filesystem::path dataDir = line.dataDir.empty()
                                            ? glintmoss::FileStore::defaultDirectory()
                                            : std::filesystem::path(line.dataDir);
  glintmoss::FolderLock::Outcome held = glintmoss::FolderLock::Outcome::Unavailable;
  std::string busy;
  const auto lock = glintmoss::FolderLock::take(dataDir, held, busy);
  if (held == glintmoss::FolderLock::Outcome::Busy) {
    std::fprintf(stderr, "glintmoss: %s\n", busy.c_str());
    const char* video = SDL_getenv("SDL_VIDEODRIVER");  // no box where no display is wanted
    if (!video || (!std::strstr(video, "dummy") && !std::strstr(video, "offscreen")))
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Glintmoss is already running",
                               ("Glintmoss is already running with this profile. Only one "
                                "game can play it at a time.\n\n" + dataDir.string()).c_str(),
                               nullptr);
    return 4;  // another game holds the profile
  }
  glintmoss::AppOptions options;
  options.window = line.window;
  options.dataDir = line.dataDir;
  options.speak = line.speak;
  options.reduceMotion = line.reduceMotion;
  std::string error;
  int code = 0;
  auto app = glintmoss::App::create(options, error, code);
  if (!app) {
    std::fprintf(stderr, "glintmoss: %s\n", error.c_str());
    return code ? code : 1;
  }
  glintmoss::App::endProcess(app->run());
}
