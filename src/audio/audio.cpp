/*
 * Starts, stops and restarts the two long sounds and fires the short effects. A flag for each long
 * sound keeps it from starting twice, and a stop saves the channel's position so that the next
 * start goes on from there. When the music runs out, its end handler starts it again from zero.
 * That handler points to this object, so it is removed before the channel is stopped or let go.
 */
#include "audio/audio.hpp"

#include <cmath>
#include <cstdio>

namespace glintmoss {

Audio::~Audio() {
  if (sound.musicChannel) sound.musicChannel->onEnd({});
}

void Audio::reset() {
  // Without this, the old channel's end could still call onMusicEnd and act on the fresh state.
  if (sound.musicChannel) sound.musicChannel->onEnd({});
  sound = AudioState{};
}

void Audio::playMusic() {
  if (sound.musicPlaying || profile_.music != 1) return;
  sound.musicPlaying = true;
  sound.musicChannel = device_.play("MenuMusic", sound.resumePosition);
  if (sound.musicChannel) sound.musicChannel->onEnd([this] { onMusicEnd(); });
}

void Audio::stopMusic() {
  // The switch must still be on here: with it off, the flag and the saved position stay as they
  // are.
  if (!sound.musicPlaying || profile_.music != 1) return;
  sound.musicPlaying = false;
  if (sound.musicChannel) {
    sound.resumePosition = sound.musicChannel->position();
    sound.musicChannel->onEnd({});
    sound.musicChannel->stop();
  }
}

void Audio::onMusicEnd() {
  // This comes first because it clears the flag that would make playMusic return, and because it
  // saves a position that the next line must overwrite.
  stopMusic();
  sound.resumePosition = 0;
  playMusic();
}

void Audio::playPressure() {
  if (sound.pressurePlaying || profile_.music != 1) return;
  sound.pressurePlaying = true;
  sound.pressureChannel = device_.play("Pressure", sound.resumePressure);
}

void Audio::stopPressure() {
  if (!sound.pressurePlaying || profile_.music != 1) return;
  sound.pressurePlaying = false;
  if (sound.pressureChannel) {
    sound.resumePressure = sound.pressureChannel->position();
    sound.pressureChannel->stop();
  }
}

namespace {

// One of n numbered sounds ("Click01".."Click09"), by a uniform draw.
std::string oneOf(Random& random, const char* stem, int n) {
  // With n = 9 a draw of 0.5 gives 4.5, so i = 4 and "Click05"; a draw of 1 would give 9 and is
  // held at 8.
  int i = static_cast<int>(std::floor(random.next() * n));
  if (i >= n) i = n - 1;
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", stem, i + 1);
  return name;
}

}  // namespace

void Audio::effect(const std::string& asset) {
  if (profile_.audio == 1) device_.play(asset, 0);
}

void Audio::playBtn() { effect("Btn"); }
void Audio::playBankrupt() { effect("Bankrupt"); }
void Audio::playAww() { effect("Aww"); }
void Audio::playChance() { effect("Chance"); }
void Audio::playZing() { effect("Zing"); }
void Audio::playTick() { effect("Tick"); }
void Audio::playPowerUp01() { effect("PowerUp01"); }
void Audio::playPowerUp02() { effect("PowerUp02"); }
void Audio::playPowerUp03() { effect("PowerUp03"); }
void Audio::playPowerUp04() { effect("PowerUp04"); }
void Audio::playPowerDown() { effect("PowerDown"); }
void Audio::playApplause() { effect("Applause"); }
void Audio::playBuzzard() { effect("Buzzard"); }
void Audio::playThump() { effect("Thump"); }
void Audio::playCorrect() { effect("Correct"); }
void Audio::playEraserShort() { effect("EraserShort"); }
void Audio::playEraserLong() { effect("EraserLong"); }
void Audio::playRegister() { effect("Register"); }

// The draw is made only when effects are on, so the switch leaves other draws untouched.
void Audio::playWheelClick() {
  if (profile_.audio == 1) device_.play(oneOf(random_, "Click", 9), 0);
}
void Audio::playWhoosh() {
  if (profile_.audio == 1) device_.play(oneOf(random_, "Whoosh", 3), 0);
}
void Audio::playType() {
  if (profile_.audio == 1) device_.play(oneOf(random_, "Type", 3), 0);
}

}  // namespace glintmoss
