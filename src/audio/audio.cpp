// The menu music, the pressure sound of the bonus countdown, and the effect sounds.
#include <cmath>

#include "game/game_controller.hpp"

namespace glintmoss {

void GameController::playMusic() {
  if (sound.musicPlaying || profile.music != 1) return;
  sound.musicPlaying = true;
  sound.musicChannel = dev_.sound.play("MenuMusic", sound.resumePosition);
  if (sound.musicChannel) sound.musicChannel->onEnd([this] { onMusicEnd(); });
}

void GameController::stopMusic() {
  if (!sound.musicPlaying || profile.music != 1) return;
  sound.musicPlaying = false;
  if (sound.musicChannel) {
    sound.resumePosition = sound.musicChannel->position();
    sound.musicChannel->onEnd({});
    sound.musicChannel->stop();
  }
}

void GameController::onMusicEnd() {
  stopMusic();
  sound.resumePosition = 0;
  playMusic();
}

void GameController::playPressure() {
  if (sound.pressurePlaying || profile.music != 1) return;
  sound.pressurePlaying = true;
  sound.pressureChannel = dev_.sound.play("Pressure", sound.resumePressure);
}

void GameController::stopPressure() {
  if (!sound.pressurePlaying || profile.music != 1) return;
  sound.pressurePlaying = false;
  if (sound.pressureChannel) {
    sound.resumePressure = sound.pressureChannel->position();
    sound.pressureChannel->stop();
  }
}

namespace {

// One of n numbered sounds ("Click01".."Click09"), by a uniform draw.
std::string oneOf(Random& random, const char* stem, int n) {
  int i = static_cast<int>(std::floor(random.next() * n));
  if (i >= n) i = n - 1;
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", stem, i + 1);
  return name;
}

}  // namespace

#define GLINTMOSS_EFFECT(op, asset)                    \
  void GameController::op() {                          \
    if (profile.audio == 1) dev_.sound.play(asset, 0); \
  }
GLINTMOSS_EFFECT(playBtn, "Btn")
GLINTMOSS_EFFECT(playBankrupt, "Bankrupt")
GLINTMOSS_EFFECT(playAww, "Aww")
GLINTMOSS_EFFECT(playChance, "Chance")
GLINTMOSS_EFFECT(playZing, "Zing")
GLINTMOSS_EFFECT(playTick, "Tick")
GLINTMOSS_EFFECT(playPowerUp01, "PowerUp01")
GLINTMOSS_EFFECT(playPowerUp02, "PowerUp02")
GLINTMOSS_EFFECT(playPowerUp03, "PowerUp03")
GLINTMOSS_EFFECT(playPowerUp04, "PowerUp04")
GLINTMOSS_EFFECT(playPowerDown, "PowerDown")
GLINTMOSS_EFFECT(playApplause, "Applause")
GLINTMOSS_EFFECT(playBuzzard, "Buzzard")
GLINTMOSS_EFFECT(playThump, "Thump")
GLINTMOSS_EFFECT(playCorrect, "Correct")
GLINTMOSS_EFFECT(playEraserShort, "EraserShort")
GLINTMOSS_EFFECT(playEraserLong, "EraserLong")
GLINTMOSS_EFFECT(playRegister, "Register")
#undef GLINTMOSS_EFFECT

// The draw is made only when effects are on, so the switch leaves other draws untouched.
void GameController::playWheelClick() {
  if (profile.audio == 1) dev_.sound.play(oneOf(dev_.random, "Click", 9), 0);
}
void GameController::playWhoosh() {
  if (profile.audio == 1) dev_.sound.play(oneOf(dev_.random, "Whoosh", 3), 0);
}
void GameController::playType() {
  if (profile.audio == 1) dev_.sound.play(oneOf(dev_.random, "Type", 3), 0);
}

}  // namespace glintmoss
