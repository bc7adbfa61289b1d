#pragma once
// Whether a continued game leaves the player a way on.
#include "model/round_state.hpp"

namespace glintmoss {

// A saved game can be played on from where it was left when no letter was called twice, no
// hidden tile holds a letter already called (such a tile could never be shown or typed), and
// something is still there to do: a consonant or a vowel left to call, or the phrase left to
// solve. A record that fails is one no game saved, and would trap the player: a spin whose
// picker has no key to answer it, or a phrase no key can finish.
bool continuedGameCanGoOn(const ContinueData& cd);

}  // namespace glintmoss
