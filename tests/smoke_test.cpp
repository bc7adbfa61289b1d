/*
 * Starts an arcade game from the main menu, spins once, and checks that the wheel comes to rest
 * with no invariant problems.
 */
#include "game_fixture.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

TEST(Smoke, NewGameAndASpin) {
  Player p;
  EXPECT_EQ(p.screen(), "mainMenu");
  p.newArcadeGame();
  EXPECT_EQ(p.screen(), "game");
  EXPECT_EQ(p.rs().gameFlow.size(), 5u);
  // Dismiss a notice if any.
  p.wait(100);
  p.swipe(0, -1);
  p.wait(2500);
  EXPECT_TRUE(p.tap("spinBtn"));
  p.wait(30000);
  EXPECT_EQ(p.rs().speed, 0);
  EXPECT_EQ(invariantProblems(*p.game), "");
}
