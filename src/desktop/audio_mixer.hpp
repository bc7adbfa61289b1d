#pragma once
// The desktop's sound device: the game's synthesised sounds mixed in SDL's audio callback.
// Any number of instances play at once; each reports its position and, when it plays to its
// end, its end event is delivered on the game thread through the scheduler. Without an audio
// device the mixer runs silent on the virtual clock, so the game behaves the same.
//
// No click at a start or stop: an instance that starts inside a sound (a resume) or on a
// sounding sample eases in over a few milliseconds, and a stopped one eases out. An instance
// whose end someone watches (the menu music, which the game restarts at its end) runs on into
// the sound's beginning in the same stream; the game's restart, a frame later, takes that
// running voice over, so the loop joins without a gap. Unclaimed, it fades away.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/device.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

class MixerSound : public SoundDevice {
 public:
  MixerSound(Scheduler& scheduler, int rate);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  // Opens the default output; false (and a reason) when there is none: the mixer stays silent.
  bool open(std::string& why);
  bool audible() const { return device_ != 0 || manual_; }
  // Mixing without a device: whoever owns the mixer calls mix() itself (tests, offline use).
  void useManualMix() { manual_ = true; }

  // Adds a rendered sound (mono samples at the mixer's rate).
  void add(const std::string& name, std::vector<float> samples);
  bool has(const std::string& name) const { return sounds_.count(name) != 0; }

  std::shared_ptr<SoundChannel> play(const std::string& name, double fromMs) override;
  double length(const std::string& name) const override;

  // On the game thread once a frame: hands the end events of finished instances to the
  // scheduler.
  void pump();
  std::size_t voices() const;

  // The mix of `frames` frames into interleaved stereo floats (the audio callback's work; also
  // called directly by tests).
  void mix(float* out, int frames);

  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    std::atomic<std::int64_t> pos{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> loops{false};  // its end is watched: run on into the start
    std::atomic<int> lap{0};         // times it has run round its end
    // Under the mixer's lock only.
    int ownedLap = 0;                // the lap its present instance began on
    float gain = 1, gainStep = 0;    // a fade in progress
    bool fadingOut = false;
    std::int64_t unclaimedLeft = 0;  // frames it may run on past its end unclaimed
  };

 private:
  class Channel;
  static void callback(void* self, Uint8* stream, int len);
  // Mixes one voice into the scratch buffer; false once it is done.
  bool mixVoice(Voice& v, float* into, int frames) const;
  std::int64_t fadeFrames() const;

  Scheduler& sched_;
  int rate_;
  SDL_AudioDeviceID device_ = 0;
  bool manual_ = false;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> sounds_;
  mutable std::mutex mutex_;  // guards active_ between the game thread and the callback
  std::vector<std::shared_ptr<Voice>> active_;
  std::vector<std::weak_ptr<Channel>> channels_;
};

}  // namespace glintmoss
