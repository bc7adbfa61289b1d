#pragma once
// Playing rounds as a player does: starting a round on a chosen phrase, watching the wheel and
// stopping it on a slot, calling letters on the picker, typing a solution. Shared by the wheel,
// letters, solve and results tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.hpp"

namespace glintmoss::testing {

// A catalogue in which every category holds the one phrase, so any draw deals it.
inline Catalogue onePhrase(const std::string& phrase) {
  Catalogue c;
  c.puzzles = {{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"},
               {phrase},
               {phrase},
               {phrase},
               {phrase},
               {phrase}};
  c.bonusPuzzles = {{"THING", "MOSS GLOW"}};
  return c;
}

// The draw that deals the given type first from the pool "respin", "crazyWheel", "normal",
// "normal".
inline double firstTypeDraw(const std::string& type) {
  return type == "respin" ? 0.0 : type == "crazyWheel" ? 0.3 : 0.6;
}

// From the main menu to the first round of a new arcade game on the phrase.
inline void startArcade(Player& p, const std::string& phrase,
                        const std::string& firstType = "normal") {
  p.in().catalogue = onePhrase(phrase);
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  p.draws({firstTypeDraw(firstType)});
  p.tapCaption("NEW GAME");
  ASSERT_EQ(typeName(p.rs().gameType), firstType);
}

// From the main menu to a new arcade game whose four round types are dealt in the given order.
inline void startArcadeDealt(Player& p, const std::string& phrase,
                             const std::vector<std::string>& flow) {
  p.in().catalogue = onePhrase(phrase);
  p.tapCaption("PLAY");
  p.tapCaption("ARCADE");
  std::vector<std::string> pool = {"respin", "crazyWheel", "normal", "normal"};
  for (const std::string& type : flow) {
    auto k = static_cast<std::size_t>(std::find(pool.begin(), pool.end(), type) - pool.begin());
    ASSERT_LT(k, pool.size()) << "no " << type << " left to deal";
    p.draws({(static_cast<double>(k) + 0.5) / static_cast<double>(pool.size())});
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
  }
  p.tapCaption("NEW GAME");
  std::vector<std::string> dealt = flow;
  dealt.push_back("bonus");
  ASSERT_EQ(flowNames(p.rs().gameFlow), dealt);
}

// From the main menu to a free-play round ("NORMAL ROUND", "CRAZY WHEEL", "RESPIN").
inline void startFreePlay(Player& p, const std::string& caption, const std::string& phrase) {
  p.in().catalogue = onePhrase(phrase);
  p.freePlayRound(caption);
}

// Swipes the notice of a crazy-wheel or respin round away and waits for it to leave.
inline void dismissNotice(Player& p) {
  p.swipe(0, -1);
  p.wait(2100);
}

inline Control& wheel(Player& p) { return gameControl(*p.game, "wheel"); }
inline std::string wheelText(Player& p) { return wheel(p).child("textBox")->text; }
inline std::string spinBoxText(Player& p) { return gameControl(*p.game, "spinBox").text; }
inline Control& tileAt(Player& p, int r, int c) { return p.in().ui.game.tile(r, c); }

// The picker key of a letter.
inline std::string keyPath(Player& p, const std::string& letter) {
  const auto& a = p.in().words.alphabet;
  for (std::size_t i = 0; i < 26; ++i)
    if (a[i] == letter) {
      char name[32];
      std::snprintf(name, sizeof name, "letterPicker.btn%02zu", i + 1);
      return name;
    }
  ADD_FAILURE() << "no key " << letter;
  return "letterPicker.btn01";
}
inline Control& key(Player& p, const std::string& letter) { return p.control(keyPath(p, letter)); }

// Taps the spin button and, while the wheel turns, taps it again as soon as the wheel shows a
// slot the predicate accepts (a normal round's stop tap). False when the wheel stopped by
// itself first.
inline bool spinAndStopOn(Player& p, const std::function<bool(Control&)>& wanted) {
  if (!p.tap("spinBtn")) return false;
  for (int i = 0; i < 40000 && p.rs().speed > 0; ++i) {
    if (wanted(wheel(p))) {
      p.tap("spinBtn");
      return true;
    }
    p.wait(1);
  }
  return false;
}
inline bool spinAndStopOnAmount(Player& p, const std::string& text) {
  return spinAndStopOn(
      p, [&](Control& w) { return w.look() == 1 && w.child("textBox")->text == text; });
}
inline bool spinAndStopOnLook(Player& p, int look) {
  return spinAndStopOn(p, [&](Control& w) { return w.look() == look; });
}

// Waits until the wheel has stopped for good (respins spin again at once).
inline void waitForStop(Player& p) {
  for (int i = 0; i < 2000 && p.rs().speed > 0; ++i) p.wait(50);
}

// Waits for the picker (after a cash outcome) or for the wheel and spin controls to come back.
inline void settle(Player& p) { p.wait(2600); }

// Taps the key of a letter on the picker; true when a handler took it.
inline bool call(Player& p, const std::string& letter) { return p.tap(keyPath(p, letter)); }

// The letters of the board's Hidden cells, in reading order.
inline std::vector<std::string> hiddenLetters(Player& p) {
  std::vector<std::string> out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (p.rs().holder.states[r][c] == kHidden) out.push_back(p.rs().holder.letters[r][c]);
  return out;
}

// The board as the player reads it: the tile texts in reading order, "_" for an empty letter
// tile, nothing for a space.
inline std::string boardText(Player& p) {
  std::string s;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      Control& t = tileAt(p, r, c);
      if (t.lookName() == "space") continue;
      s += t.text.empty() ? "_" : t.text;
    }
  return s;
}

// Opens solve entry and waits for its controls.
inline void openSolve(Player& p) {
  ASSERT_TRUE(p.tapCaption("SOLVE"));
  p.wait(2000);
}

// Types the letters on the picker during solve entry.
inline void type(Player& p, const std::vector<std::string>& letters) {
  for (const auto& l : letters) call(p, l);
}

// Opens solve entry, types every missing letter and taps "ENTER".
inline void solveByTyping(Player& p) {
  openSolve(p);
  type(p, hiddenLetters(p));
  ASSERT_TRUE(p.tapCaption("ENTER"));
}

// True when the sounds list holds a sound whose name starts with the stem.
inline bool heard(const std::vector<std::string>& sounds, const std::string& stem) {
  for (const auto& s : sounds)
    if (s.rfind(stem, 0) == 0) return true;
  return false;
}

// One turn of a bot that plays any round type: spins (or taps until the wheel turns), waits for
// the outcome, and after a cash outcome calls a consonant of the phrase if one is left, else
// any. Returns false when no spin could be started.
inline bool playOneSpin(Player& p) {
  if (!p.tap("spinBtn")) return false;
  if (p.rs().speed <= 0) return false;
  waitForStop(p);
  if (wheel(p).look() == 1 && !p.rs().end) {
    p.wait(2300);
    std::string pick;
    for (const auto& l : hiddenLetters(p))
      if (!isVowel(p.in().words, l)) pick = l;
    if (pick.empty())
      for (const auto& l : p.in().words.alphabet)
        if (l != " " && !isVowel(p.in().words, l) && key(p, l).opacity >= 1) pick = l;
    call(p, pick);
  }
  settle(p);
  return true;
}

}  // namespace glintmoss::testing
