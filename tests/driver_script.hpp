#pragma once
// The headless driver spoken to line by line, as a script speaks to it, and the steps every
// phone-shaped test takes from the main menu into a round.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "headless/driver.hpp"

namespace glintmoss::testing {

// One line of the driver's protocol and its answer.
inline nlohmann::json ask(Driver& d, const std::string& line) {
  return nlohmann::json::parse(d.handle(line));
}

// From the main menu to the first round of a new arcade game, the deal waited out and the wheel
// ready to spin. A round that opens with its notice has it swiped away, as the notice asks.
inline void startArcade(Driver& d) {
  ask(d, "tapcaption PLAY");
  ask(d, "tapcaption ARCADE");
  ask(d, "tapcaption NEW GAME");
  ask(d, "wait 3000");
  if (ask(d, "phase")["phase"] == "notice") {
    ask(d, "swipe 0 -1");
    ask(d, "wait 3000");
  }
  ASSERT_EQ(ask(d, "phase")["phase"], "ready");
}

}  // namespace glintmoss::testing
