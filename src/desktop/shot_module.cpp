// The driver's `shot` and `motion on` as a module of their own, opened on the first shot: the
// driver starts without SDL, its companions and the display libraries they bring, and a script
// that takes no shot never loads them. Only these functions are seen from outside; the module
// keeps its own copies of the libraries it is built from.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "desktop/offscreen.hpp"

namespace {

#define GLINTMOSS_EXPORT extern "C" __attribute__((visibility("default")))

// `why` into `error` (cut to `size` bytes, always ended); whether it was empty.
bool answer(const std::string& why, char* error, std::size_t size) {
  if (size > 0) {
    const std::size_t n = std::min(why.size(), size - 1);
    std::memcpy(error, why.data(), n);
    error[n] = '\0';
  }
  return why.empty();
}

// The moving skin of `motion on`, kept for the driver's life.
glintmoss::MovingShots& moving() {
  static glintmoss::MovingShots shots;
  return shots;
}

}  // namespace

// Paints `stage` settled into the PNG `file`; true on success, else false with what failed.
GLINTMOSS_EXPORT bool glintmoss_shot(const glintmoss::Stage* stage, const char* file, char* error,
                                     std::size_t size) {
  return answer(glintmoss::renderShot(*stage, file), error, size);
}

// The moving skin forgets what it remembered.
GLINTMOSS_EXPORT void glintmoss_motion_forget() { moving().forget(); }

// The moving skin paints a frame at `nowMs`.
GLINTMOSS_EXPORT bool glintmoss_motion_frame(const glintmoss::Stage* stage, double nowMs,
                                             char* error, std::size_t size) {
  return answer(moving().frame(*stage, nowMs), error, size);
}

// The moving skin paints a frame at `nowMs` into the PNG `file`.
GLINTMOSS_EXPORT bool glintmoss_motion_shot(const glintmoss::Stage* stage, double nowMs,
                                            const char* file, char* error, std::size_t size) {
  return answer(moving().shot(*stage, nowMs, file), error, size);
}

// Reduced motion for the settled shots and the moving skin alike.
GLINTMOSS_EXPORT void glintmoss_reduce_motion(bool reduced) {
  glintmoss::setShotMotionReduced(reduced);
  moving().setReducedMotion(reduced);
}
