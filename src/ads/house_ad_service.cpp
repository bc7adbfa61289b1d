/*
 * Turns advert requests into scheduled callbacks that settle the service's state and then report
 * an event. The banner runs from showBanner through loadBanner to bannerLoaded, which asks again
 * by itself after a failure. The full-screen card runs from loadInterstitial through
 * interstitialLoaded, showInterstitial and presentInterstitial to dismissInterstitial, and a
 * failed load there waits for a new request. An event id of 0 means that nothing is pending, so
 * callbacks clear their id before doing their work. Both paths draw from one random source and
 * share fillApp, openAdvert and emit.
 */
#include "ads/house_ad_service.hpp"

#include <algorithm>
#include <cmath>

#include "assets/apps.hpp"
#include "links/outside_links.hpp"

namespace glintmoss {

namespace {

const char* kindName(BannerKind k) {
  return k == BannerKind::Smart ? "smart" : k == BannerKind::Iab ? "iab" : "plain";
}
const char* sideName(HAlign h) {
  return h == HAlign::Left ? "left" : h == HAlign::Right ? "right" : "center";
}

Control& put(Control& parent, const std::string& name, Kind kind, double x, double y, double w,
             double h) {
  return parent.add(name, kind).place(x, y, w, h);
}

Control& text(Control& parent, const std::string& name, double x, double y, double w, double h,
              double size, Control::Align align, const std::string& style) {
  Control& t = put(parent, name, Kind::Text, x, y, w, h);
  t.fontSize = size;
  t.align = align;
  t.style = style;
  return t;
}

// The caption is a child named "textBox", dark on a gold button and light on other styles.
Control& adButton(Control& parent, const std::string& name, double x, double y, double w, double h,
                const std::string& caption, const std::string& style, double size) {
  Control& b = put(parent, name, Kind::Button, x, y, w, h);
  b.takesTaps = true;
  b.style = style;
  text(b, "textBox", 0, 0, w, h, size, Control::Align::Center, style == "gold" ? "dark" : "light")
      .text = caption;
  return b;
}

}  // namespace

namespace {

// The card's pitch on a phone-shaped stage (taller than the shortest, 480 units across about 360
// pixels) is set at 16 pixels or more.
double pitchType(double stageHeight) { return stageHeight > Stage::kShortest ? 22 : 17; }

}  // namespace

HouseAdService::HouseAdService(Stage& stage, Scheduler& scheduler, Launcher& launcher,
                               std::uint64_t seed)
    : stage_(stage), sched_(scheduler), launcher_(launcher), random_(seed) {
  // Methods such as placeBanner use banner_ and card_ without a null test, so the controls must
  // exist before the first call.
  buildControls();
}

HouseAdService::~HouseAdService() {
  // The scheduled callbacks hold `this`; one left pending would run on a destroyed service.
  sched_.cancel(bannerLoad_);
  sched_.cancel(interstitialLoad_);
  sched_.cancel(presentation_);
  // The stage may outlive the service: its controls stop answering.
  banner_->forEach([](Control& c) { c.clearTaps(); });
  card_->forEach([](Control& c) { c.clearTaps(); });
}

// The banner in the top strip and the full-screen card, first on the overlay: everything the
// game puts there later (its pause window above all) lies above them.
void HouseAdService::buildControls() {
  Control& o = stage_.overlay();
  Control& b = put(o, "adBanner", Kind::Image, 6, 0, 468, 60);
  b.style = "banner";
  // One look for each app: fillApp shows app k as look k + 1.
  b.lookCount = static_cast<int>(houseApps().size());
  b.takesTaps = true;
  b.visible = false;
  text(b, "name", 64, 6, 340, 26, 18, Control::Align::Left, "bannerName");
  text(b, "pitch", 64, 31, 356, 22, 13, Control::Align::Left, "bannerPitch");
  b.onTap("openAdvert", [this](Control&) { openAdvert(false); });
  banner_ = &b;

  Control& veil = put(o, "interstitial", Kind::Image, 0, 0, stage_.width(), stage_.height());
  veil.style = "veil";
  veil.takesTaps = true;
  veil.takesSwipes = true;
  veil.visible = false;
  veil.onTap("dismissInterstitial", [this](Control&) { dismissInterstitial(); });
  Control& card = put(veil, "card", Kind::Panel, 40, 140, 400, 520);
  card.style = "card";
  card.takesTaps = true;
  card.lookCount = static_cast<int>(houseApps().size());
  card.onTap("openAdvert", [this](Control&) { openAdvert(true); });
  text(card, "adMark", 24, 20, 120, 28, 14, Control::Align::Left, "hint").text = "AD";
  Control& icon = put(card, "icon", Kind::Image, 120, 72, 160, 160);
  icon.style = "appIcon";
  text(card, "name", 20, 252, 360, 44, 28, Control::Align::Center, "headline");
  text(card, "pitch", 28, 300, 344, 72, pitchType(stage_.height()), Control::Align::Center, "dark");
  adButton(card, "getBtn", 100, 396, 200, 64, "GET IT", "gold", 22)
      .onTap("openAdvert", [this](Control&) { openAdvert(true); });
  adButton(card, "closeBtn", 324, 12, 64, 48, "X", "blue", 20)
      .onTap("dismissInterstitial", [this](Control&) { dismissInterstitial(); });
  card_ = &veil;
  // A taller stage: the veil covers it all, the card stands in its middle, a banner at the foot
  // follows the foot.
  stage_.onRefit([this](Stage& s) {
    // The layouts' own refit passes over these controls, since buildAll does not make them, so
    // their new height is handled here.
    card_->height = s.height();
    Control& c = *card_->child("card");
    // Half the extra height goes above the card: a stage 100 units taller puts it at 140 + 50 =
    // 190. layoutY moves too, or restoreLayout would send the card back to its old place.
    c.y = c.layoutY = 140 + std::round((s.height() - Stage::kShortest) / 2);
    c.child("pitch")->fontSize = pitchType(s.height());
    if (bannerV_ == VAlign::Bottom) placeBanner();
  });
}

void HouseAdService::note(std::string entry) const {
  // Half the log goes at once, so the cost of shifting entries is not paid at each call: at 10000
  // entries the oldest 5000 go and the new one makes 5001.
  if (log_.size() >= kLogLimit)
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kLogLimit / 2));
  log_.push_back(std::move(entry));
}

// Callers update their flags and ids first, because the listener may call straight back into the
// service.
void HouseAdService::emit(Event type, bool interstitial) {
  const char* what = type == Event::FailedToReceive ? "failed"
                     : type == Event::Received      ? "loaded"
                     : type == Event::Presented     ? "presented"
                     : type == Event::Dismissed     ? "dismissed"
                                                    : "left application";
  note(interstitial ? std::string(what) : std::string("banner ") + what);
  if (listener_) listener_(AdEvent{type, interstitial});
}

std::int64_t HouseAdService::loadTime() {
  // A draw of 0.5 gives 300 + 450 = 750 ms; after three failures in a row that has doubled to
  // 6000.
  double ms = kLoadMs + random_.next() * kLoadSpreadMs;
  // Stopping at the cap keeps a long run of failures from growing the number without end. The last
  // doubling can still pass it (48000 to 96000), so the result is cut to 60000 below.
  for (int i = 0; i < failuresInARow_ && ms < kLongestLoadMs; ++i) ms *= 2;
  return std::min<std::int64_t>(kLongestLoadMs, std::llround(ms));
}

bool HouseAdService::loadFails() {
  // Drawn before failing_ is looked at, so this check uses up one random number whether or not
  // failures are forced.
  const bool unlucky = random_.next() < kFailRate;
  return failing_ || unlucky;
}

// Picks a place in the list, stepping to the next one when it would repeat `avoid`: with 45 apps a
// draw of 0.5 gives 22, or 23 if 22 is to be avoided, and 44 wraps to 0. An `avoid` of -1 rules
// nothing out. The list must not be empty.
int HouseAdService::drawApp(int avoid) {
  const auto n = static_cast<int>(houseApps().size());
  int app = std::min(n - 1, static_cast<int>(random_.next() * n));
  if (app == avoid) app = (app + 1) % n;
  return app;
}

void HouseAdService::fillApp(Control& root, int app) {
  const HouseApp& a = houseApps()[static_cast<std::size_t>(app)];
  root.setLook(app + 1);
  if (Control* name = root.find("name")) name->text = a.name;
  if (Control* pitch = root.find("pitch")) pitch->text = a.pitch;
  // Only the card has an icon child; the banner shows its app through its own look, set above.
  if (Control* icon = root.find("icon")) icon->setLook(app + 1);
}

// ---- set-up --------------------------------------------------------------------------------

void HouseAdService::initialize(const std::string& unitId) {
  note("init");
  // Kept for unitId() to report; loads do not depend on it.
  unitId_ = unitId;
}

void HouseAdService::setChildDirected(bool child) {
  note(child ? "child directed" : "not child directed");
  childDirected_ = child;
}

void HouseAdService::enableTestAds() {
  note("test adverts");
  testAds_ = true;
  card_->find("card.adMark")->text = "TEST AD";
}

// ---- the banner ----------------------------------------------------------------------------

bool HouseAdService::bannerVisible() const { return banner_->visible; }

void HouseAdService::placeBanner() {
  double w = bannerKind_ == BannerKind::Plain ? 320 : bannerKind_ == BannerKind::Iab ? 468 : 480;
  double h = bannerKind_ == BannerKind::Plain ? 50 : 60;
  double x = bannerKind_ == BannerKind::Smart ? 0
             : bannerH_ == HAlign::Left       ? 0
             : bannerH_ == HAlign::Right      ? stage_.width() - w
                                              : (stage_.width() - w) / 2;
  double y = bannerV_ == VAlign::Top ? 0 : stage_.height() - h;
  Control& b = banner_->place(x, y, w, h);
  const double lead = h + 4;  // the icon's square, then the texts
  Control& name = *b.child("name");
  Control& pitch = *b.child("pitch");
  // For a 320 x 50 banner the texts start at 54. The name runs from 5 to 26 down the strip and the
  // pitch from 26 to 44, so changing one share means changing the other.
  name.x = pitch.x = lead;
  name.y = h * 0.1;
  pitch.y = h * 0.52;
  name.height = h * 0.42;
  pitch.height = h * 0.36;
  name.width = w - lead - 64;
  pitch.width = w - lead - 12;
}

void HouseAdService::showBanner(BannerKind kind, HAlign h, VAlign v) {
  note(std::string("banner ") + (v == VAlign::Top ? "top" : "bottom") + " " +
       (kind == BannerKind::Smart ? "left" : sideName(h)) + " " + kindName(kind));
  bannerKind_ = kind;
  bannerH_ = kind == BannerKind::Smart ? HAlign::Left : h;
  bannerV_ = v;
  // Must be set before the load ends, as bannerLoaded drops its result when no banner is wanted.
  bannerWanted_ = true;
  // A banner already on show moves at once and keeps its old advert until the new load succeeds.
  placeBanner();
  loadBanner();
}

void HouseAdService::loadBanner() {
  // bannerLoad_ holds either a load or a retry, so cancelling it here keeps at most one of them
  // pending.
  sched_.cancel(bannerLoad_);
  const std::int64_t wait = kLoadMs + std::llround(random_.next() * kLoadSpreadMs);
  bannerLoad_ = sched_.after(wait, [this] {
    // Cleared first, because bannerLoaded may store a retry's id here, which a later reset would
    // lose.
    bannerLoad_ = 0;
    bannerLoaded();
  });
}

void HouseAdService::bannerLoaded() {
  if (!bannerWanted_) return;
  if (loadFails()) {
    // The strip keeps what it showed; the service asks again a little later.
    bannerLoad_ = sched_.after(kBannerRetryMs, [this] {
      bannerLoad_ = 0;
      loadBanner();
    });
    // Sent after the retry is stored, so a listener that destroys or refreshes the banner now
    // cancels that retry.
    emit(Event::FailedToReceive, false);
    return;
  }
  bannerApp_ = drawApp(bannerApp_);
  fillApp(*banner_, bannerApp_);
  bannerLoaded_ = true;
  // A hidden banner still loads, and stays hidden until setBannerVisible(true).
  banner_->visible = bannerOn_;
  emit(Event::Received, false);
}

void HouseAdService::refreshBanner() {
  note("refresh banner");
  if (bannerWanted_) loadBanner();
}

void HouseAdService::setBannerVisible(bool visible) {
  note(visible ? "banner visible" : "banner invisible");
  bannerOn_ = visible;
  banner_->visible = bannerLoaded_ && bannerOn_;
}

void HouseAdService::destroyBanner() {
  note("destroy banner");
  sched_.cancel(bannerLoad_);
  bannerLoad_ = 0;
  // bannerOn_ is left alone: a banner hidden before this call is still hidden when another is
  // shown.
  bannerWanted_ = bannerLoaded_ = false;
  bannerApp_ = -1;
  banner_->visible = false;
}

// ---- the full-screen advert ----------------------------------------------------------------

void HouseAdService::loadInterstitial(const std::string& unitId, bool showWhenLoaded) {
  note(showWhenLoaded ? "load interstitial and show" : "load interstitial");
  (void)unitId;
  // A new request replaces one that is on its way.
  sched_.cancel(interstitialLoad_);
  showWhenLoaded_ = showWhenLoaded;
  interstitialLoad_ = sched_.after(loadTime(), [this] {
    interstitialLoad_ = 0;
    interstitialLoaded();
  });
}

void HouseAdService::interstitialLoaded() {
  if (loadFails()) {
    ++failuresInARow_;
    emit(Event::FailedToReceive, true);
    return;
  }
  failuresInARow_ = 0;
  ready_ = true;
  // Avoids the app last put on the card, so two cards in a row differ.
  readyApp_ = drawApp(cardApp_);
  emit(Event::Received, true);
  // If the listener has already shown the card on the Received event, ready_ is false by now and
  // this second call stops at its guard.
  if (showWhenLoaded_) showInterstitial();
}

bool HouseAdService::interstitialReady() const {
  // A card on its way or on screen counts as not ready, even when another load has finished behind
  // it.
  const bool ready = ready_ && !showing_ && !presentation_;
  note(ready ? "ready? yes" : "ready? no");
  return ready;
}

void HouseAdService::showInterstitial() {
  note("show interstitial");
  if (!ready_ || showing_ || presentation_) return;
  // Spent now rather than when the card appears, so a load that finishes during the beat stays
  // ready for the next request.
  ready_ = false;
  // Copied because such a load overwrites readyApp_, which must not change the card on its way.
  cardApp_ = readyApp_;
  // The card is presented after a beat, whatever the game does meanwhile (a real service's
  // card shows even when the round has moved on).
  presentation_ = sched_.after(kPresentMs, [this] {
    presentation_ = 0;
    presentInterstitial();
  });
}

void HouseAdService::presentInterstitial() {
  showing_ = true;
  // Filled before it becomes visible, so the previous app is not shown.
  fillApp(*card_->child("card"), cardApp_);
  card_->visible = true;
  emit(Event::Presented, true);
}

void HouseAdService::dismissInterstitial() {
  // A second dismissal sends no second event, and a card still on its way is not stopped.
  if (!showing_) return;
  showing_ = false;
  card_->visible = false;
  emit(Event::Dismissed, true);
}

void HouseAdService::openAdvert(bool interstitial) {
  const int app = interstitial ? cardApp_ : bannerApp_;
  // -1 means no advert yet, and it must be caught before the cast to an unsigned place.
  if (app < 0) return;
  // LeftApplication is sent only when openOutside reports success.
  if (!openOutside(launcher_, appAddress(static_cast<std::size_t>(app)))) return;
  emit(Event::LeftApplication, interstitial);
}

}  // namespace glintmoss
