#pragma once
// Everything the core needs of a device, handed to the GameController by a front end.
#include "platform/animator.hpp"
#include "platform/device.hpp"
#include "platform/display.hpp"
#include "platform/kv_store.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

struct Device {
  Stage& stage;
  Scheduler& scheduler;
  Animator& animator;
  SoundDevice& sound;
  StoreProvider& stores;
  Launcher& launcher;
  AdService& ads;
  Random& random;
};

}  // namespace glintmoss
