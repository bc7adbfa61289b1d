#pragma once
// The game's own advertising service: house adverts for the maker's other apps, served as the
// banner and as a full-screen card, with no network. It is plain logic on the scheduler and the
// stage's overlay, so every front end uses this one service: its banner and its card are
// controls of the overlay that the skin paints like any other.
//
// Loads take time and can fail. Their times and failures come from a random source of the
// service's own, never from the game's, so a seeded game plays the same with or without it.
// While the card is up it takes every tap and swipe: its close control, a tap beside the card
// or the keyboard's Escape (which finds the close control first) closes it; a tap on the advert
// opens that app's download page and leaves the card up, as a real advert does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/seeded_random.hpp"
#include "platform/display.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

class HouseAdService : public AdService {
 public:
  // One load in this many fails when the service is left to itself.
  static constexpr double kFailRate = 0.1;
  // A load takes from kLoadMs to kLoadMs + kLoadSpreadMs; after failures in a row each load
  // takes twice as long as the last, up to kLongestLoadMs.
  static constexpr std::int64_t kLoadMs = 300, kLoadSpreadMs = 900, kLongestLoadMs = 60000;
  // A banner that could not load is asked for again after this long.
  static constexpr std::int64_t kBannerRetryMs = 30000;
  // The card shows this long after it is asked for, as a real service's presentation takes
  // time: long enough for the results card to have slid in, so the result is seen first. The
  // beat runs on the service's own clock; the game's pause does not hold it.
  static constexpr std::int64_t kPresentMs = 1500;
  // The log keeps at most this many entries (the oldest go first).
  static constexpr std::size_t kLogLimit = 10000;

  HouseAdService(Stage& stage, Scheduler& scheduler, Launcher& launcher, std::uint64_t seed);
  ~HouseAdService() override;
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  bool available() const override { return true; }
  void initialize(const std::string& unitId) override;
  void setChildDirected(bool child) override;
  void enableTestAds() override;
  void showBanner(BannerKind kind, HAlign h, VAlign v) override;
  void refreshBanner() override;
  void setBannerVisible(bool visible) override;
  void destroyBanner() override;
  void loadInterstitial(const std::string& unitId, bool showWhenLoaded) override;
  bool interstitialReady() const override;
  void showInterstitial() override;
  void onEvent(std::function<void(const AdEvent&)> fn) override { listener_ = std::move(fn); }

  // The calls made and the events sent since the last take, in order ("init",
  // "banner top center iab", "load interstitial", "loaded", "show interstitial", ...).
  std::vector<std::string> takeLog() { return std::exchange(log_, {}); }
  // Every load fails while set (a device with no advert to serve).
  void setFailing(bool failing) { failing_ = failing; }
  bool failing() const { return failing_; }

  bool bannerVisible() const;
  // The card is up (not while it is on its way, in the beat after it is asked for).
  bool interstitialShowing() const { return showing_; }
  bool interstitialOnItsWay() const { return presentation_ != 0; }
  // The app on the banner and on the card (places in the apps' list; -1 for none).
  int bannerApp() const { return bannerApp_; }
  int interstitialApp() const { return cardApp_; }
  const std::string& unitId() const { return unitId_; }
  bool childDirected() const { return childDirected_; }
  bool testAds() const { return testAds_; }
  // Closes the card, as its close control does.
  void dismissInterstitial();

 private:
  void buildControls();
  void placeBanner();
  void loadBanner();
  void bannerLoaded();
  void interstitialLoaded();
  void presentInterstitial();
  void openAdvert(bool interstitial);
  void fillApp(Control& root, int app);
  std::int64_t loadTime();
  bool loadFails();
  int drawApp(int avoid);
  void emit(Event type, bool interstitial);
  void note(std::string entry) const;

  Stage& stage_;
  Scheduler& sched_;
  Launcher& launcher_;
  SeededRandom random_;  // the service's own source
  std::function<void(const AdEvent&)> listener_;
  mutable std::vector<std::string> log_;

  std::string unitId_;
  bool childDirected_ = false, testAds_ = false, failing_ = false;

  Control* banner_ = nullptr;
  Control* card_ = nullptr;  // the full-stage veil; the card itself is its child
  BannerKind bannerKind_ = BannerKind::Iab;
  HAlign bannerH_ = HAlign::Center;
  VAlign bannerV_ = VAlign::Top;
  bool bannerWanted_ = false, bannerLoaded_ = false, bannerOn_ = true;
  int bannerApp_ = -1;
  Scheduler::EventId bannerLoad_ = 0;

  bool ready_ = false, showing_ = false, showWhenLoaded_ = false;
  int readyApp_ = -1, cardApp_ = -1;
  int failuresInARow_ = 0;
  Scheduler::EventId interstitialLoad_ = 0;
  Scheduler::EventId presentation_ = 0;  // the card on its way
};

}  // namespace glintmoss
