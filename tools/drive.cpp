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
// `shot FILE` and `motion on` through the module beside this program, opened on the first
// shot: painting needs SDL and its companions, which a script that takes no shot never loads.
class ShotModule {
 public:
  std::string shot(const glintmoss::Stage& stage, const std::string& file) {
    if (!open()) return problem_;
    char error[512] = "";
    return shot_(&stage, file.c_str(), error, sizeof error) ? std::string() : std::string(error);
  }
  void forget() {
    if (open()) forget_();
  }
  void frame(const glintmoss::Stage& stage, double now) {
    char error[512] = "";
    if (open()) frame_(&stage, now, error, sizeof error);
  }
  // Reduced motion for the shots, settled and moving: kept until the module is opened, so that
  // turning it on loads nothing.
  void reduceMotion(bool reduced) {
    reduced_ = reduced;
    if (shot_) reduce_(reduced);
  }
  std::string motionShot(const glintmoss::Stage& stage, double now, const std::string& file) {
    if (!open()) return problem_;
    char error[512] = "";
    return motionShot_(&stage, now, file.c_str(), error, sizeof error) ? std::string()
                                                                       : std::string(error);
  }

 private:
  using Shot = bool (*)(const glintmoss::Stage*, const char*, char*, std::size_t);
  using Forget = void (*)();
  using Frame = bool (*)(const glintmoss::Stage*, double, char*, std::size_t);
  using MotionShot = bool (*)(const glintmoss::Stage*, double, const char*, char*, std::size_t);
  using Reduce = void (*)(bool);

  template <typename Fn>
  Fn find(void* module, const char* name) {
    return reinterpret_cast<Fn>(::dlsym(module, name));
  }
  bool open() {
    if (shot_ || !problem_.empty()) return shot_ != nullptr;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = (self.parent_path() / GLINTMOSS_SHOT_MODULE).string();
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      forget_ = find<Forget>(module, "glintmoss_motion_forget");
      frame_ = find<Frame>(module, "glintmoss_motion_frame");
      motionShot_ = find<MotionShot>(module, "glintmoss_motion_shot");
      reduce_ = find<Reduce>(module, "glintmoss_reduce_motion");
      if (forget_ && frame_ && motionShot_ && reduce_) shot_ = find<Shot>(module, "glintmoss_shot");
    }
    if (shot_) reduce_(reduced_);
    if (!shot_) {
      const char* why = ::dlerror();
      problem_ = std::string("the shot module could not be opened: ") + (why ? why : path);
    }
    return shot_ != nullptr;
  }

  Shot shot_ = nullptr;
  Forget forget_ = nullptr;
  Frame frame_ = nullptr;
  MotionShot motionShot_ = nullptr;
  Reduce reduce_ = nullptr;
  bool reduced_ = false;
  std::string problem_;
};
#endif

int usage() {
  std::fprintf(stderr, "usage: glintmoss-drive [--seed N] [--data-dir DIR] [--screen WxH]\n");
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
    } else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
      // The screen's shape in pixels, "360x640": the stage takes it from the start.
      double w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(argv[++i], "%lfx%lf%c", &w, &h, &tail) != 2 || w < 100 || h < 100 ||
          w > 10000 || h > 10000)
        return usage();
      opts.screenWidth = w;
      opts.screenHeight = h;
    } else {
      return usage();
    }
  }
  glintmoss::Driver::ShotFn shot;
#ifdef GLINTMOSS_SHOT_MODULE
  ShotModule module;
  shot = [&](const glintmoss::Stage& s, const std::string& file) { return module.shot(s, file); };
#endif
  glintmoss::ignoreFileSizeSignal();  // a write past the file-size limit fails as a write
  glintmoss::Driver driver(opts, shot);
#ifdef GLINTMOSS_SHOT_MODULE
  driver.setMotion({[&] { module.forget(); },
                    [&](const glintmoss::Stage& s, double now) { module.frame(s, now); },
                    [&](const glintmoss::Stage& s, double now, const std::string& file) {
                      return module.motionShot(s, now, file);
                    }});
  driver.setReducedMotionHook([&](bool reduced) { module.reduceMotion(reduced); });
#endif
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
