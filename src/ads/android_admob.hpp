#pragma once
// Advertising: the wrapper over the device's advertising service, the banner for the whole run
// and the full-screen advert at every fifth round result.
#include <functional>
#include <string>

#include "platform/device.hpp"

namespace glintmoss {

class Android_AdMob {
 public:
  // Creation: whether the device has the service is decided here, once.
  explicit Android_AdMob(AdService& ads);

  // Only when supported: the service, the interstitial identifier (the unit's when none is
  // given), child-directed and test adverts as asked, the five event handlers, a first preload.
  void initAdMob(const std::string& unit, const std::string& interstitial = "", bool test = false,
                 bool child = false);
  // Shows the banner by its kind table; marks it visible even where there is no service.
  void startAd(const std::string& position = "top", const std::string& side = "center",
               bool iabSize = true, bool smart = false);
  void startInterstitialAd();
  void preloadInterstitialAd();
  void showPendingInterstitial();
  void refreshAd();
  void showAd();
  void hideAd();
  void stopAd();

  // The service's events.
  void onFailedReceiveAd(const AdService::AdEvent& e);
  void onScreenDismissed(const AdService::AdEvent& e);
  void onReceiveAd(const AdService::AdEvent&) {}
  void onScreenPresented(const AdService::AdEvent&) {}
  void onLeaveApplication(const AdService::AdEvent&) {}

  bool supported = false;
  std::string interstitialID;
  bool adIsVisible() const { return adIsVisible_; }
  // Told of every event after the wrapper's own handling (the announcements listen here).
  std::function<void(const AdService::AdEvent&)> watcher;

 private:
  void onEvent(const AdService::AdEvent& e);
  AdService& ads_;
  bool adIsVisible_ = false;
};

}  // namespace glintmoss
