#include "model/continue_check.hpp"

#include <array>
#include <string>

namespace glintmoss {

bool continuedGameCanGoOn(const ContinueData& cd) {
  if (!cd.present) return true;
  // Called letters, each once; the record's blank entries name no letter.
  std::array<bool, 26> called{};
  for (const std::string& l : cd.usedLetters) {
    if (l.size() != 1 || l[0] < 'A' || l[0] > 'Z') continue;
    bool& seen = called[static_cast<std::size_t>(l[0] - 'A')];
    if (seen) return false;
    seen = true;
  }
  // Every hidden tile waits for a letter still to be called or typed.
  bool hidden = false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c) {
      const int state = cd.holder.states[r][c];
      if (state != kHidden && state != kEntered) continue;
      const std::string& letter = cd.holder.letters[r][c];
      if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') return false;
      if (called[static_cast<std::size_t>(letter[0] - 'A')]) return false;
      hidden = true;
    }
  // A letter left to call (a consonant after a spin, a vowel to buy), or a phrase to solve.
  bool callable = false;
  for (bool c : called) callable = callable || !c;
  return callable || hidden;
}

}  // namespace glintmoss
