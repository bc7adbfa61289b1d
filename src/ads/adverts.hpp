#pragma once
// The adverts of the game: the wrapper made at start-up with the banner at the top centre, and
// the count of round results that brings the full-screen advert every fifth one.
#include "ads/android_admob.hpp"

namespace glintmoss {

// The round results counted since the last chance, and how many make a chance.
struct AdCounter {
  int count = 0;
  int interval = 5;
};

class Adverts {
 public:
  explicit Adverts(AdService& ads) : adMob(ads) {}

  // At start-up: the service with the game's advert unit, the banner, the count from 0.
  void startUp();
  // A round result; with `now` the chance comes at once.
  void tallyGames(bool now = false);

  Android_AdMob adMob;
  AdCounter adCounter;
};

// The advert unit the banner and interstitials are requested for (a build setting).
const char* adUnitId();

}  // namespace glintmoss
