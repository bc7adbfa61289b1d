// The driver's `shot` as a module of its own, opened on the first shot: the driver starts
// without SDL, its companions and the display libraries they bring, and a script that takes no
// shot never loads them. Only this function is seen from outside; the module keeps its own
// copies of the libraries it is built from.
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <string>

#include "desktop/offscreen.hpp"

// Paints `stage` into the PNG `file`; true on success, else false with what failed in `error`
// (cut to `size` bytes, always ended).
extern "C" __attribute__((visibility("default"))) bool glintmoss_shot(
    const glintmoss::Stage* stage, const char* file, char* error, std::size_t size) {
  const std::string why = glintmoss::renderShot(*stage, file);
  if (size > 0) {
    const std::size_t n = std::min(why.size(), size - 1);
    std::memcpy(error, why.data(), n);
    error[n] = '\0';
  }
  return why.empty();
}
