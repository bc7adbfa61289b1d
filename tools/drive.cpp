// glintmoss-drive: the game on the headless device, scripted over standard input.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "headless/driver.hpp"
#ifdef GLINTMOSS_WITH_SKIN
#include "desktop/offscreen.hpp"
#endif

namespace {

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
#ifdef GLINTMOSS_WITH_SKIN
  shot = glintmoss::renderShot;
#endif
  glintmoss::ignoreFileSizeSignal();  // a write past the file-size limit fails as a write
  glintmoss::Driver driver(opts, shot);
#ifdef GLINTMOSS_WITH_SKIN
  glintmoss::MovingShots moving;
  driver.setMotion({[&] { moving.forget(); },
                    [&](const glintmoss::Stage& s, double now) { moving.frame(s, now); },
                    [&](const glintmoss::Stage& s, double now, const std::string& file) {
                      return moving.shot(s, now, file);
                    }});
  driver.setReducedMotionHook([&](bool reduced) {
    glintmoss::setShotMotionReduced(reduced);
    moving.setReducedMotion(reduced);
  });
#endif
  if (!driver.refusal().empty())
    std::fprintf(stderr, "glintmoss-drive: %s\n", driver.refusal().c_str());
  std::ios::sync_with_stdio(false);
  std::string line;
  while (!driver.finished() && std::getline(std::cin, line)) {
    std::cout << driver.handle(line) << '\n' << std::flush;
  }
  return driver.refusal().empty() ? 0 : 1;
}
