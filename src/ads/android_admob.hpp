#pragma once
// Advertising: the banner for the whole run and the interstitial chances between rounds.
#include <string>

#include "platform/device.hpp"

namespace glintmoss {

class Android_AdMob {
 public:
  explicit Android_AdMob(AdService& ads) : ads_(ads) {}

  // At start-up: the service, and the banner at the top centre for the whole run.
  void startBanner();
  // Counts a finished round towards the next interstitial chance.
  void tallyGames();

 private:
  AdService& ads_;
};

}  // namespace glintmoss
