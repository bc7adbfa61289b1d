/*
 * Runs a full-screen advert on the scheduler: loading makes it ready, showing uses that up, and a
 * timer or an early dismissal closes it.
 */
#include "desktop/house_ads.hpp"

namespace glintmoss {

void HouseAds::loadInterstitial(const std::string&, bool showWhenLoaded) {
  sched_.after(200, [this, showWhenLoaded] {
    ready_ = true;
    emit(Event::Received);
    if (showWhenLoaded) showInterstitial();
  });
}

void HouseAds::showInterstitial() {
  if (!ready_ || showing_) return;
  ready_ = false;
  showing_ = true;
  emit(Event::Presented);
  closeEvent_ = sched_.after(kInterstitialMs, [this] {
    closeEvent_ = 0;
    dismissInterstitial();
  });
}

void HouseAds::dismissInterstitial() {
  if (!showing_) return;
  showing_ = false;
  // Left pending, this timer could close a later card.
  if (closeEvent_) sched_.cancel(closeEvent_);
  closeEvent_ = 0;
  emit(Event::Dismissed);
}

}  // namespace glintmoss
