#pragma once
// The parts of the game's device that every front end has alike, put together in one place: the
// portrait stage on the game's clock, the animator on that clock, and the house adverts on the
// stage. A front end's device derives from it and adds its own sound, stores, launcher and
// random source; those are made after these parts, so they may take the clock.
#include <cstdint>

#include "ads/house_ad_service.hpp"
#include "platform/device_bundle.hpp"

namespace glintmoss {

class DeviceAssembly {
 public:
  // The stage is 480 units wide; its height follows the screen's shape (see Stage::fitScreen).
  static constexpr double kStageWidth = 480;

  virtual ~DeviceAssembly();
  DeviceAssembly(const DeviceAssembly&) = delete;
  DeviceAssembly& operator=(const DeviceAssembly&) = delete;

  // Everything the game needs of the device.
  virtual Device bundle() = 0;

  Stage stage{kStageWidth, Stage::kShortest};
  Scheduler scheduler;
  Animator animator{scheduler};
  HouseAdService ads;

 protected:
  // `launcher` is the front end's own, a part of the derived device not made yet: the adverts
  // only keep it for later. They draw from a random source of their own, seeded by `advertSeed`.
  DeviceAssembly(Launcher& launcher, std::uint64_t advertSeed);
  // The whole device, these parts with the front end's.
  Device bundleWith(SoundDevice& sound, StoreProvider& stores, Launcher& launcher, Random& random);
};

}  // namespace glintmoss
