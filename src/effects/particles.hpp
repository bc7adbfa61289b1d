#pragma once
// Bursts of particles over the stage: the flurries of a solved round and of the bonus reveal.
#include <string>
#include <vector>

#include "game/context.hpp"

namespace glintmoss {

class GlobalFunctions_Particles {
 public:
  explicit GlobalFunctions_Particles(Context& ctx) : c_(ctx) {}

  void addFlurryParticles(const std::vector<std::string>& colours, int bursts, double width,
                          double height);

 private:
  [[maybe_unused]] Context& c_;
};

}  // namespace glintmoss
