// Adverts: the wrapper over the device's service, the count of round results that brings the
// full-screen advert, and the game's own house-advert service as a player meets it.
#include <algorithm>
#include <stdexcept>

#include "ads/adverts.hpp"
#include "assets/apps.hpp"
#include "headless/driver.hpp"
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

// A service that writes down every call; it can be absent, can throw, and can be ready.
class FakeAds : public AdService {
 public:
  bool present = true, ready = false, throws = false;
  std::vector<std::string> calls;
  std::function<void(const AdEvent&)> listener;

  bool available() const override { return present; }
  void initialize(const std::string& unit) override { calls.push_back("init " + unit); }
  void setChildDirected(bool c) override { calls.push_back(c ? "child" : "not child"); }
  void enableTestAds() override { calls.push_back("test"); }
  void showBanner(BannerKind k, HAlign h, VAlign v) override {
    calls.push_back(std::string("banner ") +
                    (k == BannerKind::Smart ? "smart"
                     : k == BannerKind::Iab ? "iab"
                                            : "plain") +
                    (h == HAlign::Left    ? " left"
                     : h == HAlign::Right ? " right"
                                          : " center") +
                    (v == VAlign::Top ? " top" : " bottom"));
  }
  void refreshBanner() override { calls.push_back("refresh"); }
  void setBannerVisible(bool v) override {
    calls.push_back(v ? "visible" : "invisible");
    if (throws) throw std::runtime_error("no banner view");
  }
  void destroyBanner() override { calls.push_back("destroy"); }
  void loadInterstitial(const std::string& unit, bool show) override {
    calls.push_back("load " + unit + (show ? " show" : ""));
    if (throws) throw std::runtime_error("no network");
  }
  bool interstitialReady() const override { return ready; }
  void showInterstitial() override { calls.push_back("show"); }
  void onEvent(std::function<void(const AdEvent&)> fn) override { listener = std::move(fn); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Log = std::vector<std::string>;

bool cardUp(Player& p) { return p.control("interstitial").visible; }

// Solves a free-play round that has just begun and waits for its results panel.
void solveFreePlayRound(Player& p) {
  p.wait(2500);
  solveByTyping(p);
  p.wait(1300);
  ASSERT_TRUE(p.rs().end);
}

// The first round result of a run of free-play rounds.
void firstFreePlayResult(Player& p) {
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  solveFreePlayRound(p);
}

// From a free-play results panel: another round, solved.
void anotherFreePlayResult(Player& p) {
  p.swipe(0, -1);
  solveFreePlayRound(p);
}

bool logged(const Log& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

}  // namespace

// ---- the wrapper ---------------------------------------------------------------------------

TEST(AdMob, TheBannerFollowsItsKindTable) {
  struct Case {
    const char* position;
    const char* side;
    bool iab, smart;
    const char* banner;  // "" for none
  };
  const Case cases[] = {
      {"top", "center", true, false, "banner iab center top"},
      {"bottom", "right", true, false, "banner iab right bottom"},
      {"middle", "left", true, false, "banner iab left bottom"},  // any other place is the bottom
      {"top", "right", false, false, "banner plain right top"},
      {"bottom", "left", false, false, "banner plain left bottom"},
      {"top", "middle", true, false, ""},  // an unknown side shows nothing
      {"top", "middle", true, true, "banner smart left top"},
      {"bottom", "right", false, true, "banner smart left bottom"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.position) + " " + k.side);
    FakeAds ads;
    Android_AdMob m(ads);
    m.startAd(k.position, k.side, k.iab, k.smart);
    EXPECT_TRUE(m.adIsVisible());
    EXPECT_EQ(ads.take(), *k.banner ? Log{k.banner} : Log{});
  }
}

TEST(AdMob, InitialisingSetsTheInterstitialUnitTheFlagsTheHandlersAndPreloads) {
  FakeAds ads;
  Android_AdMob plain(ads);
  plain.initAdMob("unit-1");
  EXPECT_EQ(plain.interstitialID, "unit-1");
  EXPECT_EQ(ads.take(), (Log{"init unit-1", "load unit-1"}));
  ASSERT_TRUE(ads.listener);

  FakeAds ads2;
  Android_AdMob all(ads2);
  all.initAdMob("unit-1", "unit-2", true, true);
  EXPECT_EQ(all.interstitialID, "unit-2");
  EXPECT_EQ(ads2.take(), (Log{"init unit-1", "child", "test", "load unit-2"}));
  // A load request the service refuses is ignored.
  FakeAds ads3;
  ads3.throws = true;
  Android_AdMob refused(ads3);
  refused.initAdMob("unit-3");
  EXPECT_EQ(ads3.take(), (Log{"init unit-3", "load unit-3"}));
}

TEST(AdMob, AFailedOrClosedInterstitialIsLoadedAgainAtOnceABannerOneIsNot) {
  FakeAds ads;
  Android_AdMob m(ads);
  m.initAdMob("u");
  ads.take();
  using E = AdService::Event;
  ads.listener({E::FailedToReceive, true});
  EXPECT_EQ(ads.take(), Log{"load u"});
  ads.listener({E::FailedToReceive, false});
  ads.listener({E::Dismissed, false});
  ads.listener({E::Received, true});
  ads.listener({E::Presented, true});
  ads.listener({E::LeftApplication, true});
  EXPECT_EQ(ads.take(), Log{});
  ads.listener({E::Dismissed, true});
  EXPECT_EQ(ads.take(), Log{"load u"});
}

TEST(AdMob, OperationsAskTheServiceOnlyWhereTheyShould) {
  FakeAds ads;
  Android_AdMob m(ads);
  m.initAdMob("u");
  ads.take();
  m.showPendingInterstitial();  // nothing ready
  m.startInterstitialAd();
  EXPECT_EQ(ads.take(), Log{"load u show"});
  ads.ready = true;
  m.showPendingInterstitial();
  m.refreshAd();
  m.stopAd();
  EXPECT_EQ(ads.take(), (Log{"show", "refresh", "destroy"}));
  // The banner's visibility changes only when it differs, and a failing change is ignored.
  m.showAd();
  EXPECT_TRUE(m.adIsVisible());
  m.showAd();
  m.startAd();
  EXPECT_EQ(ads.take(), (Log{"visible", "banner iab center top"}));
  ads.throws = true;
  m.hideAd();
  EXPECT_FALSE(m.adIsVisible());
  m.hideAd();
  m.showAd();
  EXPECT_TRUE(m.adIsVisible());
  EXPECT_EQ(ads.take(), (Log{"invisible", "visible"}));
}

TEST(AdMob, WithoutTheServiceNothingIsAskedButTheBannerIsMarkedVisible) {
  FakeAds ads;
  ads.present = false;
  ads.ready = true;
  Android_AdMob m(ads);
  EXPECT_FALSE(m.supported);
  m.initAdMob("u", "v", true, true);
  m.startInterstitialAd();
  m.preloadInterstitialAd();
  m.showPendingInterstitial();
  m.refreshAd();
  m.hideAd();
  m.showAd();
  m.stopAd();
  EXPECT_FALSE(m.adIsVisible());
  m.startAd();
  EXPECT_TRUE(m.adIsVisible());
  EXPECT_EQ(ads.take(), Log{});
  EXPECT_FALSE(ads.listener);
}

TEST(AdMob, EveryFifthResultIsAChanceAndAMissedChanceStillStartsTheCountAgain) {
  FakeAds ads;
  Adverts a(ads);
  a.startUp();
  EXPECT_EQ(ads.take(), (Log{"init " + std::string(adUnitId()), "load " + std::string(adUnitId()),
                             "banner iab center top"}));
  EXPECT_EQ(a.adCounter.count, 0);
  EXPECT_EQ(a.adCounter.interval, 5);
  auto shows = [&] {
    auto calls = ads.take();
    return std::count(calls.begin(), calls.end(), "show");
  };
  ads.ready = true;
  for (int result = 1; result <= 15; ++result) {
    a.tallyGames();
    EXPECT_EQ(shows(), result % 5 == 0 ? 1 : 0) << "result " << result;
  }
  // Not ready at the chance: nothing shows, and the next chance is five results on.
  ads.ready = false;
  for (int i = 0; i < 5; ++i) a.tallyGames();
  EXPECT_EQ(a.adCounter.count, 0);
  ads.ready = true;
  for (int i = 0; i < 4; ++i) a.tallyGames();
  EXPECT_EQ(shows(), 0);
  // `now` makes the chance at once and starts the count again.
  a.tallyGames(true);
  EXPECT_EQ(shows(), 1);
  EXPECT_EQ(a.adCounter.count, 0);
}

// ---- the house-advert service --------------------------------------------------------------

TEST(HouseAds, AtStartUpTheBannerAndAnInterstitialLoadInTheirOwnTime) {
  Player p;
  EXPECT_EQ(p.dev->ads.takeLog(), (Log{"init", "load interstitial", "banner top center iab"}));
  EXPECT_FALSE(p.control("adBanner").visible);
  EXPECT_TRUE(p.in().adverts.adMob.supported);
  p.wait(HouseAdService::kLoadMs + HouseAdService::kLoadSpreadMs + 1);
  Log log = p.dev->ads.takeLog();
  // With the service's own draws, either load may fail and the interstitial is asked again.
  ASSERT_TRUE(logged(log, "banner loaded") || logged(log, "banner failed"));
  Control& banner = p.control("adBanner");
  if (logged(log, "banner loaded")) {
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.x, 6);
    EXPECT_EQ(banner.y, 0);
    EXPECT_EQ(banner.width, 468);
    EXPECT_EQ(banner.height, 60);
    const HouseApp& app = houseApps()[static_cast<std::size_t>(p.dev->ads.bannerApp())];
    EXPECT_EQ(banner.look(), p.dev->ads.bannerApp() + 1);
    EXPECT_EQ(banner.child("name")->text, app.name);
    EXPECT_EQ(banner.child("pitch")->text, app.pitch);
    // A tap on the banner opens its app's page; the player stays on the menu.
    EXPECT_TRUE(p.tap("adBanner"));
    EXPECT_EQ(p.dev->launcher.takeOpened(),
              Log{appAddress(static_cast<std::size_t>(p.dev->ads.bannerApp()))});
    EXPECT_EQ(p.dev->ads.takeLog(), Log{"banner left application"});
    EXPECT_EQ(p.screen(), "mainMenu");
  }
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(HouseAds, TheServiceNeverDrawsFromTheGamesRandomSource) {
  Player p;
  p.draws({0.5, 0.25, 0.75});
  p.dev->ads.setFailing(true);
  p.wait(600000);  // many loads, failed and asked again
  EXPECT_EQ(p.dev->random.queued(), 3u);
  EXPECT_GT(p.dev->ads.takeLog().size(), 10u);
}

TEST(HouseAds, FailedLoadsAreAskedAgainEachTakingLongerAndNeverStopTheGame) {
  Player p;
  p.dev->ads.setFailing(true);
  p.dev->ads.takeLog();
  p.wait(10 * 60 * 1000);
  Log log = p.dev->ads.takeLog();
  const auto failed = std::count(log.begin(), log.end(), "failed");
  const auto loads = std::count(log.begin(), log.end(), "load interstitial");
  EXPECT_GE(failed, 8);
  EXPECT_EQ(loads, failed);  // every failure asked again at once, by the game's wrapper
  EXPECT_LE(failed, 30);     // but not in a rush: a failing load takes longer each time
  EXPECT_FALSE(logged(log, "loaded"));
  EXPECT_FALSE(p.dev->ads.interstitialShowing());
  // Once loads succeed again, one is ready within the longest wait.
  p.dev->ads.setFailing(false);
  p.wait(HouseAdService::kLongestLoadMs * 4);
  EXPECT_TRUE(logged(p.dev->ads.takeLog(), "loaded"));
}

TEST(HouseAds, TheFifthResultOfARunBringsTheCardAndClosingItPreloadsTheNext) {
  Player p;
  firstFreePlayResult(p);
  for (int result = 2; result <= 4; ++result) {
    anotherFreePlayResult(p);
    EXPECT_FALSE(cardUp(p)) << "result " << result;
  }
  Log before = p.dev->ads.takeLog();
  EXPECT_FALSE(logged(before, "show interstitial"));
  anotherFreePlayResult(p);
  // The result is seen first: the card comes a beat after it is asked for.
  EXPECT_FALSE(cardUp(p));
  p.wait(HouseAdService::kPresentMs);
  ASSERT_TRUE(cardUp(p));
  EXPECT_EQ(p.dev->ads.takeLog(), (Log{"ready? yes", "show interstitial", "presented"}));
  const int app = p.dev->ads.interstitialApp();
  Control& card = p.control("interstitial.card");
  EXPECT_EQ(card.child("name")->text, houseApps()[static_cast<std::size_t>(app)].name);
  EXPECT_EQ(card.child("icon")->look(), app + 1);
  // The card takes every tap and swipe: the results panel's swipe does nothing.
  p.swipe(0, -1);
  EXPECT_TRUE(p.rs().end);
  EXPECT_TRUE(cardUp(p));
  // A tap on the advert opens its app and leaves the card up.
  EXPECT_TRUE(p.tap("interstitial.card.getBtn"));
  EXPECT_EQ(p.dev->launcher.takeOpened(), Log{appAddress(static_cast<std::size_t>(app))});
  EXPECT_TRUE(cardUp(p));
  EXPECT_EQ(p.dev->ads.takeLog(), Log{"left application"});
  // Its close control dismisses it, and the next one is asked for at once.
  EXPECT_TRUE(p.closeAdvert());
  EXPECT_FALSE(cardUp(p));
  EXPECT_FALSE(p.closeAdvert());
  EXPECT_EQ(p.dev->ads.takeLog(), (Log{"dismissed", "load interstitial"}));
  // Play goes on exactly where it was: the panel answers its swipe again.
  p.sounds();
  p.swipe(0, -1);
  EXPECT_FALSE(p.rs().end);
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  solveFreePlayRound(p);
  for (int result = 7; result <= 9; ++result) anotherFreePlayResult(p);
  EXPECT_FALSE(cardUp(p));
  anotherFreePlayResult(p);
  p.wait(HouseAdService::kPresentMs);
  EXPECT_TRUE(cardUp(p)) << "the tenth result";
  // A tap beside the card closes it too.
  EXPECT_TRUE(p.dev->stage.tapAt(20, 400).handled);
  p.dev->scheduler.runDue();
  EXPECT_FALSE(cardUp(p));
  EXPECT_TRUE(p.dev->launcher.takeOpened().empty());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

// The full-screen card stands for the platform's advert, which lies outside the game: the
// round's flurry goes off under it, never over it.
TEST(HouseAds, TheRoundsFlurryGoesOffUnderTheCard) {
  Player p;
  firstFreePlayResult(p);
  for (int result = 2; result <= 4; ++result) anotherFreePlayResult(p);
  p.swipe(0, -1);
  p.wait(2500);
  solveByTyping(p);
  p.wait(HouseAdService::kPresentMs);
  ASSERT_TRUE(cardUp(p));
  ASSERT_GT(p.in().particles.liveBursts(), 0u);
  const auto& overlay = p.dev->stage.overlay().children();
  auto at = [&](const std::string& name) {
    for (std::size_t i = 0; i < overlay.size(); ++i)
      if (overlay[i]->name() == name) return static_cast<int>(i);
    ADD_FAILURE() << "no " << name << " on the overlay";
    return -1;
  };
  EXPECT_LT(at("particles"), at("interstitial"));
  EXPECT_LT(at("particles"), at("adBanner"));
  EXPECT_LT(at("interstitial"), at("pauseWindow"));
}

TEST(HouseAds, AGameLostByLivesIsNoResultAndDoesNotCount) {
  Player p;
  firstFreePlayResult(p);
  anotherFreePlayResult(p);
  p.wait(1200);
  p.swipe(0, 1);
  // An arcade game lost in its first round.
  startArcade(p, "SILVER MOON");
  p.wait(2000);
  const int before = p.in().adverts.adCounter.count;
  while (!p.rs().end) {
    ASSERT_TRUE(spinAndStopOnLook(p, 1));
    p.wait(2300);
    std::string miss;
    for (const std::string l : {"B", "C", "D", "F", "G", "H", "J", "K", "P", "Q", "T", "W"})
      if (miss.empty() && key(p, l).opacity >= 1) miss = l;
    if (p.rs().lifeCounter == 1) p.draws({0.99, 0.99});  // the last life is not spared
    ASSERT_TRUE(call(p, miss)) << "lives " << p.rs().lifeCounter << " used "
                               << p.rs().usedLetters.size();
    settle(p);
  }
  ASSERT_EQ(p.rs().lifeCounter, 0);
  EXPECT_EQ(p.in().adverts.adCounter.count, before);
  p.swipe(0, 1);
  firstFreePlayResult(p);
  anotherFreePlayResult(p);
  EXPECT_FALSE(cardUp(p)) << "four results so far";
  anotherFreePlayResult(p);
  p.wait(HouseAdService::kPresentMs);
  EXPECT_TRUE(cardUp(p)) << "the fifth";
}

// The card is on its way for a beat after the fifth result: the player sees the result, may
// swipe on to the next round and may pause, and the card still comes, on time, as a real
// service's would; the game asks once and counts as before.
TEST(HouseAds, TheCardComesABeatAfterTheResultWhateverThePlayerDoesMeanwhile) {
  Player p;
  firstFreePlayResult(p);
  for (int result = 2; result <= 4; ++result) anotherFreePlayResult(p);
  p.dev->ads.takeLog();
  anotherFreePlayResult(p);
  EXPECT_FALSE(cardUp(p));
  EXPECT_TRUE(p.dev->ads.interstitialOnItsWay());
  EXPECT_EQ(p.dev->ads.takeLog(), (Log{"ready? yes", "show interstitial"}));
  EXPECT_EQ(p.in().adverts.adCounter.count, 0);
  // Inside the beat the results panel still answers: a swipe starts the next round.
  p.sounds();
  p.swipe(0, -1);
  EXPECT_FALSE(p.rs().end);
  EXPECT_TRUE(heard(p.sounds(), "Whoosh"));
  // A pause does not hold the beat back.
  p.dev->stage.deactivate();
  ASSERT_TRUE(p.control("pauseWindow").visible);
  p.wait(HouseAdService::kPresentMs);
  EXPECT_TRUE(cardUp(p));
  EXPECT_FALSE(p.dev->ads.interstitialOnItsWay());
  EXPECT_EQ(p.dev->ads.takeLog(), Log{"presented"});
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  EXPECT_TRUE(p.tap("interstitial.card.closeBtn"));
  EXPECT_FALSE(cardUp(p));
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(HouseAds, ARunWhoseLoadsAlwaysFailNeverShowsTheCardAndPlaysOn) {
  Player p;
  p.dev->ads.setFailing(true);
  firstFreePlayResult(p);
  for (int result = 2; result <= 10; ++result) {
    anotherFreePlayResult(p);
    EXPECT_FALSE(cardUp(p));
  }
  Log log = p.dev->ads.takeLog();
  EXPECT_TRUE(logged(log, "ready? no"));
  EXPECT_FALSE(logged(log, "show interstitial"));
  EXPECT_EQ(p.profile().totalRoundsPlayed, 10);
  p.swipe(0, -1);
  EXPECT_FALSE(p.rs().end);
}

TEST(HouseAds, ThePauseWindowSitsAboveTheCardAndTheCardOutlastsThePause) {
  Player p;
  firstFreePlayResult(p);
  for (int result = 2; result <= 5; ++result) anotherFreePlayResult(p);
  p.wait(HouseAdService::kPresentMs);
  ASSERT_TRUE(cardUp(p));
  p.dev->stage.deactivate();
  ASSERT_TRUE(p.control("pauseWindow").visible);
  // The card's close control lies under the pause window: a finger there reaches the window.
  Control& close = p.control("interstitial.card.closeBtn");
  Control* hit = p.dev->stage.hitTest(close.stageX() + 4, close.stageY() + 4);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->path().find("pauseWindow"), std::string::npos) << hit->path();
  EXPECT_TRUE(p.tap("pauseWindow.btn01"));
  EXPECT_FALSE(p.control("pauseWindow").visible);
  EXPECT_TRUE(cardUp(p));
  EXPECT_TRUE(p.tap("interstitial.card.closeBtn"));
  EXPECT_FALSE(cardUp(p));
}

// ---- the driver ----------------------------------------------------------------------------

TEST(HouseAds, TheDriverListsTheAdvertsAndCanMakeLoadsFail) {
  Driver d(Driver::Options{});
  auto answer = [&](const std::string& line) { return nlohmann::json::parse(d.handle(line)); };
  auto first = answer("adverts");
  EXPECT_EQ(first["ok"], true);
  EXPECT_EQ(first["adverts"],
            (nlohmann::json{"init", "load interstitial", "banner top center iab"}));
  EXPECT_EQ(answer("adverts")["adverts"], nlohmann::json::array());
  EXPECT_EQ(answer("adverts fail on")["fail"], true);
  answer("wait 5000");
  auto failed = answer("adverts")["adverts"];
  EXPECT_NE(std::find(failed.begin(), failed.end(), "failed"), failed.end());
  EXPECT_EQ(std::find(failed.begin(), failed.end(), "loaded"), failed.end());
  EXPECT_EQ(answer("adverts fail off")["fail"], false);
  for (const char* bad : {"adverts fail", "adverts fail maybe", "adverts on"})
    EXPECT_EQ(answer(bad)["ok"], false) << bad;
}

TEST(HouseAds, TheBannerTakesItsKindsPlaceAndAnswersVisibilityRefreshAndRemoval) {
  struct Case {
    BannerKind kind;
    HAlign h;
    VAlign v;
    const char* entry;
    double x, y, w, hgt;
  };
  const Case cases[] = {
      {BannerKind::Iab, HAlign::Center, VAlign::Top, "banner top center iab", 6, 0, 468, 60},
      {BannerKind::Plain, HAlign::Right, VAlign::Bottom, "banner bottom right plain", 160, 750, 320,
       50},
      {BannerKind::Plain, HAlign::Left, VAlign::Top, "banner top left plain", 0, 0, 320, 50},
      {BannerKind::Smart, HAlign::Right, VAlign::Bottom, "banner bottom left smart", 0, 740, 480,
       60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    Stage stage(480, 800);
    Scheduler sched;
    RecordingLauncher launcher;
    HouseAdService ads(stage, sched, launcher, 11);
    ads.showBanner(k.kind, k.h, k.v);
    EXPECT_EQ(ads.takeLog(), Log{k.entry});
    Control& b = *stage.overlay().child("adBanner");
    EXPECT_FALSE(b.visible) << "not before it has loaded";
    sched.advance(HouseAdService::kBannerRetryMs * 3);  // loaded, or failed and asked again
    ASSERT_TRUE(b.visible);
    EXPECT_EQ(b.x, k.x);
    EXPECT_EQ(b.y, k.y);
    EXPECT_EQ(b.width, k.w);
    EXPECT_EQ(b.height, k.hgt);
    // The texts stay inside the strip.
    for (const char* part : {"name", "pitch"}) {
      const Control& t = *b.child(part);
      EXPECT_LE(t.x + t.width, b.width) << part;
      EXPECT_LE(t.y + t.height, b.height) << part;
    }
    ads.takeLog();
    ads.setBannerVisible(false);
    EXPECT_FALSE(b.visible);
    ads.setBannerVisible(true);
    EXPECT_TRUE(b.visible);
    const int before = ads.bannerApp();
    EXPECT_EQ(ads.takeLog(), (Log{"banner invisible", "banner visible"}));
    ads.refreshBanner();
    sched.advance(HouseAdService::kBannerRetryMs * 3);
    Log log = ads.takeLog();
    EXPECT_EQ(log.front(), "refresh banner");
    if (logged(log, "banner loaded")) {
      EXPECT_NE(ads.bannerApp(), before) << "a new app";
    }
    ads.destroyBanner();
    EXPECT_FALSE(b.visible);
    sched.advance(HouseAdService::kBannerRetryMs * 3);
    EXPECT_FALSE(b.visible) << "a removed banner stays away";
  }
}
