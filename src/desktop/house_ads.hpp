#pragma once
// The desktop's advertising service: a local stand-in with no network. Its banner is the
// game's own house banner, which the skin paints in the top strip; its full-screen advert is a
// house card the front end shows for a moment or until it is tapped.
#include <functional>
#include <string>

#include "platform/device.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

class HouseAds : public AdService {
 public:
  static constexpr std::int64_t kInterstitialMs = 2500;
  explicit HouseAds(Scheduler& s) : sched_(s) {}
  bool available() const override { return true; }
  void initialize(const std::string& unitId) override { unitId_ = unitId; }
  void setChildDirected(bool) override {}
  void enableTestAds() override {}
  void showBanner(const std::string&, const std::string&, const std::string&) override {
    bannerVisible_ = true;
  }
  void refreshBanner() override {}
  void setBannerVisible(bool visible) override { bannerVisible_ = visible; }
  void destroyBanner() override { bannerVisible_ = false; }
  void loadInterstitial(const std::string& unitId, bool showWhenLoaded) override;
  bool interstitialReady() const override { return ready_; }
  void showInterstitial() override;
  void onEvent(std::function<void(Event)> fn) override { listener_ = std::move(fn); }

  bool bannerVisible() const { return bannerVisible_; }
  // The house card is up; the front end paints it and may close it early.
  bool interstitialShowing() const { return showing_; }
  void dismissInterstitial();

 private:
  void emit(Event e) {
    if (listener_) listener_(e);
  }
  Scheduler& sched_;
  std::string unitId_;
  bool bannerVisible_ = false;
  bool ready_ = false;
  bool showing_ = false;
  Scheduler::EventId closeEvent_ = 0;
  std::function<void(Event)> listener_;
};

}  // namespace glintmoss
