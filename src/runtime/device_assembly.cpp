#include "runtime/device_assembly.hpp"

namespace glintmoss {

DeviceAssembly::DeviceAssembly(Launcher& launcher, std::uint64_t advertSeed)
    : ads(stage, scheduler, launcher, advertSeed) {
  // The stage's clips advance on the frames after the animator's tweens.
  stage.attachClock(scheduler);
}

DeviceAssembly::~DeviceAssembly() = default;

Device DeviceAssembly::bundleWith(SoundDevice& sound, StoreProvider& stores, Launcher& launcher,
                                  Random& random) {
  return Device{stage, scheduler, animator, sound, stores, launcher, ads, random};
}

}  // namespace glintmoss
