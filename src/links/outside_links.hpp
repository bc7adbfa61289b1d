#pragma once
// Leaving the program for an address outside it. Only the game's own addresses ever leave: the
// apps' download pages and the social page; anything else is refused here, whoever asks.
#include <string>

#include "platform/device.hpp"

namespace glintmoss {

// Opens a listed address through the device; false (and nothing opened) for any other.
bool openOutside(Launcher& launcher, const std::string& address);

}  // namespace glintmoss
