#include "effects/particles.hpp"

namespace glintmoss {

// The bursts come with the celebrations.
void GlobalFunctions_Particles::addFlurryParticles(const std::vector<std::string>&, int, double,
                                                   double) {}

}  // namespace glintmoss
