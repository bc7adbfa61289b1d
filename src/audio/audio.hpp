#pragma once
// The menu music, the pressure sound of the bonus countdown, and the effect sounds, each only
// when its switch in the profile is on.
#include <memory>
#include <string>

#include "model/round_state.hpp"
#include "platform/device.hpp"

namespace glintmoss {

class Audio {
 public:
  Audio(SoundDevice& device, Random& random, const Profile& profile)
      : device_(device), random_(random), profile_(profile) {}
  ~Audio();
  // The music's end handler captures this object, so a copy would share a channel that calls back
  // to the first one.
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void playMusic();
  void stopMusic();
  void onMusicEnd();
  void playPressure();
  void stopPressure();
  void playBtn();
  void playWheelClick();
  void playBankrupt();
  void playAww();
  void playChance();
  void playZing();
  void playTick();
  void playPowerUp01();
  void playPowerUp02();
  void playPowerUp03();
  void playPowerUp04();
  void playPowerDown();
  void playApplause();
  void playBuzzard();
  void playThump();
  void playCorrect();
  void playEraserShort();
  void playEraserLong();
  void playRegister();
  void playWhoosh();
  void playType();
  // An effect sound by its name, where a table names it ("PowerUp01").
  void playEffect(const std::string& asset) { effect(asset); }

  // Open to other classes: Bonus zeroes resumePressure when an envelope is picked.
  struct AudioState {
    std::shared_ptr<SoundChannel> musicChannel;
    bool musicPlaying = false;
    double resumePosition = 0;
    std::shared_ptr<SoundChannel> pressureChannel;
    bool pressurePlaying = false;
    double resumePressure = 0;
  } sound;
  void reset();

 private:
  void effect(const std::string& asset);
  SoundDevice& device_;
  Random& random_;
  const Profile& profile_;
};

}  // namespace glintmoss
