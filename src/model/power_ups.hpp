#pragma once
// The four power-ups as one table: what the profile holds of each, how one is earned back, its
// button on the game screen, its sound, its message and its picture. A new power-up is a row
// here and its effect in the power-up facet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/round_state.hpp"

namespace glintmoss {

enum class PowerUp { FreeVowel, LetterFill, NoLoss, AutoSolve };

struct PowerUpKind {
  PowerUp id;
  std::int64_t Profile::*count;    // how many the player holds
  std::int64_t Profile::*counter;  // arcade rounds played toward the next one
  std::int64_t Tuning::*threshold;  // rounds that earn one
  bool Profile::*unlock;
  const char* button;   // its button on the game screen
  int place;            // its card on the panel, two a row, from the top left
  const char* caption;  // the card's name and its line on what the power does
  const char* hint;
  const char* sound;    // the sound of its use
  const char* used;     // the feedback line when it is used
  const char* earned;   // the results panel's line when one is earned
  const char* picture;  // the skin's picture key for its button
};

// In the order they are earned: the message of the last one earned in a round is shown.
const std::array<PowerUpKind, 4>& powerUpTable();
const PowerUpKind& powerUpKind(PowerUp id);
// The rows in the order of their cards on the panel.
std::vector<const PowerUpKind*> powerUpsByPlace();

// One arcade round has reached its results: every earning counter advances, and a counter that
// has reached its threshold starts again from 0 and gives one more of its kind. Returns the
// message of the last kind earned, or "" when none was.
std::string earnPowerUps(Profile& p, const Tuning& t);

}  // namespace glintmoss
