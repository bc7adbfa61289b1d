// The game's state as JSON, for the driver and the tests.
#include "headless/inspect.hpp"

#include "game/game_controller.hpp"
#include "game/game_inside.hpp"
#include "model/rules.hpp"
#include "posix/json_value.hpp"

namespace glintmoss {

namespace {

nlohmann::json puzzlesJson(const std::vector<PuzzlePair>& ps) {
  // Starting from an array makes an empty list come out as [] and not as null.
  nlohmann::json a = nlohmann::json::array();
  for (const auto& [c, p] : ps) a.push_back({c, p});
  return a;
}

nlohmann::json boardJson(const Board& b) {
  if (b.empty) return nlohmann::json::array();
  return toJson(b.toValue());
}

// Fields are copied one by one, so a field added to RoundState shows up only once it is added here
// too.
nlohmann::json roundJson(const RoundState& rs, const Timer* wheelTimer) {
  nlohmann::json r;
  r["gameMode"] = gameModeName(rs.gameMode);
  r["gameType"] = roundTypeName(rs.gameType);
  // Set before the loop, since a flow with no rounds would otherwise leave the key out.
  r["gameFlow"] = nlohmann::json::array();
  for (RoundType t : rs.gameFlow) r["gameFlow"].push_back(roundTypeName(t));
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
  // Always three slots: an empty array, then the kinds at index 1 and the amounts at index 2.
  // Readers go by position, so the empty one has to stay.
  r["slivers"] =
      nlohmann::json::array({nlohmann::json::array(), rs.slivers.kinds, rs.slivers.amounts});
  r["wheelPos"] = rs.wheelPos;
  r["speed"] = rs.speed;
  r["reduction"] = rs.reduction;
  // Null means there is no timer at all, which a reader can tell from a timer that is there but
  // stopped ("running" false).
  r["wheelTimer"] = wheelTimer ? nlohmann::json{{"running", wheelTimer->running()},
                                                {"interval", wheelTimer->interval()}}
                               : nlohmann::json(nullptr);
  r["crazyWheelSymbol"] = wheelSymbolName(rs.crazyWheelSymbol);
  r["changeValue"] = rs.changeValue;
  r["shortSpin"] = rs.shortSpin;
  r["bonusSelection"] = rs.bonusSelection;
  r["bonusValue"] = rs.bonusValue;
  r["bonusTimerLength"] = rs.bonusTimerLength;
  r["bonusTimerHolder"] = rs.bonusTimerHolder;
  return r;
}

nlohmann::json tuningJson(const Tuning& tuning) {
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
  return t;
}

}  // namespace

// Reads the controller's parts through inside() and copies them into one object, so the answer
// does not change as the game moves on. Two groups of keys come and go: "recordDamage", and
// "feedback" with "wheel". A reader must test for them before use.
nlohmann::json stateJson(const GameController& g) {
  const GameInside game = inside(g);
  const RoundState& rs = game.rs;
  const Motion& motion = game.motion;
  const Audio::AudioState& sound = game.audio.sound;
  const nlohmann::json r = roundJson(rs, game.wheel.ticker());
  // The profile exactly as a save would write it.
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [key, value] : game.profileStore.record()) p[key] = toJson(value);
  const nlohmann::json t = tuningJson(game.tuning);

  nlohmann::json s;
  s["round"] = r;
  s["profile"] = p;
  s["tuning"] = t;
  s["mcPos"] = nlohmann::json::array();
  // Written as [name, y] pairs and not as an object keyed by name, so two controls of the same
  // name would both be kept.
  for (const auto& [c, y] : motion.mcPos) s["mcPos"].push_back({c->name(), y});
  s["h"] = motion.h;
  s["w"] = motion.w;
  s["alphabet"] = game.words.alphabet;
  s["vowels"] = game.words.vowels;
  s["audioState"] = {{"musicPlaying", sound.musicPlaying},
                     {"resumePosition", sound.resumePosition},
                     {"pressurePlaying", sound.pressurePlaying},
                     {"resumePressure", sound.resumePressure}};
  s["paused"] = game.shell.paused();
  s["particles"] = game.particles.liveBursts();  // bursts on the stage now
  // Only after a damaged record, so a normal start's answer stays as it was.
  const LoadDamage& damage = game.profileStore.damage();
  if (damage.damaged)
    s["recordDamage"] = {{"damaged", damage.damaged},
                         {"droppedKeys", damage.droppedKeys},
                         {"kept", damage.kept},
                         {"keptAt", damage.keptAt},
                         {"noticeShowing", game.shell.recordNoticeShowing()}};
  const GameScreenUi& ui = game.ui.game;
  // The feedback box and the wheel are followed only when the game screen has a root; without one
  // their keys are left out, not set to null.
  if (ui.root) {
    s["feedback"] = ui.feedbackBox->text;
    s["wheel"] = {{"look", ui.wheel->look()},
                  {"lookName", ui.wheel->lookName()},
                  {"text", ui.wheelText->text}};
  }
  // Worked out at the time of asking by the same rule as the help page's fee line, so the two
  // agree for the same tuning and profile.
  s["vowelPrice"] = vowelPrice(game.tuning, game.profile);
  return s;
}

// puzzles[0] lists the category names and puzzles[i + 1] holds the phrases of category i. With two
// names and three lists, name 0 takes list 1 and name 1 takes list 2; a third name would look for
// list 3, find none and get [].
nlohmann::json catalogueJson(const Catalogue& catalogue) {
  using nlohmann::json;
  // Needed before puzzles[0] is read below. A catalogue that held packs but no puzzles would give
  // null as well.
  if (catalogue.puzzles.empty()) return nullptr;
  auto pairs = [](const std::vector<PuzzlePair>& list) {
    json out = json::array();
    for (const PuzzlePair& p : list) out.push_back(json::array({p.first, p.second}));
    return out;
  };
  const std::vector<std::string>& names = catalogue.puzzles[0];
  json categories = json::array();
  for (std::size_t i = 0; i < names.size(); ++i) {
    json phrases =
        i + 1 < catalogue.puzzles.size() ? json(catalogue.puzzles[i + 1]) : json::array();
    categories.push_back(json{{"name", names[i]}, {"phrases", std::move(phrases)}});
  }
  json packs = json::array();
  for (std::size_t k = 0; k < catalogue.puzzlePacks.size(); ++k) {
    // The three pack lists run side by side by index k, and puzzlePacks, the names, sets the
    // length. A pack whose phrases or bonus pairs are missing still appears, with [] in their
    // place.
    json phrases = k < catalogue.puzzlePack.size() ? json(catalogue.puzzlePack[k]) : json::array();
    json bonus =
        k < catalogue.bonusPuzzlePack.size() ? pairs(catalogue.bonusPuzzlePack[k]) : json::array();
    packs.push_back(json{{"name", catalogue.puzzlePacks[k]},
                         {"phrases", std::move(phrases)},
                         {"bonus", std::move(bonus)}});
  }
  // This "bonus" is the catalogue's own list, apart from the one inside each pack.
  return json{{"categories", std::move(categories)},
              {"bonus", pairs(catalogue.bonusPuzzles)},
              {"packs", std::move(packs)}};
}

}  // namespace glintmoss
