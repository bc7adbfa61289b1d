/*
 * Turns the enums of the game state into text names, and round types back from their names. The
 * two round type functions search one shared table, so a name written by one is read back by the
 * other.
 */
#include "model/round_state.hpp"

namespace glintmoss {

namespace {
constexpr std::pair<RoundType, const char*> kRoundTypes[] = {{RoundType::None, ""},
                                                             {RoundType::Normal, "normal"},
                                                             {RoundType::Respin, "respin"},
                                                             {RoundType::CrazyWheel, "crazyWheel"},
                                                             {RoundType::Bonus, "bonus"}};
}  // namespace

const char* roundTypeName(RoundType t) {
  for (const auto& [type, name] : kRoundTypes)
    if (type == t) return name;
  return "";
}

// Matches the exact spelling. The empty string is a known name and gives RoundType::None, while an
// unknown name gives nullopt, so callers can tell the two apart.
std::optional<RoundType> roundTypeByName(const std::string& name) {
  for (const auto& [type, n] : kRoundTypes)
    if (name == n) return type;
  return std::nullopt;
}

const char* gameModeName(GameMode m) { return m == GameMode::FreePlay ? "freePlay" : ""; }

const char* roundPhaseName(RoundPhase p) {
  // Indexed by the enum's number, so the order must follow RoundPhase: Results is 9 and finds
  // "results". A phase added in the middle needs its name at the same place.
  static const char* const kNames[] = {"none",           "notice",      "ready",
                                       "spinning",       "letterChoice", "vowelChoice",
                                       "solveEntry",     "powerUps",    "returning",
                                       "results",        "bonusEnvelopes", "bonusConsonants",
                                       "bonusVowel",     "bonusEntry"};
  return kNames[static_cast<int>(p)];
}

const char* wheelSymbolName(WheelSymbol s) {
  switch (s) {
    case WheelSymbol::Respin:
      return "respin";
    case WheelSymbol::Increase:
      return "increase";
    case WheelSymbol::Decrease:
      return "decrease";
    case WheelSymbol::None:
      break;
  }
  return "";
}

}  // namespace glintmoss
