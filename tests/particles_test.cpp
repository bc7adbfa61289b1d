// The celebrations: flurries of bursts over the stage, their start schedule, what they take
// (no taps) and what they leave behind (nothing).
#include "effects/particles.hpp"
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

Control& burstLayer(Player& p) { return *p.dev->stage.overlay().child("particles"); }

std::vector<FlurryParticles*> bursts(Player& p) {
  std::vector<FlurryParticles*> out;
  for (const auto& c : burstLayer(p).children())
    if (auto* b = dynamic_cast<FlurryParticles*>(c.get())) out.push_back(b);
  return out;
}

bool goneOff(const FlurryParticles& b) { return b.child("p01")->visible; }

// The main menu with nothing left running but the frame clock.
void quiet(Player& p) { p.wait(5000); }

}  // namespace

TEST(FlurrySchedule, FirstDelayGapsAndTheBoundOnLongGapsOverManySeeds) {
  for (int count : {1, 2, 5, 7, 10}) {
    const int bound = count / 2 + 1;
    int most = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
      SeededRandom r(seed);
      int longs = 0;
      const auto d = flurryDelays(r, count, &longs);
      ASSERT_EQ(d.size(), static_cast<std::size_t>(count));
      ASSERT_TRUE(d[0] == 200 || d[0] == 400 || d[0] == 600) << d[0];
      int surelyLong = 0;  // a gap over 500 ms can only be a long one
      for (std::size_t k = 1; k < d.size(); ++k) {
        const std::int64_t gap = d[k] - d[k - 1];
        ASSERT_GE(gap, 200) << "seed " << seed;
        ASSERT_LE(gap, 1000) << "seed " << seed;
        ASSERT_EQ(gap % 50, 0);
        if (gap > 500) ++surelyLong;
      }
      ASSERT_LE(longs, bound) << "seed " << seed << ", " << count << " bursts";
      ASSERT_LE(surelyLong, longs);
      most = std::max(most, longs);
    }
    // The bound is reached: the count of long gaps stops exactly there.
    EXPECT_EQ(most, bound) << count << " bursts";
  }
}

TEST(Flurry, ASolvedRoundSetsOffSevenWhiteBurstsOverItsArea) {
  Player p;
  startArcade(p, "LANTERN");
  p.wait(2500);
  solveByTyping(p);
  const std::int64_t solvedAt = p.dev->scheduler.now();
  auto made = bursts(p);
  ASSERT_EQ(made.size(), 7u);
  for (FlurryParticles* b : made) {
    EXPECT_GE(b->x, 50);
    EXPECT_LE(b->x, 350);
    EXPECT_GE(b->y, 50);
    EXPECT_LE(b->y, 600);
    EXPECT_EQ(b->x, std::floor(b->x));
    EXPECT_GE(b->scaleX, 2);
    EXPECT_LE(b->scaleX, 6);
    EXPECT_EQ(b->scaleX, b->scaleY);
    for (const char* part : {"p01", "p02", "p03"}) {
      EXPECT_EQ(b->child(part)->tint, 0xFFFFFFu);
      EXPECT_FALSE(b->child(part)->visible);
    }
    EXPECT_EQ(b->find("exp01.explosion")->tint, 0xFFFFFFu);
    EXPECT_FALSE(b->takesTaps);
  }
  // They go off one after another, the first 200, 400 or 600 ms after the solve.
  std::vector<std::int64_t> offAt(made.size(), -1);
  while (offAt.back() < 0 && p.dev->scheduler.now() - solvedAt < 8000) {
    p.wait(10);
    for (std::size_t k = 0; k < made.size(); ++k)
      if (offAt[k] < 0 && goneOff(*made[k])) offAt[k] = p.dev->scheduler.now() - solvedAt;
  }
  ASSERT_GE(offAt.back(), 0) << "the last burst never went off";
  EXPECT_TRUE(offAt[0] == 200 || offAt[0] == 400 || offAt[0] == 600) << offAt[0];
  for (std::size_t k = 1; k < offAt.size(); ++k) {
    EXPECT_GE(offAt[k] - offAt[k - 1], 200);
    EXPECT_LE(offAt[k] - offAt[k - 1], 1000);
  }
}

TEST(Flurry, NothingOfAFlurrySurvivesIt) {
  Player p;
  quiet(p);
  const std::size_t tweens = p.dev->animator.active();
  const std::size_t events = p.dev->scheduler.pendingCount();
  p.in().particles.addFlurryParticles({"white", "red", "tan"}, 7, 350, 600);
  EXPECT_EQ(p.in().particles.liveBursts(), 7u);
  p.wait(650);  // the first has gone off (by 600 ms) and flies for at least 500 ms
  EXPECT_GT(p.dev->animator.active(), tweens);
  p.wait(6600 + 2000 + 100);  // past the last start and the longest flight
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
  EXPECT_TRUE(burstLayer(p).children().empty());
  p.wait(50);
  EXPECT_EQ(p.dev->animator.active(), tweens);
  EXPECT_EQ(p.dev->scheduler.pendingCount(), events);
}

TEST(Flurry, ColoursComeFromTheTableAndACountOfZeroMakesNothing) {
  Player p;
  p.in().particles.addFlurryParticles({"white"}, 0, 350, 600);
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
  p.in().particles.addFlurryParticles({"pink", "orange"}, 40, 350, 600);
  int pink = 0, orange = 0;
  for (FlurryParticles* b : bursts(p)) {
    const auto tint = b->child("p02")->tint;
    pink += tint == 0xFFCCFFu;
    orange += tint == 0xFF9900u;
  }
  EXPECT_EQ(pink + orange, 40);
  EXPECT_GT(pink, 0);
  EXPECT_GT(orange, 0);
  const std::pair<const char*, std::uint32_t> table[] = {
      {"white", 0xFFFFFF},  {"black", 0x000000},  {"red", 0xFF0000},   {"blue", 0x0000FF},
      {"orange", 0xFF9900}, {"yellow", 0xFFFF00}, {"green", 0x00FF00}, {"pink", 0xFFCCFF},
      {"purple", 0xFF00FF}, {"tan", 0xE5CAB2}};
  for (auto [name, value] : table) EXPECT_EQ(particleColour(name), value) << name;
  EXPECT_FALSE(particleColour("teal").has_value());
}

TEST(Flurry, BurstsStayThroughAChangeOfScreenAboveItsControls) {
  Player p;
  p.in().particles.addFlurryParticles({"white"}, 5, 240, 700);
  p.tapCaption("PLAY");
  p.tapCaption("FREE PLAY");
  EXPECT_EQ(p.in().particles.liveBursts(), 5u);
  // The layer is the overlay's first: above every screen, beneath the advert's banner and
  // card and the pause window.
  const auto& overlay = p.dev->stage.overlay().children();
  EXPECT_EQ(overlay.front()->name(), "particles");
  p.wait(10000);
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
}

TEST(Flurry, TapsPassThroughABurstToTheButtonBelow) {
  Player p;
  Control& play = *p.in().ui.mainMenu.buttons[0];
  const double cx = play.stageX() + play.width / 2, cy = play.stageY() + play.height / 2;
  p.in().particles.addExplosion({"yellow"}, play, 4, 4, std::make_pair(cx, cy));
  p.wait(150);  // gone off, in flight over the button
  ASSERT_EQ(p.in().particles.liveBursts(), 1u);
  ASSERT_TRUE(p.in().particles.explosion->child("p01")->visible);
  TapResult r = p.dev->stage.tapAt(cx, cy);
  EXPECT_TRUE(r.handled);
  EXPECT_EQ(r.target, &play);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(Explosion, OneBurstAtTheTargetsCentreScaledWithinItsRange) {
  Player p;
  Control target("target", Kind::Image);
  target.x = 100;
  target.y = 200;
  target.width = 60;
  target.height = 40;
  p.draws({0.0, 0.99});  // the colour; the scale draw picks the largest
  p.in().particles.addExplosion({"green"}, target, 3, 5);
  Explosion* e = p.in().particles.explosion;
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->x, 130);
  EXPECT_EQ(e->y, 220);
  EXPECT_EQ(e->scaleX, 5);
  EXPECT_EQ(e->child("p03")->tint, 0x00FF00u);
  p.wait(100);
  EXPECT_TRUE(e->child("p03")->visible);
  // The ring stands at 1 or 2 on each axis of the clip.
  const Control& ring = *e->child("exp01");
  EXPECT_TRUE(ring.x == 1 || ring.x == 2);
  EXPECT_TRUE(ring.y == 1 || ring.y == 2);
  p.wait(2100);
  EXPECT_EQ(p.in().particles.liveBursts(), 0u);
}
