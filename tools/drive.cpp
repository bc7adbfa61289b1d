// glintmoss-drive: the game on the headless device, scripted over standard input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "headless/driver.hpp"
#ifdef GLINTMOSS_SHOT_MODULE
#include <dlfcn.h>
#endif

namespace {

#ifdef GLINTMOSS_SHOT_MODULE
// `shot FILE` through the module beside this program, opened on the first shot: painting needs
// SDL and its companions, which a script that takes no shot never loads.
std::string shotThroughModule(const glintmoss::Stage& stage, const std::string& file) {
  using Shot = bool (*)(const glintmoss::Stage*, const char*, char*, std::size_t);
  static Shot shot = nullptr;
  static std::string problem;
  if (!shot && problem.empty()) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = (self.parent_path() / GLINTMOSS_SHOT_MODULE).string();
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
      shot = reinterpret_cast<Shot>(::dlsym(module, "glintmoss_shot"));
    if (!shot) {
      const char* why = ::dlerror();
      problem = std::string("the shot module could not be opened: ") + (why ? why : path);
    }
  }
  if (!shot) return problem;
  char error[512] = "";
  return shot(&stage, file.c_str(), error, sizeof error) ? std::string() : std::string(error);
}
#endif

int usage() {
  std::fprintf(stderr, "usage: glintmoss-drive [--seed N] [--data-dir DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  glintmoss::Driver::Options opts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      try {
        opts.seed = std::stoull(argv[++i]);
      } catch (...) {
        return usage();
      }
    } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      opts.dataDir = argv[++i];
    } else {
      return usage();
    }
  }
  glintmoss::Driver::ShotFn shot;
#ifdef GLINTMOSS_SHOT_MODULE
  shot = shotThroughModule;
#endif
  glintmoss::ignoreFileSizeSignal();  // a write past the file-size limit fails as a write
  glintmoss::Driver driver(opts, shot);
  if (!driver.refusal().empty())
    std::fprintf(stderr, "glintmoss-drive: %s\n", driver.refusal().c_str());
  std::ios::sync_with_stdio(false);
  std::string line;
  while (!driver.finished() && std::getline(std::cin, line)) {
    std::cout << driver.handle(line) << '\n' << std::flush;
  }
  // Everything is answered and saved by now: the operating system takes the game's memory back
  // at once, where tearing it down piece by piece would cost more than the start did.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(driver.refusal().empty() ? 0 : 1);
}
