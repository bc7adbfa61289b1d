// The profile kept across runs: 44 keys in the store "Lanternfold", loaded once at start-up and
// written whole at every save point.
#include "profile/profile_store.hpp"

namespace glintmoss {

// ---- the board and the continue record as stored values ----

Value Board::toValue() const {
  if (empty) return Value(Value::List{});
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
  return Value(Value::List{Value(std::move(letterRows)), Value(std::move(stateRows))});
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
  return Value(std::move(out));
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
  if (!present) return Value(Value::List{});
  Value::List puzzles;
  for (const auto& [cat, phrase] : gamePuzzles)
    puzzles.emplace_back(Value::List{Value(cat), Value(phrase)});
  Value::List flow;
  for (RoundType t : gameFlow) flow.emplace_back(std::string(roundTypeName(t)));
  return Value(Value::List{Value(round), Value(std::move(puzzles)), holder.toValue(), Value(cash),
                           textList(usedLetters), Value(singleGameCash), Value(std::move(flow)),
                           Value(lifeCounter)});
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
  for (const std::string& name : *flow) {
    // A round type the game does not know is a record it never wrote.
    auto type = roundTypeByName(name);
    if (!type || *type == RoundType::None) return std::nullopt;
    cd.gameFlow.push_back(*type);
  }
  cd.lifeCounter = s[7].asInt();
  // A record the game can resume: an unfinished regular round of a game it could have written.
  if (cd.round < 0 || cd.round > 3 || cd.gamePuzzles.size() != 5 || cd.gameFlow.size() != 5 ||
      cd.holder.empty || cd.cash < 0 || cd.singleGameCash < 0 || cd.lifeCounter < 1)
    return std::nullopt;
  return cd;
}

// ---- the record, key by key ----

namespace {

enum class KeyKind { Int, Bool, ContinueData, GiftShopItems };

struct Key {
  const char* name;
  KeyKind kind;
  std::int64_t Profile::*number = nullptr;
  bool Profile::*flag = nullptr;
  std::int64_t numberDefault = 0;
  bool flagDefault = false;
};

constexpr Key intKey(const char* name, std::int64_t Profile::*field, std::int64_t dflt) {
  return Key{name, KeyKind::Int, field, nullptr, dflt, false};
}
constexpr Key boolKey(const char* name, bool Profile::*field, bool dflt) {
  return Key{name, KeyKind::Bool, nullptr, field, 0, dflt};
}

const std::vector<Key>& keys() {
  using P = Profile;
  static const std::vector<Key> k = {
      intKey("audio", &P::audio, 1),
      intKey("music", &P::music, 1),
      intKey("totalCash", &P::totalCash, 0),
      Key{"continueData", KeyKind::ContinueData},
      intKey("vowelDiscount", &P::vowelDiscount, 25),
      intKey("bonusLife01", &P::bonusLife01, 1),
      intKey("bonusLife02", &P::bonusLife02, 1),
      boolKey("bonusTime", &P::bonusTime, true),
      boolKey("extraBonus", &P::extraBonus, true),
      intKey("bonusChance", &P::bonusChance, 2),
      Key{"giftShopItems", KeyKind::GiftShopItems},
      intKey("wheelBonus01", &P::wheelBonus01, 0),
      intKey("wheelBonus02", &P::wheelBonus02, 0),
      intKey("wheelBonus03", &P::wheelBonus03, 0),
      intKey("wheelBonus04", &P::wheelBonus04, 0),
      intKey("wheelBonus05", &P::wheelBonus05, 25),
      intKey("extraLives", &P::extraLives, 0),
      intKey("extraChance", &P::extraChance, 0),
      intKey("extraTime", &P::extraTime, 0),
      intKey("extraLifeBonus", &P::extraLifeBonus, 0),
      intKey("extraConsonant", &P::extraConsonant, 1),
      intKey("totalRoundsPlayed", &P::totalRoundsPlayed, 0),
      intKey("totalCashWon", &P::totalCashWon, 0),
      intKey("bestRoundWin", &P::bestRoundWin, 0),
      intKey("bestGameWin", &P::bestGameWin, 0),
      intKey("bonusRoundWins", &P::bonusRoundWins, 0),
      intKey("quickestBonusWin", &P::quickestBonusWin, 60),
      intKey("totalArcadeRoundsPlayed", &P::totalArcadeRoundsPlayed, 0),
      boolKey("respinUnlock", &P::respinUnlock, true),
      boolKey("crazyWheelUnlock", &P::crazyWheelUnlock, true),
      intKey("autoSolve", &P::autoSolve, 1),
      intKey("letterFill", &P::letterFill, 1),
      intKey("freeVowel", &P::freeVowel, 1),
      intKey("noLoss", &P::noLoss, 1),
      boolKey("autoUnlock", &P::autoUnlock, true),
      boolKey("letterUnlock", &P::letterUnlock, true),
      boolKey("freeUnlock", &P::freeUnlock, true),
      boolKey("noUnlock", &P::noUnlock, true),
      intKey("autoCount", &P::autoCount, 0),
      intKey("letterCount", &P::letterCount, 0),
      intKey("freeCount", &P::freeCount, 0),
      intKey("noCount", &P::noCount, 0),
      intKey("noLossSpinCount", &P::noLossSpinCount, 0),
      boolKey("wheelLock", &P::wheelLock, true),
  };
  return k;
}

Value saved(const Key& k, const Profile& p) {
  switch (k.kind) {
    case KeyKind::Int:
      return Value(p.*k.number);
    case KeyKind::Bool:
      return Value(p.*k.flag);
    case KeyKind::ContinueData:
      return p.continueData.toValue();
    case KeyKind::GiftShopItems: {
      Value::List l;
      for (auto i : p.giftShopItems) l.emplace_back(i);
      return Value(std::move(l));
    }
  }
  return Value();
}

std::optional<std::vector<std::int64_t>> giftShopItems(const Value& v, std::size_t count) {
  if (!v.isList() || v.asList().size() != count) return std::nullopt;
  std::vector<std::int64_t> items;
  for (const Value& e : v.asList()) {
    if (!e.isInt() || (e.asInt() != 1 && e.asInt() != 2)) return std::nullopt;
    items.push_back(e.asInt());
  }
  return items;
}

// Takes a stored value; false when it is of the wrong kind (then it loads as absent).
bool load(const Key& k, Profile& p, const Tuning& t, const Value& v) {
  switch (k.kind) {
    case KeyKind::Int:
      if (!v.isInt()) return false;
      p.*k.number = v.asInt();
      return true;
    case KeyKind::Bool:
      if (!v.isBool()) return false;
      p.*k.flag = v.asBool();
      return true;
    case KeyKind::ContinueData: {
      auto cd = ContinueData::fromValue(v);
      if (!cd) return false;
      p.continueData = *cd;
      return true;
    }
    case KeyKind::GiftShopItems: {
      auto items = giftShopItems(v, t.giftShopCosts.size());
      if (!items) return false;
      p.giftShopItems = *items;
      return true;
    }
  }
  return false;
}

void loadAbsent(const Key& k, Profile& p, const Tuning& t) {
  switch (k.kind) {
    case KeyKind::Int:
      p.*k.number = k.numberDefault;
      break;
    case KeyKind::Bool:
      p.*k.flag = k.flagDefault;
      break;
    case KeyKind::ContinueData:
      p.continueData.clear();
      break;
    case KeyKind::GiftShopItems:
      p.giftShopItems.assign(t.giftShopCosts.size(), 1);
      break;
  }
}

// The standing bonuses, whatever the record held.
void grantStandingBonuses(Profile& p) {
  p.vowelDiscount = 25;
  p.bonusLife01 = 1;
  p.bonusLife02 = 1;
  p.bonusTime = true;
  p.extraBonus = true;
  p.bonusChance = 2;
  p.wheelBonus05 = 25;
  p.extraConsonant = 1;
  p.respinUnlock = p.crazyWheelUnlock = true;
  p.autoUnlock = p.letterUnlock = p.freeUnlock = p.noUnlock = true;
  for (std::size_t i = 10; i <= 15 && i < p.giftShopItems.size(); ++i) p.giftShopItems[i] = 2;
}

}  // namespace

std::vector<std::string> profileKeyNames() {
  std::vector<std::string> out;
  for (const Key& k : keys()) out.emplace_back(k.name);
  return out;
}

void ProfileStore::open() { store_ = &stores_.open("Lanternfold"); }

void ProfileStore::loadGame() {
  auto loadOne = [&](const Key& k) {
    std::optional<Value> v = store_ ? store_->get(k.name) : std::nullopt;
    if (!v || v->isNull() || !load(k, profile_, tuning_, *v)) loadAbsent(k, profile_, tuning_);
  };
  // continueData first, then the others in table order.
  for (const Key& k : keys())
    if (k.kind == KeyKind::ContinueData) loadOne(k);
  for (const Key& k : keys())
    if (k.kind != KeyKind::ContinueData) loadOne(k);
  grantStandingBonuses(profile_);
}

std::vector<std::pair<std::string, Value>> ProfileStore::record() const {
  std::vector<std::pair<std::string, Value>> out;
  out.reserve(keys().size());
  for (const Key& k : keys()) out.emplace_back(k.name, saved(k, profile_));
  return out;
}

void ProfileStore::saveGame() {
  if (!store_) return;
  for (auto& [name, value] : record()) store_->set(name, std::move(value));
  store_->flush();  // a failed write changes nothing here; the next save writes it all again
}

}  // namespace glintmoss
