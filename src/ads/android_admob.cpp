/*
 * Passes banner and interstitial calls on to the advertising service, and does nothing with the
 * service on a device that lacks it. Setup stores the interstitial identifier, registers one event
 * handler and asks for a first preload. From then on events drive the loading: an interstitial
 * that fails or is dismissed leads to the next preload.
 */
#include "ads/android_admob.hpp"

namespace glintmoss {

// Members are built in declaration order, so supported comes before ads_ and has to read the
// parameter, not the member.
Android_AdMob::Android_AdMob(AdService& ads) : supported(ads.available()), ads_(ads) {}

void Android_AdMob::initAdMob(const std::string& unit, const std::string& interstitial, bool test,
                              bool child) {
  if (!supported) return;
  ads_.initialize(unit);
  interstitialID = interstitial.empty() ? unit : interstitial;
  if (child) ads_.setChildDirected(true);
  if (test) ads_.enableTestAds();
  // The handler holds this, so the wrapper must stay at one address while events can arrive. It is
  // set before the preload so that request's events reach it.
  ads_.onEvent([this](const AdService::AdEvent& e) { onEvent(e); });
  preloadInterstitialAd();
}

void Android_AdMob::onEvent(const AdService::AdEvent& e) {
  switch (e.type) {
    case AdService::Event::FailedToReceive:
      onFailedReceiveAd(e);
      break;
    case AdService::Event::Received:
      onReceiveAd(e);
      break;
    case AdService::Event::Presented:
      onScreenPresented(e);
      break;
    case AdService::Event::Dismissed:
      onScreenDismissed(e);
      break;
    case AdService::Event::LeftApplication:
      onLeaveApplication(e);
      break;
  }
  if (watcher) watcher(e);
}

void Android_AdMob::startAd(const std::string& position, const std::string& side, bool iabSize,
                            bool smart) {
  adIsVisible_ = true;
  if (!supported) return;
  const VAlign v = position == "top" ? VAlign::Top : VAlign::Bottom;
  // A smart banner ignores side and iabSize; only the position counts, and anything but "top"
  // means bottom.
  if (smart) {
    ads_.showBanner(BannerKind::Smart, HAlign::Left, v);
    return;
  }
  HAlign h;
  if (side == "center")
    h = HAlign::Center;
  else if (side == "right")
    h = HAlign::Right;
  else if (side == "left")
    h = HAlign::Left;
  else
    return;  // no banner at a side the service does not know
  ads_.showBanner(iabSize ? BannerKind::Iab : BannerKind::Plain, h, v);
}

void Android_AdMob::startInterstitialAd() {
  if (supported) ads_.loadInterstitial(interstitialID, true);
}

void Android_AdMob::preloadInterstitialAd() {
  if (!supported) return;
  // Event handlers call this too: an exception let out here would leave onEvent before the watcher
  // is told.
  try {
    ads_.loadInterstitial(interstitialID, false);
  } catch (...) {
    // A request the service refuses changes nothing; the next chance asks again.
  }
}

void Android_AdMob::showPendingInterstitial() {
  if (supported && ads_.interstitialReady()) ads_.showInterstitial();
}

void Android_AdMob::refreshAd() {
  if (supported) ads_.refreshBanner();
}

void Android_AdMob::showAd() {
  if (!supported || adIsVisible_) return;
  try {
    ads_.setBannerVisible(true);
  } catch (...) {
  }
  adIsVisible_ = true;
}

void Android_AdMob::hideAd() {
  if (!supported || !adIsVisible_) return;
  try {
    ads_.setBannerVisible(false);
  } catch (...) {
  }
  adIsVisible_ = false;
}

void Android_AdMob::stopAd() {
  if (supported) ads_.destroyBanner();
}

void Android_AdMob::onFailedReceiveAd(const AdService::AdEvent& e) {
  if (e.interstitial) preloadInterstitialAd();
}

void Android_AdMob::onScreenDismissed(const AdService::AdEvent& e) {
  if (e.interstitial) preloadInterstitialAd();
}

}  // namespace glintmoss
