/*
 * Builds bursts of confetti with a swelling ring, times them and lets them clear themselves away.
 * The spawner adds a clip to the overlay, tints, places and scales it, then calls startParticles;
 * the clip's timer later calls the virtual addParticles, which shows the pieces, sends them off as
 * tweens and launches the ring. The end of the last particle's tween removes the clip from its
 * parent, which destroys it. All draws come from the one Random passed down, so adding or
 * reordering a draw changes what the later ones get.
 */
#include "effects/particles.hpp"

#include <cmath>

#include "platform/animator.hpp"

namespace glintmoss {

namespace {

struct NamedColour {
  const char* name;
  std::uint32_t value;
};
constexpr NamedColour kColours[] = {{"white", 0xFFFFFF}, {"black", 0x000000},  {"red", 0xFF0000},
                                    {"blue", 0x0000FF},  {"orange", 0xFF9900}, {"yellow", 0xFFFF00},
                                    {"green", 0x00FF00}, {"pink", 0xFFCCFF},   {"purple", 0xFF00FF},
                                    {"tan", 0xE5CAB2}};

// A whole number from lo to hi, both included, by one uniform draw.
std::int64_t wholeFrom(Random& r, std::int64_t lo, std::int64_t hi) {
  // For 0 to 50, n is 51 and a draw of 0.5 gives floor(25.5) = 25. The cap below holds the result
  // at hi should the product reach n. With hi below lo the result is hi: for 50 to 40, n is -9, k
  // is at least -9, and the cap of -10 wins.
  const auto n = static_cast<double>(hi - lo + 1);
  const auto k = static_cast<std::int64_t>(std::floor(r.next() * n));
  return lo + std::min<std::int64_t>(k, hi - lo);
}

// A flight of 0.5 to 2 seconds, in milliseconds.
double flightSeconds(Random& r) { return r.next() * 1.5 + 0.5; }
std::int64_t msOf(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * 1000));
}

Control& piece(Control& parent, const std::string& name, const std::string& style, double x,
               double y, double w, double h, double turn) {
  Control& c = parent.add(name, Kind::Image).place(x, y, w, h);
  c.style = style;
  c.value = turn;  // for the skin: how the piece is turned
  return c;
}

}  // namespace

// The match is exact and minds case, so "Red" finds nothing.
std::optional<std::uint32_t> particleColour(const std::string& name) {
  for (const NamedColour& c : kColours)
    if (name == c.name) return c.value;
  return std::nullopt;
}

// Delays are counted from one common start, not from the burst before, so the list only rises. For
// count 3, a first draw of 2 gives 400; a long gap of 7 * 100 puts the next at 1100, and a short
// one of 5 * 50 puts the last at 1350.
std::vector<std::int64_t> flurryDelays(Random& random, int count, int* longGaps) {
  std::vector<std::int64_t> delays;
  std::int64_t d = wholeFrom(random, 1, 3) * 200;
  int longs = 0;
  for (int k = 0; k < count; ++k) {
    delays.push_back(d);
    const std::int64_t coin = wholeFrom(random, 0, 1);
    std::int64_t gap;
    // The test comes before the increment: with count 4 it passes at 0, 1 and 2 longs, so three
    // long gaps are possible. After that a coin of 0 takes a short gap too.
    if (coin == 0 && static_cast<double>(longs) <= static_cast<double>(count) / 2.0) {
      ++longs;
      gap = wholeFrom(random, 4, 10) * 100;
    } else {
      gap = wholeFrom(random, 4, 10) * 50;
    }
    d += gap;  // the gap after the last burst is drawn and not used
  }
  if (longGaps) *longGaps = longs;
  return delays;
}

// ---- the burst clip ----

FlurryParticles::FlurryParticles(std::string name, Scheduler& scheduler, Animator& animator,
                                 Random& random)
    : Control(std::move(name), Kind::Clip),
      scheduler_(scheduler),
      animator_(animator),
      random_(random) {
  style = "burst";
  // Three scraps of confetti about the centre, and the ring, whose inner shape takes the colour.
  particles = {&piece(*this, "p01", "confetti", -7, -8, 10, 5, 0.6),
               &piece(*this, "p02", "confetti", -9, 2, 9, 5, 2.2),
               &piece(*this, "p03", "confetti", 2, -1, 10, 5, 4.1)};
  // The ring is a group so that the tween can scale and fade the group while the tint goes to the
  // shape inside, which tintWith finds by the name "explosion".
  Control& ring = add("exp01", Kind::Group);
  piece(ring, "explosion", "ring", -6, -6, 12, 12, 0);
  explosions = {&ring};
  // Hidden until it goes off.
  for (Control* p : particles) p->visible = false;
  ring.visible = false;
}

FlurryParticles::~FlurryParticles() = default;

void FlurryParticles::tintWith(std::uint32_t colour) {
  for (Control* p : particles) p->tint = colour;
  for (Control* e : explosions)
    if (Control* inner = e->child("explosion")) inner->tint = colour;
}

// Must run before goOff, which uses particlesDelay unchecked. The tick calls addParticles
// virtually, so an Explosion scatters in its own way.
void FlurryParticles::startParticles(std::int64_t delayMs) {
  particlesDelay = std::make_unique<Timer>(scheduler_, delayMs);
  particlesDelay->onTick("addParticles", [this] { addParticles(); });
  particlesDelay->start();
}

// Only the last particle's landing removes the clip, whatever else is still moving: if it flies
// for 0.5 seconds and the ring for 2, the ring is cut short.
void FlurryParticles::flyParticle(Control& p, double tx, double ty, double duration, bool last) {
  std::function<void()> done;
  if (last) done = [this] { removeThis(); };
  animator_.tween(p, {{Prop::X, tx}, {Prop::Y, ty}, {Prop::Opacity, 0.0}}, 0, msOf(duration),
                  Ease::EaseOut, std::move(done));
}

void FlurryParticles::launchRing() {
  for (Control* e : explosions) {
    // The scale the ring swells to: the draw rounded up, plus 2 (3 for every draw but 0); then
    // its flight.
    const double scale = std::ceil(random_.next()) + 2;
    const double duration = flightSeconds(random_);
    animator_.tween(*e, {{Prop::ScaleX, scale}, {Prop::ScaleY, scale}, {Prop::Opacity, 0.0}}, 0,
                    msOf(duration), Ease::EaseOut);
  }
}

void FlurryParticles::goOff() {
  for (Control* p : particles) p->visible = true;
  for (Control* e : explosions) e->visible = true;
  // A burst goes off once.
  particlesDelay->offTick("addParticles");
  // The timer is stopped but not destroyed, since this runs inside its own tick; it goes with the
  // clip.
  particlesDelay->stop();
}

void FlurryParticles::addParticles() {
  goOff();
  for (std::size_t k = 0; k < particles.size(); ++k) {
    Control& p = *particles[k];
    // Each axis shifts by -25 to 25 in the clip's own units, which the clip's scale then enlarges:
    // p01 starts at x = -7 and lands between -32 and 18.
    const double tx = p.x - 25 + static_cast<double>(wholeFrom(random_, 0, 50));
    const double ty = p.y - 25 + static_cast<double>(wholeFrom(random_, 0, 50));
    flyParticle(p, tx, ty, flightSeconds(random_), k + 1 == particles.size());
  }
  launchRing();
}

void Explosion::addParticles() {
  goOff();
  for (std::size_t k = 0; k < particles.size(); ++k) {
    Control& p = *particles[k];
    // One coin per particle sets the spread for both of its axes.
    const bool wide = wholeFrom(random_, 0, 1) == 0;
    // The spread grows with the starting coordinate. For at = 2 and a draw of 0.5, wide gives
    // ceil(26) + 2 - 25 = 3 and narrow gives ceil(13.5) + 2 - 15 = 1.
    auto target = [&](double at) {
      return wide ? std::ceil(random_.next() * (at + 50)) + at - 25
                  : std::ceil(random_.next() * (at + 25)) + at - 15;
    };
    const double tx = target(p.x);
    const double ty = target(p.y);
    flyParticle(p, tx, ty, flightSeconds(random_), k + 1 == particles.size());
  }
  for (Control* e : explosions) {
    e->x = static_cast<double>(wholeFrom(random_, 1, 2));
    e->y = static_cast<double>(wholeFrom(random_, 1, 2));
  }
  launchRing();
}

// The parent removes by name, so names must differ within the layer; the spawner's made_ counter
// sees to that. A clip with no parent is left alone.
void FlurryParticles::removeThis() {
  Control* from = parent();
  if (!from) return;
  // The clip is destroyed when this goes out of scope: nothing of it may be touched after.
  std::unique_ptr<Control> self = from->remove(name());
}

// ---- the spawner ----

GlobalFunctions_Particles::~GlobalFunctions_Particles() {
  Control& bursts = layer();
  std::vector<std::string> names;
  // Names are gathered first because removing a child while walking the list would upset the walk.
  // The type check spares other controls, which matters when layer() falls back to the whole
  // overlay.
  for (const auto& c : bursts.children())
    if (dynamic_cast<const FlurryParticles*>(c.get())) names.push_back(c->name());
  for (const std::string& n : names) bursts.remove(n);
}

Control& GlobalFunctions_Particles::layer() {
  Control& overlay = c_.dev.stage.overlay();
  Control* bursts = overlay.child("particles");
  return bursts ? *bursts : overlay;
}

// Counts bursts still waiting for their start delay as well as those in flight.
std::size_t GlobalFunctions_Particles::liveBursts() const {
  const Control& overlay = c_.dev.stage.overlay();
  const Control* bursts = overlay.child("particles");
  std::size_t n = 0;
  for (const auto& c : (bursts ? *bursts : overlay).children())
    if (dynamic_cast<const FlurryParticles*>(c.get())) ++n;
  return n;
}

// Unknown names are skipped, and the result is never empty, which pickColour relies on when it
// indexes.
std::vector<std::uint32_t> GlobalFunctions_Particles::colourValues(
    const std::vector<std::string>& names) const {
  std::vector<std::uint32_t> values;
  for (const std::string& n : names)
    if (auto v = particleColour(n)) values.push_back(*v);
  if (values.empty()) values.push_back(0xFFFFFF);  // no caller passes an unknown name
  return values;
}

std::uint32_t GlobalFunctions_Particles::pickColour(const std::vector<std::uint32_t>& values) {
  return values[pick(c_.dev.random, values.size())];
}

void GlobalFunctions_Particles::addFlurryParticles(const std::vector<std::string>& colours,
                                                   int bursts, double width, double height) {
  if (bursts <= 0) return;
  Random& random = c_.dev.random;
  const std::vector<std::uint32_t> values = colourValues(colours);
  std::vector<FlurryParticles*> made;
  for (int k = 0; k < bursts; ++k) {
    auto clip = std::make_unique<FlurryParticles>("burst" + std::to_string(++made_),
                                                  c_.dev.scheduler, c_.dev.animator, random);
    FlurryParticles& b = static_cast<FlurryParticles&>(layer().add(std::move(clip)));
    made.push_back(&b);
    b.tintWith(pickColour(values));
    b.x = static_cast<double>(wholeFrom(random, 50, static_cast<std::int64_t>(width)));
    b.y = static_cast<double>(wholeFrom(random, 50, static_cast<std::int64_t>(height)));
    const double scale = static_cast<double>(wholeFrom(random, 2, 6));
    b.scaleX = b.scaleY = scale;
    flurryParticles = &b;
  }
  // Timers start only once all the clips exist, so none can remove itself while `made` is being
  // filled. There is one delay per burst, and they go off in the order they were made.
  const std::vector<std::int64_t> delays = flurryDelays(random, bursts);
  for (std::size_t k = 0; k < made.size(); ++k) made[k]->startParticles(delays[k]);
}

void GlobalFunctions_Particles::addExplosion(const std::vector<std::string>& colours,
                                             const Control& target, int smallestScale,
                                             int largestScale,
                                             std::optional<std::pair<double, double>> position) {
  Random& random = c_.dev.random;
  const std::vector<std::uint32_t> values = colourValues(colours);
  auto clip = std::make_unique<Explosion>("burst" + std::to_string(++made_), c_.dev.scheduler,
                                          c_.dev.animator, random);
  Explosion& b = static_cast<Explosion&>(layer().add(std::move(clip)));
  b.tintWith(pickColour(values));
  if (position) {
    b.x = position->first;
    b.y = position->second;
  } else {
    // The target's x and y are taken as they stand and its scale is not counted: x = 100 with
    // width 80 gives 140.
    b.x = target.x + target.width / 2;
    b.y = target.y + target.height / 2;
  }
  const double scale = static_cast<double>(wholeFrom(random, smallestScale, largestScale));
  b.scaleX = b.scaleY = scale;
  explosion = &b;
  b.startParticles(100);
}

}  // namespace glintmoss
