// The game's state as JSON, for the driver and the tests.
#include "game/game_controller.hpp"
#include "platform/json_value.hpp"

namespace glintmoss {

namespace {

// Each pair becomes a two-element array, so two puzzles give [[c1,p1],[c2,p2]]. Starting from
// array() makes an empty list come out as [] rather than null.
nlohmann::json puzzlesJson(const std::vector<PuzzlePair>& ps) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& [c, p] : ps) a.push_back({c, p});
  return a;
}

// An empty board is reported as [] without calling toValue, so a reader has to take [] as "no
// board".
nlohmann::json boardJson(const Board& b) {
  if (b.empty) return nlohmann::json::array();
  return toJson(b.toValue());
}

}  // namespace

// Gathers the round, the profile, the tuning values and the on-screen controls into one object.
// The method is const, yet the profile step swaps store_ through a const_cast, so the controller
// itself must not have been created const.
nlohmann::json GameController::stateJson() const {
  auto& self = const_cast<GameController&>(*this);
  nlohmann::json r;
  r["gameMode"] = rs.gameMode;
  r["gameType"] = rs.gameType;
  r["gameFlow"] = rs.gameFlow;
  r["gamePuzzles"] = puzzlesJson(rs.gamePuzzles);
  r["round"] = rs.round;
  r["holder"] = boardJson(rs.holder);
  r["usedLetters"] = rs.usedLetters;
  r["cash"] = rs.cash;
  r["singleGameCash"] = rs.singleGameCash;
  r["lifeCounter"] = rs.lifeCounter;
  r["end"] = rs.end;
  r["vowelIsFree"] = rs.vowelIsFree;
  r["spinValue"] = rs.spinValue;
  r["multiplier"] = rs.multiplier;
  // The first of the three slots is an empty array, which puts the kinds at index 1 and the
  // amounts at index 2.
  r["slivers"] =
      nlohmann::json::array({nlohmann::json::array(), rs.slivers.kinds, rs.slivers.amounts});
  r["wheelPos"] = rs.wheelPos;
  r["speed"] = rs.speed;
  r["reduction"] = rs.reduction;
  // With no timer the key holds null, which a reader can tell apart from a timer that exists but
  // is not running.
  r["wheelTimer"] = rs.wheelTimer ? nlohmann::json{{"running", rs.wheelTimer->running()},
                                                   {"interval", rs.wheelTimer->interval()}}
                                  : nlohmann::json(nullptr);
  r["crazyWheelSymbol"] = rs.crazyWheelSymbol;
  r["changeValue"] = rs.changeValue;
  r["shortSpin"] = rs.shortSpin;
  r["bonusSelection"] = rs.bonusSelection;
  r["bonusValue"] = rs.bonusValue;
  r["bonusTimerLength"] = rs.bonusTimerLength;
  r["bonusTimerHolder"] = rs.bonusTimerHolder;

  // The profile exactly as saveGame would write it.
  nlohmann::json p = nlohmann::json::object();
  {
    MemoryStore shadow;
    // Serialise through the same key table the store uses.
    KeyValueStore* real = self.store_;
    // saveGame writes through store_, so pointing it at the in-memory store keeps this read from
    // changing the player's saved data. The real pointer must go back before the block ends, since
    // shadow is destroyed there.
    self.store_ = &shadow;
    self.saveGame();
    self.store_ = real;
    // Every name in profileKeyNames has to be one that saveGame writes, because the result of get
    // is dereferenced without a test.
    for (const std::string& k : profileKeyNames()) p[k] = toJson(*shadow.get(k));
  }

  nlohmann::json t;
  t["lives"] = tuning.lives;
  t["lifeBonus"] = tuning.lifeBonus;
  t["roundIncrease"] = tuning.roundIncrease;
  t["totalRounds"] = tuning.totalRounds;
  t["vowelFee"] = tuning.vowelFee;
  t["vowelThreshold"] = tuning.vowelThreshold;
  t["letterThreshold"] = tuning.letterThreshold;
  t["noThreshold"] = tuning.noThreshold;
  t["autoThreshold"] = tuning.autoThreshold;
  t["bonusValues"] = tuning.bonusValues;
  t["bigWin"] = tuning.bigWin;
  t["respinColor"] = tuning.respinColor;
  t["bankruptColor"] = tuning.bankruptColor;
  t["increaseColor"] = tuning.increaseColor;
  t["decreaseColor"] = tuning.decreaseColor;
  t["giftShopCosts"] = tuning.giftShopCosts;
  t["explosionW"] = tuning.explosionW;
  t["explosionH"] = tuning.explosionH;

  nlohmann::json s;
  s["round"] = r;
  s["profile"] = p;
  s["tuning"] = t;
  s["mcPos"] = nlohmann::json::array();
  for (const auto& [c, y] : mcPos) s["mcPos"].push_back({c->name(), y});
  s["h"] = h;
  s["w"] = w;
  s["alphabet"] = alphabet;
  s["vowels"] = vowels;
  s["audioState"] = {{"musicPlaying", sound.musicPlaying},
                     {"resumePosition", sound.resumePosition},
                     {"pressurePlaying", sound.pressurePlaying},
                     {"resumePressure", sound.resumePressure}};
  s["paused"] = paused_;
  // The "feedback" and "wheel" keys exist only while there is a game screen. On it, a missing
  // feedback box gives an empty string, while a missing wheel leaves its key out.
  if (Control* root = dev_.stage.screen("game")) {
    Control* fb = root->find("feedbackBox");
    s["feedback"] = fb ? fb->text : "";
    Control* wheel = root->find("wheel");
    if (wheel)
      s["wheel"] = {{"look", wheel->look()},
                    {"lookName", wheel->lookName()},
                    {"text", wheel->child("textBox")->text}};
  }
  s["vowelPrice"] = vowelPrice();
  return s;
}

}  // namespace glintmoss
