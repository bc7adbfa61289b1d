// The profile kept across runs: 44 keys in the store "Lanternfold", loaded once at start-up and
// written whole at every save point.
#include "profile/profile_store.hpp"

#include <algorithm>
#include <limits>

#include "model/board_layout.hpp"
#include "model/continue_check.hpp"
#include "model/shop_items.hpp"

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

namespace {

// One row of twelve cells: letters (A-Z or "-") for the letter grid, states for the other.
bool readRow(const Value& row, bool letters, Board& b, int r) {
  const Value::List& cells = row.asList();
  if (!row.isList() || cells.size() != 12) return false;
  for (int c = 0; c < 12; ++c) {
    const Value& cell = cells[static_cast<std::size_t>(c)];
    if (letters) {
      const std::string& t = cell.asText();
      const bool letter = t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z';
      if (!cell.isText() || !(letter || t == "-")) return false;
      b.letters[r][c] = t;
    } else {
      if (!cell.isInt() || cell.asInt() < kEntered || cell.asInt() > kBlank) return false;
      b.states[r][c] = static_cast<int>(cell.asInt());
    }
  }
  return true;
}

bool readGrid(const Value& grid, bool letters, Board& b) {
  const Value::List& rows = grid.asList();
  if (!grid.isList() || rows.size() != 3) return false;
  for (int r = 0; r < 3; ++r)
    if (!readRow(rows[static_cast<std::size_t>(r)], letters, b, r)) return false;
  return true;
}

}  // namespace

std::optional<Board> Board::fromValue(const Value& v) {
  const Value::List& grids = v.asList();
  if (!v.isList()) return std::nullopt;
  // Built in place: Clang 14 crashes on a temporary returned beside the named result.
  if (grids.empty()) return std::optional<Board>(std::in_place);
  if (grids.size() != 2) return std::nullopt;
  Board b;
  b.empty = false;
  if (!readGrid(grids[0], true, b) || !readGrid(grids[1], false, b)) return std::nullopt;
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
  if (s.empty()) return std::optional<ContinueData>(std::in_place);  // (as for the board)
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
  return cd;
}

// ---- what a game could have written ----

namespace {

// A phrase the board can show: capital letters and spaces, laid out in at most three lines of
// at most twelve columns.
bool boardPhrase(const std::string& phrase) {
  bool letter = false;
  for (char ch : phrase) {
    if (ch >= 'A' && ch <= 'Z')
      letter = true;
    else if (ch != ' ')
      return false;
  }
  if (!letter) return false;
  const std::vector<std::string> lines = fillLines(phrase);
  if (lines.size() > static_cast<std::size_t>(kBoardRows)) return false;
  for (const std::string& l : lines)
    if (l.size() > static_cast<std::size_t>(kBoardColumns)) return false;
  return true;
}

// A category caption: printable ASCII, not blank, of a length a header can hold.
bool categoryCaption(const std::string& category) {
  if (category.empty() || category.size() > 64) return false;
  bool ink = false;
  for (char ch : category) {
    if (ch < 0x20 || ch > 0x7E) return false;
    ink = ink || ch != ' ';
  }
  return ink;
}

// The letter grid the round start lays out for a phrase that fits: "-" where no letter stands.
std::array<std::array<std::string, 12>, 3> laidOut(const std::string& phrase) {
  std::array<std::array<std::string, 12>, 3> grid;
  for (auto& row : grid) row.fill("-");
  const std::vector<std::string> lines = fillLines(phrase);
  const std::vector<int> rows = lineRows(lines.size());
  for (std::size_t i = 0; i < lines.size() && i < rows.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t offset = static_cast<std::size_t>(lineOffset(line.size()));
    for (std::size_t k = 0; k < line.size(); ++k)
      if (line[k] != ' ' && offset + k < 12)
        grid[static_cast<std::size_t>(rows[i])][offset + k] = std::string(1, line[k]);
  }
  return grid;
}

}  // namespace

bool ContinueData::resumable(const Tuning& t) const {
  if (!present) return true;
  const std::size_t rounds = static_cast<std::size_t>(t.totalRounds);
  if (round < 0 || round >= t.totalRounds || gamePuzzles.size() != rounds + 1 ||
      gameFlow.size() != rounds + 1 || holder.empty)
    return false;
  // The deal: regular round types, then the bonus round.
  for (std::size_t i = 0; i < gameFlow.size(); ++i)
    if ((gameFlow[i] == RoundType::Bonus) != (i == rounds)) return false;
  for (const auto& [category, phrase] : gamePuzzles)
    if (!categoryCaption(category) || !boardPhrase(phrase)) return false;
  // The board is the current round's phrase as the round start lays it out.
  if (holder.letters != laidOut(gamePuzzles[static_cast<std::size_t>(round)].second)) return false;
  for (const std::string& l : usedLetters)
    if (l.size() > 1 || (l.size() == 1 && l[0] != ' ' && (l[0] < 'A' || l[0] > 'Z'))) return false;
  if (!continuedGameCanGoOn(*this)) return false;
  // Money that is never negative, and the lives a round can have: at least one, at most those
  // of a round with every extra life owned.
  const std::int64_t mostLives = t.lives + 2 + 1 + 1;
  return cash >= 0 && singleGameCash >= 0 && lifeCounter >= 1 && lifeCounter <= mostLives;
}

// ---- the record, key by key ----

namespace {

enum class KeyKind { Int, Bool, ContinueData, GiftShopItems };

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

struct Key {
  const char* name;
  KeyKind kind;
  std::int64_t Profile::*number = nullptr;
  bool Profile::*flag = nullptr;
  std::int64_t numberDefault = 0;
  bool flagDefault = false;
  // The values a number can hold: from `least` to `most` and, when `only` is not empty, one of
  // those. A standing bonus takes its fixed value whatever the record holds.
  std::int64_t least = 0;
  std::int64_t most = kNoLimit;
  std::vector<std::int64_t> only = {};
  bool standing = false;
};

// Every default is the one the profile's own fields start with.
const Profile& defaults() {
  static const Profile p{};
  return p;
}

Key intKey(const char* name, std::int64_t Profile::*field, std::int64_t least = 0,
           std::int64_t most = kNoLimit) {
  return Key{name, KeyKind::Int, field, nullptr, defaults().*field, false, least, most};
}
Key oneOf(const char* name, std::int64_t Profile::*field, std::vector<std::int64_t> only) {
  return Key{name,     KeyKind::Int, field, nullptr, defaults().*field, false, 0,
             kNoLimit, std::move(only)};
}
// A standing bonus holds its default whatever the record holds.
Key standingInt(const char* name, std::int64_t Profile::*field) {
  Key key = intKey(name, field, std::numeric_limits<std::int64_t>::min());
  key.standing = true;
  return key;
}
Key boolKey(const char* name, bool Profile::*field, bool standing = false) {
  Key key{name, KeyKind::Bool, nullptr, field, 0, defaults().*field};
  key.standing = standing;
  return key;
}

const std::vector<Key>& keys() {
  using P = Profile;
  static const std::vector<Key> k = {
      oneOf("audio", &P::audio, {1, 2}),
      oneOf("music", &P::music, {1, 2}),
      intKey("totalCash", &P::totalCash),
      Key{"continueData", KeyKind::ContinueData},
      standingInt("vowelDiscount", &P::vowelDiscount),
      standingInt("bonusLife01", &P::bonusLife01),
      standingInt("bonusLife02", &P::bonusLife02),
      boolKey("bonusTime", &P::bonusTime, true),
      boolKey("extraBonus", &P::extraBonus, true),
      standingInt("bonusChance", &P::bonusChance),
      Key{"giftShopItems", KeyKind::GiftShopItems},
      intKey("wheelBonus01", &P::wheelBonus01),
      intKey("wheelBonus02", &P::wheelBonus02),
      intKey("wheelBonus03", &P::wheelBonus03),
      intKey("wheelBonus04", &P::wheelBonus04),
      standingInt("wheelBonus05", &P::wheelBonus05),
      oneOf("extraLives", &P::extraLives, shopValuesOf(&P::extraLives)),
      oneOf("extraChance", &P::extraChance, shopValuesOf(&P::extraChance)),
      oneOf("extraTime", &P::extraTime, shopValuesOf(&P::extraTime)),
      oneOf("extraLifeBonus", &P::extraLifeBonus, shopValuesOf(&P::extraLifeBonus)),
      standingInt("extraConsonant", &P::extraConsonant),
      intKey("totalRoundsPlayed", &P::totalRoundsPlayed),
      intKey("totalCashWon", &P::totalCashWon),
      intKey("bestRoundWin", &P::bestRoundWin),
      intKey("bestGameWin", &P::bestGameWin),
      intKey("bonusRoundWins", &P::bonusRoundWins),
      intKey("quickestBonusWin", &P::quickestBonusWin, 0, 60),
      intKey("totalArcadeRoundsPlayed", &P::totalArcadeRoundsPlayed),
      boolKey("respinUnlock", &P::respinUnlock, true),
      boolKey("crazyWheelUnlock", &P::crazyWheelUnlock, true),
      intKey("autoSolve", &P::autoSolve),
      intKey("letterFill", &P::letterFill),
      intKey("freeVowel", &P::freeVowel),
      intKey("noLoss", &P::noLoss),
      boolKey("autoUnlock", &P::autoUnlock, true),
      boolKey("letterUnlock", &P::letterUnlock, true),
      boolKey("freeUnlock", &P::freeUnlock, true),
      boolKey("noUnlock", &P::noUnlock, true),
      // Each stays below the arcade rounds that earn its power-up.
      intKey("autoCount", &P::autoCount, 0, 74),
      intKey("letterCount", &P::letterCount, 0, 39),
      intKey("freeCount", &P::freeCount, 0, 19),
      intKey("noCount", &P::noCount, 0, 59),
      intKey("noLossSpinCount", &P::noLossSpinCount, 0, 5),
      boolKey("wheelLock", &P::wheelLock),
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

bool inRange(const Key& k, std::int64_t n) {
  if (n < k.least || n > k.most) return false;
  return k.only.empty() || std::find(k.only.begin(), k.only.end(), n) != k.only.end();
}

// Takes a stored value; false when it is of the wrong kind or a value no game could have
// written (then it loads as absent).
bool load(const Key& k, Profile& p, const Tuning& t, const Value& v) {
  switch (k.kind) {
    case KeyKind::Int:
      if (!v.isInt() || !inRange(k, v.asInt())) return false;
      p.*k.number = v.asInt();
      return true;
    case KeyKind::Bool:
      if (!v.isBool()) return false;
      p.*k.flag = v.asBool();
      return true;
    case KeyKind::ContinueData: {
      auto cd = ContinueData::fromValue(v);
      if (!cd || !cd->resumable(t)) return false;
      p.continueData = *cd;
      return true;
    }
    case KeyKind::GiftShopItems: {
      auto items = giftShopItems(v, kShopItems.size());
      if (!items) return false;
      p.giftShopItems = *items;
      return true;
    }
  }
  return false;
}

void loadAbsent(const Key& k, Profile& p) {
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
      p.giftShopItems.assign(kShopItems.size(), 1);
      break;
  }
}

// The standing bonuses, whatever the record held.
void grantStandingBonuses(Profile& p) {
  for (const Key& k : keys()) {
    if (!k.standing) continue;
    if (k.number) p.*k.number = k.numberDefault;
    if (k.flag) p.*k.flag = k.flagDefault;
  }
  // The items every player owns, and the rounds and power-ups they unlock.
  for (std::size_t i = 0; i < kShopItems.size(); ++i) {
    if (!kShopItems[i].alwaysOwned) continue;
    if (i < p.giftShopItems.size()) p.giftShopItems[i] = 2;
    if (bool Profile::*flag = kShopItems[i].effect.flag) p.*flag = true;
  }
}

}  // namespace

std::vector<std::string> profileKeyNames() {
  std::vector<std::string> out;
  for (const Key& k : keys()) out.emplace_back(k.name);
  return out;
}

void ProfileStore::open() { store_ = &stores_.open("Lanternfold"); }

namespace {

// Edits (insertions, deletions, substitutions, swaps of neighbours) from one name to another,
// counted only up to `most` + 1.
std::size_t editsBetween(const std::string& a, const std::string& b, std::size_t most) {
  const std::size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > most) return most + 1;
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

// A key no game writes but one or two edits from one it does: a damaged name, whose value
// would otherwise stay unread in the record for ever while the real key loads as absent.
bool misspeltKey(const std::string& name) {
  if (name.size() > 64) return false;
  for (const Key& k : keys())
    if (name == k.name) return false;
  for (const Key& k : keys())
    if (editsBetween(name, k.name, 2) <= 2) return true;
  return false;
}

}  // namespace

std::string LoadDamage::notice() const {
  if (wholeRecord)
    return kept ? "YOUR SAVED PROGRESS COULD NOT BE READ. A COPY OF IT WAS KEPT."
                : "YOUR SAVED PROGRESS COULD NOT BE READ, AND NO COPY OF IT COULD BE KEPT.";
  const bool game =
      std::find(droppedKeys.begin(), droppedKeys.end(), "continueData") != droppedKeys.end();
  const std::size_t settings = droppedKeys.size() - (game ? 1 : 0);
  if (game && settings == 0)
    return kept ? "YOUR UNFINISHED GAME COULD NOT BE READ. A COPY OF IT WAS KEPT."
                : "YOUR UNFINISHED GAME COULD NOT BE READ, AND NO COPY OF IT COULD BE KEPT.";
  if (game)
    return kept ? "YOUR UNFINISHED GAME AND SOME SETTINGS COULD NOT BE READ. A COPY WAS KEPT."
                : "YOUR UNFINISHED GAME AND SOME SETTINGS COULD NOT BE READ. NO COPY WAS KEPT.";
  const std::string what =
      settings == 1 ? "ONE SETTING COULD NOT BE READ" : "SOME SETTINGS COULD NOT BE READ";
  return what + (kept ? ". A COPY OF THE RECORD WAS KEPT."
                      : ", AND NO COPY OF THE RECORD COULD BE KEPT.");
}

namespace {

// The keys of the store, readable or not, that are misspelt names of the record's keys.
std::vector<std::string> misspeltKeys(const KeyValueStore& store) {
  std::vector<std::string> found = store.keys();
  const std::vector<std::string> unreadable = store.unreadable();
  found.insert(found.end(), unreadable.begin(), unreadable.end());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<std::string> out;
  for (const std::string& name : found)
    if (misspeltKey(name)) out.push_back(name);
  return out;
}

}  // namespace

void ProfileStore::loadGame() {
  damage_ = LoadDamage{};
  std::vector<std::string> unreadable;
  if (store_) unreadable = store_->unreadable();
  auto loadOne = [&](const Key& k) {
    std::optional<Value> v = store_ ? store_->get(k.name) : std::nullopt;
    // Found but of no kind the store could take, or a value no game could have written: damage,
    // not absence.
    const bool damaged =
        std::find(unreadable.begin(), unreadable.end(), k.name) != unreadable.end() ||
        (v && !v->isNull() && !load(k, profile_, tuning_, *v));
    if (damaged || !v || v->isNull()) loadAbsent(k, profile_);
    // A standing bonus holds its fixed value whatever was stored: nothing is lost there.
    if (damaged && !k.standing) damage_.droppedKeys.emplace_back(k.name);
  };
  // continueData first, then the others in table order.
  for (const Key& k : keys())
    if (k.kind == KeyKind::ContinueData) loadOne(k);
  for (const Key& k : keys())
    if (k.kind != KeyKind::ContinueData) loadOne(k);
  grantStandingBonuses(profile_);
  if (!store_) return;
  // Keys the game never writes, a slip or two from one it does, are damaged names: told, kept
  // in the copy, and left out of the next save.
  const std::vector<std::string> misspelt = misspeltKeys(*store_);
  damage_.droppedKeys.insert(damage_.droppedKeys.end(), misspelt.begin(), misspelt.end());
  // Whatever could not be taken is kept, as the record was, before a save replaces it.
  if (auto aside = store_->setAside()) {
    damage_.damaged = true;
    damage_.wholeRecord = true;
    damage_.kept = !aside->empty();
    damage_.keptAt = *aside;
  } else if (!damage_.droppedKeys.empty()) {
    damage_.damaged = true;
    const std::optional<std::string> copy = store_->keepCopy();
    damage_.kept = copy.has_value();
    damage_.keptAt = copy.value_or("");
  }
  for (const std::string& name : misspelt) store_->remove(name);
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

void ProfileStore::saveAhead() {
  if (!store_) return;
  for (auto& [name, value] : record()) store_->set(name, std::move(value));
  store_->flushAhead();
}

}  // namespace glintmoss
