#pragma once
// The plain state of the game: the game in play, the player's profile, the tuning values. Plain
// data only: whatever runs in time (the wheel's ticker, the bonus countdown) belongs to the
// facet that runs it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "platform/value.hpp"

namespace glintmoss {

// The kinds of round; the driver and the continue record use their names.
enum class RoundType { None, Normal, Respin, CrazyWheel, Bonus };
const char* roundTypeName(RoundType t);  // "", "normal", "respin", "crazyWheel", "bonus"
std::optional<RoundType> roundTypeByName(const std::string& name);

enum class GameMode { Arcade, FreePlay };
const char* gameModeName(GameMode m);  // "", "freePlay"

// What the last special slot of the wheel was: it steers the next spin.
enum class WheelSymbol { None, Respin, Increase, Decrease };
const char* wheelSymbolName(WheelSymbol s);  // "", "respin", "increase", "decrease"

// The phases of the game screen, each with its own handlers: the round notice, the wheel ready
// between spins, a spin, the letter picker for a consonant or a vowel, solve entry, the
// power-up panel, the wheel on its way back, the results panel, and the bonus round's envelopes,
// its chosen letters and its timed entry. None off the game screen.
enum class RoundPhase {
  None,
  Notice,
  Ready,
  Spinning,
  LetterChoice,
  VowelChoice,
  SolveEntry,
  PowerUps,
  Returning,
  Results,
  BonusEnvelopes,
  BonusConsonants,
  BonusVowel,
  BonusEntry
};
const char* roundPhaseName(RoundPhase p);  // "none", "notice", "ready", "letterChoice", ...

// Tile states of the board.
enum TileState : int { kEntered = -1, kHidden = 0, kRevealed = 1, kBlank = 2 };

// The board: a letter grid and a state grid of 3 rows x 12 columns, or empty between rounds.
struct Board {
  // Clang 14 crashes on a brace-initialised nested array of strings (letters{} or an aggregate
  // Board{}): so letters has no {} (its strings start empty) and Board has a constructor.
  Board() = default;
  bool empty = true;
  std::array<std::array<std::string, 12>, 3> letters;
  std::array<std::array<int, 12>, 3> states{};

  void clear() { *this = Board{}; }
  Value toValue() const;
  // nullopt unless the value is two grids of 3 x 12 with one-letter texts or "-" and states
  // agreeing with them.
  static std::optional<Board> fromValue(const Value& v);
};

struct RoundState;
struct Tuning;

// The continue record: an interrupted arcade game in eight slots, or empty.
struct ContinueData {
  bool present = false;
  std::int64_t round = 0;
  std::vector<PuzzlePair> gamePuzzles;
  Board holder;
  std::int64_t cash = 0;
  std::vector<std::string> usedLetters;
  std::int64_t singleGameCash = 0;
  std::vector<RoundType> gameFlow;
  std::int64_t lifeCounter = 0;

  bool empty() const { return !present; }
  void clear() { *this = ContinueData{}; }
  // A copy of the eight fields of the game in play, and the way back.
  static ContinueData of(const RoundState& rs);
  void restoreInto(RoundState& rs) const;
  Value toValue() const;  // an empty list when there is no game
  // An empty record for an empty list; nullopt for anything that is not a well-formed record.
  static std::optional<ContinueData> fromValue(const Value& v);
  // Whether a well-formed record is a game this program could have saved and can resume:
  // phrases the board can show, the board of the current round's phrase, lives and cash in
  // range. An empty record is.
  bool resumable(const Tuning& t) const;
};

// The wheel's composition: index 1 the slot kinds, index 2 the amounts.
struct Slivers {
  std::vector<std::int64_t> kinds;
  std::vector<std::int64_t> amounts;
  void clear() {
    kinds.clear();
    amounts.clear();
  }
};

struct RoundState {
  GameMode gameMode = GameMode::Arcade;
  RoundType gameType = RoundType::None;
  std::vector<RoundType> gameFlow;
  std::vector<PuzzlePair> gamePuzzles;
  std::int64_t round = 0;
  Board holder;
  std::vector<std::string> usedLetters;
  std::int64_t cash = 0;
  std::int64_t singleGameCash = 0;
  std::int64_t lifeCounter = 0;
  bool end = false;
  RoundPhase phase = RoundPhase::None;
  bool vowelIsFree = false;
  std::int64_t spinValue = 0;
  std::int64_t multiplier = 1;
  Slivers slivers;
  std::int64_t wheelPos = 0;
  double speed = 0;
  double reduction = 0;
  WheelSymbol crazyWheelSymbol = WheelSymbol::None;
  std::int64_t changeValue = 0;
  bool shortSpin = false;
  std::string bonusSelection;
  std::int64_t bonusValue = 0;
  std::int64_t bonusTimerLength = -1;
  std::int64_t bonusTimerHolder = 0;
};

inline ContinueData ContinueData::of(const RoundState& rs) {
  ContinueData cd;
  cd.present = true;
  cd.round = rs.round;
  cd.gamePuzzles = rs.gamePuzzles;
  cd.holder = rs.holder;
  cd.cash = rs.cash;
  cd.usedLetters = rs.usedLetters;
  cd.singleGameCash = rs.singleGameCash;
  cd.gameFlow = rs.gameFlow;
  cd.lifeCounter = rs.lifeCounter;
  return cd;
}

// The board is laid out from the record by the round start, not copied here.
inline void ContinueData::restoreInto(RoundState& rs) const {
  rs.round = round;
  rs.gamePuzzles = gamePuzzles;
  rs.cash = cash;
  rs.usedLetters = usedLetters;
  rs.singleGameCash = singleGameCash;
  rs.gameFlow = gameFlow;
  rs.lifeCounter = lifeCounter;
}

// The 44 keys of the stored profile, in the order they are written.
struct Profile {
  std::int64_t audio = 1;
  std::int64_t music = 1;
  std::int64_t totalCash = 0;
  ContinueData continueData;
  std::int64_t vowelDiscount = 25;
  std::int64_t bonusLife01 = 1;
  std::int64_t bonusLife02 = 1;
  bool bonusTime = true;
  bool extraBonus = true;
  std::int64_t bonusChance = 2;
  std::vector<std::int64_t> giftShopItems;
  std::int64_t wheelBonus01 = 0;
  std::int64_t wheelBonus02 = 0;
  std::int64_t wheelBonus03 = 0;
  std::int64_t wheelBonus04 = 0;
  std::int64_t wheelBonus05 = 25;
  std::int64_t extraLives = 0;
  std::int64_t extraChance = 0;
  std::int64_t extraTime = 0;
  std::int64_t extraLifeBonus = 0;
  std::int64_t extraConsonant = 1;
  std::int64_t totalRoundsPlayed = 0;
  std::int64_t totalCashWon = 0;
  std::int64_t bestRoundWin = 0;
  std::int64_t bestGameWin = 0;
  std::int64_t bonusRoundWins = 0;
  std::int64_t quickestBonusWin = 60;
  std::int64_t totalArcadeRoundsPlayed = 0;
  bool respinUnlock = true;
  bool crazyWheelUnlock = true;
  std::int64_t autoSolve = 1;
  std::int64_t letterFill = 1;
  std::int64_t freeVowel = 1;
  std::int64_t noLoss = 1;
  bool autoUnlock = true;
  bool letterUnlock = true;
  bool freeUnlock = true;
  bool noUnlock = true;
  std::int64_t autoCount = 0;
  std::int64_t letterCount = 0;
  std::int64_t freeCount = 0;
  std::int64_t noCount = 0;
  std::int64_t noLossSpinCount = 0;
  bool wheelLock = true;
};

// Slot kinds, stored as colour numbers.
constexpr std::int64_t kValueColor = 0x77D014;

// The profile's keys in the order the record is written.
std::vector<std::string> profileKeyNames();

struct Tuning {
  std::int64_t lives = 8;
  std::int64_t lifeBonus = 50;
  std::int64_t roundIncrease = 20;
  std::int64_t totalRounds = 4;
  std::int64_t vowelFee = 500;
  std::int64_t vowelThreshold = 20;
  std::int64_t letterThreshold = 40;
  std::int64_t noThreshold = 60;
  std::int64_t autoThreshold = 75;
  std::vector<std::int64_t> bonusValues{2000, 2250, 2500, 2750, 3000, 3250, 3500};
  std::int64_t bigWin = 1000;
  std::int64_t respinColor = 0xFF3366;
  std::int64_t bankruptColor = 0x000000;
  std::int64_t increaseColor = 0x006600;
  std::int64_t decreaseColor = 0x990000;
  std::vector<std::int64_t> giftShopCosts;
  double explosionW = 350;
  double explosionH = 600;
};

// The letters of the picker, the vowels, and the praise and failure messages.
struct Words {
  std::vector<std::string> alphabet;
  std::vector<std::string> vowels;
  std::vector<std::vector<std::string>> feedback;
};

}  // namespace glintmoss
