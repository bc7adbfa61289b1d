/*
 * Turns round results into chances for a full-screen advert.
 */
#include "ads/adverts.hpp"

namespace glintmoss {

#ifndef GLINTMOSS_AD_UNIT
#define GLINTMOSS_AD_UNIT "glintmoss-house-ads"
#endif

const char* adUnitId() { return GLINTMOSS_AD_UNIT; }

void Adverts::startUp() {
  adMob.initAdMob(adUnitId());
  adMob.startAd("top", "center");
  adCounter = AdCounter{0, 5};
}

void Adverts::tallyGames(bool now) {
  if (now) {
    adCounter.count = 0;
    adMob.showPendingInterstitial();
    return;
  }
  ++adCounter.count;
  if (adCounter.count >= adCounter.interval) {
    // The count restarts even when no advert is ready, so a missed chance waits for five more
    // results.
    adCounter.count = 0;
    adMob.showPendingInterstitial();
  }
}

}  // namespace glintmoss
