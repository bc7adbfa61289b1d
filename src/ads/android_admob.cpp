#include "ads/android_admob.hpp"

namespace glintmoss {

namespace {
// The advert unit the banner and interstitials are requested for; a build setting.
#ifndef GLINTMOSS_AD_UNIT
#define GLINTMOSS_AD_UNIT "glintmoss-house-ads"
#endif
constexpr const char* kAdUnit = GLINTMOSS_AD_UNIT;
}  // namespace

void Android_AdMob::startBanner() {
  ads_.initialize(kAdUnit);
  ads_.showBanner("banner", "center", "top");
}

// The interstitial chances come with the advert service.
void Android_AdMob::tallyGames() {}

}  // namespace glintmoss
