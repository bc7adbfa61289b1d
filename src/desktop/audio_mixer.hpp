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
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

  // Adds a rendered sound (mono samples at the mixer's rate), kept as 16-bit samples. Every
  // instance asked for while the sound was still to come starts now, from where it was asked
  // to start.
  void add(const std::string& name, std::vector<std::int16_t> samples);
  void add(const std::string& name, const std::vector<float>& samples);
  bool has(const std::string& name) const { return sounds_.count(name) != 0; }
  // Sounds still being made: playing one gives an instance that waits for it (and tells
  // `onWanted`, so it can be made sooner) instead of nothing.
  void expect(const std::vector<std::string>& names);
  void onWanted(std::function<void(const std::string&)> fn) { wanted_ = std::move(fn); }
  std::size_t waiting() const { return waiting_.size(); }
  // The memory the sounds' samples take.
  std::size_t sampleBytes() const;

  std::shared_ptr<SoundChannel> play(const std::string& name, double fromMs) override;
  double length(const std::string& name) const override;

  // On the game thread once a frame: hands the end events of finished instances to the
  // scheduler.
  void pump();
  std::size_t voices() const;

  // The mix of `frames` frames into interleaved stereo floats (the audio callback's work; also
  // called directly by tests).
  void mix(float* out, int frames);

  using Samples = std::vector<std::int16_t>;
  struct Voice {
    std::shared_ptr<const Samples> samples;
    std::atomic<std::int64_t> pos{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> loops{false};  // its end is watched: run on into the start
    std::atomic<int> lap{0};         // times it has run round its end
    // Under the mixer's lock only.
    int ownedLap = 0;              // the lap its present instance began on
    float gain = 1, gainStep = 0;  // a fade in progress
    bool fadingOut = false;
    std::int64_t unclaimedLeft = 0;  // frames it may run on past its end unclaimed
  };

 private:
  class Channel;
  static void callback(void* self, Uint8* stream, int len);
  // Mixes one voice into the scratch buffer; false once it is done.
  bool mixVoice(Voice& v, float* into, int frames) const;
  // A voice for a made sound, or the run-on voice of its last pass when it starts over.
  std::shared_ptr<Channel> startVoice(const std::shared_ptr<const Samples>& samples, double fromMs,
                                      double lengthMs);
  std::int64_t fadeFrames() const;

  Scheduler& sched_;
  int rate_;
  SDL_AudioDeviceID device_ = 0;
  bool manual_ = false;
  std::map<std::string, std::shared_ptr<const Samples>> sounds_;
  std::set<std::string> expected_;
  struct Waiting {
    std::string name;
    std::weak_ptr<Channel> channel;
  };
  std::vector<Waiting> waiting_;  // instances of sounds still to come, in the order asked for
  std::function<void(const std::string&)> wanted_;
  mutable std::mutex mutex_;  // guards active_ between the game thread and the callback
  std::vector<std::shared_ptr<Voice>> active_;
  std::vector<std::weak_ptr<Channel>> channels_;
};

}  // namespace glintmoss
