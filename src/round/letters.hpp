#pragma once
// Letter calls after a spin, and buying vowels.
#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Solve;

class Letters {
 public:
  Letters(Context& ctx, Audio& audio, Motion& motion, Wheel& wheel, Solve& solve);

  // Sets every key of the picker for a consonant call, a vowel purchase or solve entry, lit or
  // dimmed; returns the keys that answer.
  std::vector<Control*> setKeys(bool consonants, bool solving);
  void checkVowelBtn();

  const Tap addLetterTap;
  const Tap buyVowelTap;
  const Tap cancelVowelTap;

 private:
  void addLetter(Control& button);
  void buyVowel();
  void cancelVowel();
  void revealOnBoard(const std::string& letter);
  void chargeVowel();
  void returnToWheel();

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Solve& solve_;
};

}  // namespace glintmoss
