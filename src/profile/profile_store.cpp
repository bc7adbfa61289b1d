// The profile kept across runs: 44 keys in the store "Lanternfold", loaded once at start-up and
// written whole at every save point.
#include <functional>

#include "game/game_controller.hpp"

namespace glintmoss {

// ---- the board and the continue record as stored values ----

Value Board::toValue() const {
  if (empty) return Value::List{};
  Value::List letterRows, stateRows;
  for (int r = 0; r < 3; ++r) {
    Value::List lr, sr;
    for (int c = 0; c < 12; ++c) {
      lr.emplace_back(letters[r][c]);
      sr.emplace_back(std::int64_t{states[r][c]});
    }
    letterRows.emplace_back(std::move(lr));
    stateRows.emplace_back(std::move(sr));
  }
  return Value::List{Value(std::move(letterRows)), Value(std::move(stateRows))};
}

std::optional<Board> Board::fromValue(const Value& v) {
  const Value::List& grids = v.asList();
  if (!v.isList()) return std::nullopt;
  if (grids.empty()) return Board{};
  if (grids.size() != 2) return std::nullopt;
  Board b;
  b.empty = false;
  for (int g = 0; g < 2; ++g) {
    const Value::List& rows = grids[g].asList();
    if (!grids[g].isList() || rows.size() != 3) return std::nullopt;
    for (int r = 0; r < 3; ++r) {
      const Value::List& cells = rows[r].asList();
      if (!rows[r].isList() || cells.size() != 12) return std::nullopt;
      for (int c = 0; c < 12; ++c) {
        if (g == 0) {
          const std::string& t = cells[c].asText();
          bool letter = t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z';
          if (!cells[c].isText() || !(letter || t == "-")) return std::nullopt;
          b.letters[r][c] = t;
        } else {
          if (!cells[c].isInt()) return std::nullopt;
          std::int64_t s = cells[c].asInt();
          if (s < kEntered || s > kBlank) return std::nullopt;
          b.states[r][c] = static_cast<int>(s);
        }
      }
    }
  }
  // A cell holds "-" exactly when it is Blank.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if ((b.letters[r][c] == "-") != (b.states[r][c] == kBlank)) return std::nullopt;
  return b;
}

namespace {

Value textList(const std::vector<std::string>& v) {
  Value::List out;
  for (const auto& s : v) out.emplace_back(s);
  return out;
}

std::optional<std::vector<std::string>> texts(const Value& v) {
  if (!v.isList()) return std::nullopt;
  std::vector<std::string> out;
  for (const Value& e : v.asList()) {
    if (!e.isText()) return std::nullopt;
    out.push_back(e.asText());
  }
  return out;
}

}  // namespace

Value ContinueData::toValue() const {
  if (!present) return Value::List{};
  Value::List puzzles;
  for (const auto& [cat, phrase] : gamePuzzles) puzzles.emplace_back(Value::List{cat, phrase});
  return Value::List{
      round,          Value(std::move(puzzles)), holder.toValue(), cash, textList(usedLetters),
      singleGameCash, textList(gameFlow),        lifeCounter};
}

std::optional<ContinueData> ContinueData::fromValue(const Value& v) {
  if (!v.isList()) return std::nullopt;
  const Value::List& s = v.asList();
  if (s.empty()) return ContinueData{};
  if (s.size() != 8 || !s[0].isInt() || !s[3].isInt() || !s[5].isInt() || !s[7].isInt() ||
      !s[1].isList())
    return std::nullopt;
  ContinueData cd;
  cd.present = true;
  cd.round = s[0].asInt();
  for (const Value& p : s[1].asList()) {
    auto pair = texts(p);
    if (!pair || pair->size() != 2) return std::nullopt;
    cd.gamePuzzles.emplace_back((*pair)[0], (*pair)[1]);
  }
  auto board = Board::fromValue(s[2]);
  auto used = texts(s[4]);
  auto flow = texts(s[6]);
  if (!board || !used || !flow) return std::nullopt;
  cd.holder = *board;
  cd.cash = s[3].asInt();
  cd.usedLetters = *used;
  cd.singleGameCash = s[5].asInt();
  cd.gameFlow = *flow;
  cd.lifeCounter = s[7].asInt();
  // A record the game can resume: an unfinished regular round of a game it could have written.
  if (cd.round < 0 || cd.round > 3 || cd.gamePuzzles.size() != 5 || cd.gameFlow.size() != 5 ||
      cd.holder.empty || cd.cash < 0 || cd.singleGameCash < 0 || cd.lifeCounter < 1)
    return std::nullopt;
  return cd;
}

// ---- the record, key by key ----

namespace {

struct Key {
  const char* name;
  std::function<Value(const GameController&)> save;
  // Takes a stored value; false when it is of the wrong kind (then it loads as absent).
  std::function<bool(GameController&, const Value&)> load;
  std::function<void(GameController&)> absent;
};

#define INT_KEY(field, dflt)                                                         \
  Key {                                                                              \
#field, [](const GameController& g) { return Value(g.profile.field); },            \
        [](GameController& g, const Value& v) {                                        \
          if (!v.isInt()) return false;                                                \
          g.profile.field = v.asInt();                                                 \
          return true;                                                                 \
        },                                                                             \
        [](GameController& g) { g.profile.field = dflt; } \
  }
#define BOOL_KEY(field, dflt)                                                        \
  Key {                                                                              \
#field, [](const GameController& g) { return Value(g.profile.field); },            \
        [](GameController& g, const Value& v) {                                        \
          if (!v.isBool()) return false;                                               \
          g.profile.field = v.asBool();                                                \
          return true;                                                                 \
        },                                                                             \
        [](GameController& g) { g.profile.field = dflt; } \
  }

const std::vector<Key>& keys() {
  static const std::vector<Key> k = {
      INT_KEY(audio, 1),
      INT_KEY(music, 1),
      INT_KEY(totalCash, 0),
      Key{"continueData", [](const GameController& g) { return g.profile.continueData.toValue(); },
          [](GameController& g, const Value& v) {
            auto cd = ContinueData::fromValue(v);
            if (!cd) return false;
            g.profile.continueData = *cd;
            return true;
          },
          [](GameController& g) { g.profile.continueData.clear(); }},
      INT_KEY(vowelDiscount, 25),
      INT_KEY(bonusLife01, 1),
      INT_KEY(bonusLife02, 1),
      BOOL_KEY(bonusTime, true),
      BOOL_KEY(extraBonus, true),
      INT_KEY(bonusChance, 2),
      Key{"giftShopItems",
          [](const GameController& g) {
            Value::List l;
            for (auto i : g.profile.giftShopItems) l.emplace_back(i);
            return Value(std::move(l));
          },
          [](GameController& g, const Value& v) {
            if (!v.isList() || v.asList().size() != g.tuning.giftShopCosts.size()) return false;
            std::vector<std::int64_t> items;
            for (const Value& e : v.asList()) {
              if (!e.isInt() || (e.asInt() != 1 && e.asInt() != 2)) return false;
              items.push_back(e.asInt());
            }
            g.profile.giftShopItems = items;
            return true;
          },
          [](GameController& g) {
            g.profile.giftShopItems.assign(g.tuning.giftShopCosts.size(), 1);
          }},
      INT_KEY(wheelBonus01, 0),
      INT_KEY(wheelBonus02, 0),
      INT_KEY(wheelBonus03, 0),
      INT_KEY(wheelBonus04, 0),
      INT_KEY(wheelBonus05, 25),
      INT_KEY(extraLives, 0),
      INT_KEY(extraChance, 0),
      INT_KEY(extraTime, 0),
      INT_KEY(extraLifeBonus, 0),
      INT_KEY(extraConsonant, 1),
      INT_KEY(totalRoundsPlayed, 0),
      INT_KEY(totalCashWon, 0),
      INT_KEY(bestRoundWin, 0),
      INT_KEY(bestGameWin, 0),
      INT_KEY(bonusRoundWins, 0),
      INT_KEY(quickestBonusWin, 60),
      INT_KEY(totalArcadeRoundsPlayed, 0),
      BOOL_KEY(respinUnlock, true),
      BOOL_KEY(crazyWheelUnlock, true),
      INT_KEY(autoSolve, 1),
      INT_KEY(letterFill, 1),
      INT_KEY(freeVowel, 1),
      INT_KEY(noLoss, 1),
      BOOL_KEY(autoUnlock, true),
      BOOL_KEY(letterUnlock, true),
      BOOL_KEY(freeUnlock, true),
      BOOL_KEY(noUnlock, true),
      INT_KEY(autoCount, 0),
      INT_KEY(letterCount, 0),
      INT_KEY(freeCount, 0),
      INT_KEY(noCount, 0),
      INT_KEY(noLossSpinCount, 0),
      BOOL_KEY(wheelLock, true),
  };
  return k;
}

#undef INT_KEY
#undef BOOL_KEY

}  // namespace

std::vector<std::string> profileKeyNames() {
  std::vector<std::string> out;
  for (const Key& k : keys()) out.push_back(k.name);
  return out;
}

void GameController::loadGame() {
  // continueData first, then the others in table order.
  const auto& ks = keys();
  auto loadOne = [&](const Key& k) {
    std::optional<Value> v = store_ ? store_->get(k.name) : std::nullopt;
    if (!v || v->isNull() || !k.load(*this, *v)) k.absent(*this);
  };
  for (const Key& k : ks)
    if (std::string(k.name) == "continueData") loadOne(k);
  for (const Key& k : ks)
    if (std::string(k.name) != "continueData") loadOne(k);
  // The standing bonuses, whatever the record held.
  profile.vowelDiscount = 25;
  profile.bonusLife01 = 1;
  profile.bonusLife02 = 1;
  profile.bonusTime = true;
  profile.extraBonus = true;
  profile.bonusChance = 2;
  profile.wheelBonus05 = 25;
  profile.extraConsonant = 1;
  profile.respinUnlock = profile.crazyWheelUnlock = true;
  profile.autoUnlock = profile.letterUnlock = profile.freeUnlock = profile.noUnlock = true;
  for (std::size_t i = 10; i <= 15 && i < profile.giftShopItems.size(); ++i)
    profile.giftShopItems[i] = 2;
}

void GameController::saveGame() {
  if (!store_) return;
  for (const Key& k : keys()) store_->set(k.name, k.save(*this));
  store_->flush();  // a failed write changes nothing here; the next save writes it all again
}

void GameController::checkGiftShopPurchases() {
  const auto& items = profile.giftShopItems;
  auto owned = [&](std::size_t i) { return i < items.size() && items[i] == 2; };
  if (owned(0)) profile.wheelBonus01 = 25;
  if (owned(1)) profile.wheelBonus02 = 50;
  if (owned(2)) profile.wheelBonus03 = 75;
  if (owned(3)) profile.wheelBonus04 = 100;
  // A pair sets its field by which of its two items are owned; with neither it does nothing.
  auto pair = [&](std::size_t a, std::int64_t& field, std::int64_t first, std::int64_t second,
                  std::int64_t both) {
    if (owned(a) && owned(a + 1))
      field = both;
    else if (owned(a))
      field = first;
    else if (owned(a + 1))
      field = second;
  };
  pair(4, profile.extraLives, 1, 1, 2);
  pair(6, profile.extraChance, 2, 2, 4);
  pair(8, profile.extraTime, 2, 3, 5);
  if (owned(10)) profile.crazyWheelUnlock = true;
  if (owned(11)) profile.respinUnlock = true;
  if (owned(12)) profile.freeUnlock = true;
  if (owned(13)) profile.letterUnlock = true;
  if (owned(14)) profile.noUnlock = true;
  if (owned(15)) profile.autoUnlock = true;
  pair(16, tuning.vowelThreshold, 19, 18, 17);
  pair(18, tuning.letterThreshold, 38, 36, 34);
  pair(20, tuning.noThreshold, 57, 54, 51);
  pair(22, tuning.autoThreshold, 71, 67, 63);
  pair(24, profile.extraLifeBonus, 25, 25, 50);
  pair(26, tuning.vowelFee, 450, 400, 350);
}

}  // namespace glintmoss
