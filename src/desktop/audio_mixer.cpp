#include "desktop/audio_mixer.hpp"

#include "assets/sound_recipes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glintmoss {

namespace {

constexpr double kEaseMs = 5;     // the ease in and out of a start or stop mid-sound
constexpr double kRunOnMs = 250;  // how long a watched voice waits past its end to be claimed
constexpr float kSilentSample = 0.001f;
constexpr float kUnit = 1.0f / 32767.0f;  // a 16-bit sample's full scale

}  // namespace

class MixerSound::Channel : public SoundChannel,
                            public std::enable_shared_from_this<MixerSound::Channel> {
 public:
  // `arrived` false: the sound is still to come, and the instance waits where it is to start.
  Channel(MixerSound& owner, std::shared_ptr<Voice> voice, double fromMs, double lengthMs,
          int lap = 0, bool arrived = true)
      : owner_(owner),
        voice_(std::move(voice)),
        from_(fromMs),
        length_(lengthMs),
        started_(owner.sched_.now()),
        lap_(lap),
        arrived_(arrived) {}
  ~Channel() override {
    if (endEvent_) owner_.sched_.cancel(endEvent_);
  }

  // Silent instances end on the virtual clock.
  void scheduleVirtualEnd() {
    auto left = static_cast<std::int64_t>(std::ceil(std::max(0.0, length_ - from_)));
    std::weak_ptr<Channel> self = shared_from_this();
    endEvent_ = owner_.sched_.after(left, [self] {
      if (auto c = self.lock()) {
        c->endEvent_ = 0;
        c->virtualDone_ = true;
        c->fireEnd();
      }
    });
  }

  // The sound has come: a silent instance starts on the virtual clock from now.
  void arrive(double lengthMs) {
    arrived_ = true;
    length_ = lengthMs;
    started_ = owner_.sched_.now();
    if (!voice_) scheduleVirtualEnd();
  }
  bool stopped() const { return stopped_; }
  const std::shared_ptr<Voice>& voice() const { return voice_; }

  double position() const override {
    if (stopped_) return stoppedAt_;
    if (!arrived_) return from_;
    if (voice_ && ended()) return length_;
    if (voice_)
      return std::min(length_, static_cast<double>(voice_->pos.load()) * 1000.0 / owner_.rate_);
    return std::min(length_, from_ + static_cast<double>(owner_.sched_.now() - started_));
  }
  void stop() override {
    if (stopped_ || !playing()) return;
    stoppedAt_ = position();
    stopped_ = true;
    if (voice_) voice_->stopped = true;
    if (endEvent_) owner_.sched_.cancel(endEvent_);
    endEvent_ = 0;
  }
  bool playing() const override {
    if (stopped_) return false;
    if (voice_) return !ended();
    return !virtualDone_;
  }
  void onEnd(std::function<void()> fn) override {
    onEnd_ = std::move(fn);
    if (voice_ && !ended()) voice_->loops = static_cast<bool>(onEnd_);
  }

  // Audible instances: the callback marks the voice finished, or runs it round into its start;
  // the game thread sees it here.
  bool endPending() const { return voice_ && !stopped_ && !endDelivered_ && ended(); }
  void deliverEnd() {
    endDelivered_ = true;
    std::weak_ptr<Channel> self = shared_from_this();
    owner_.sched_.after(0, [self] {
      if (auto c = self.lock()) c->fireEnd();
    });
  }

 private:
  // This instance's pass is over: the voice finished, or ran on into a lap of its own.
  bool ended() const { return voice_->finished.load() || voice_->lap.load() != lap_; }

  void fireEnd() {
    if (stopped_) return;
    if (onEnd_) {
      auto fn = onEnd_;  // the handler may replace itself
      fn();
    }
  }

  MixerSound& owner_;
  std::shared_ptr<Voice> voice_;
  double from_, length_;
  std::int64_t started_;
  int lap_;
  bool arrived_ = true;
  double stoppedAt_ = 0;
  bool stopped_ = false;
  bool virtualDone_ = false;
  bool endDelivered_ = false;
  Scheduler::EventId endEvent_ = 0;
  std::function<void()> onEnd_;
};

MixerSound::MixerSound(Scheduler& scheduler, int rate) : sched_(scheduler), rate_(rate) {}

MixerSound::~MixerSound() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &MixerSound::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
  if (!device_) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void MixerSound::add(const std::string& name, const std::vector<float>& samples) {
  add(name, toPcm16(samples));
}

void MixerSound::add(const std::string& name, std::vector<std::int16_t> samples) {
  auto shared = std::make_shared<const Samples>(std::move(samples));
  sounds_[name] = shared;
  expected_.erase(name);
  const double len = length(name);
  std::vector<std::shared_ptr<Voice>> starting;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->name != name) {
      ++it;
      continue;
    }
    if (auto ch = it->channel.lock(); ch && !ch->stopped()) {
      ch->arrive(len);
      if (auto v = ch->voice()) {
        v->samples = shared;
        v->pos = std::min<std::int64_t>(v->pos.load(), static_cast<std::int64_t>(shared->size()));
        starting.push_back(std::move(v));
      }
    }
    it = waiting_.erase(it);
  }
  if (!starting.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : starting) active_.push_back(std::move(v));
  }
}

void MixerSound::expect(const std::vector<std::string>& names) {
  for (const auto& n : names)
    if (!sounds_.count(n)) expected_.insert(n);
}

std::size_t MixerSound::sampleBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, s] : sounds_) bytes += s->size() * sizeof(std::int16_t);
  return bytes;
}

double MixerSound::length(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return 0;
  return static_cast<double>(it->second->size()) * 1000.0 / rate_;
}

std::shared_ptr<MixerSound::Channel> MixerSound::startVoice(
    const std::shared_ptr<const Samples>& samples, double fromMs, double len) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A start from the beginning takes over the voice that ran on from this sound's end.
  if (fromMs <= 0) {
    for (auto& v : active_) {
      if (v->samples != samples || v->fadingOut || v->lap.load() == v->ownedLap) continue;
      v->ownedLap = v->lap.load();
      return std::make_shared<Channel>(*this, v, 0, len, v->ownedLap);
    }
  }
  auto v = std::make_shared<Voice>();
  v->samples = samples;
  const auto size = static_cast<std::int64_t>(samples->size());
  auto start = static_cast<std::int64_t>(std::max(0.0, fromMs) * rate_ / 1000.0);
  start = std::min<std::int64_t>(start, size);
  v->pos = start;
  // Eased in when it starts mid-sound or on a sounding sample; a sound that starts from
  // silence keeps its attack.
  if (start > 0 || (start < size && std::abs((*samples)[static_cast<std::size_t>(start)]) >
                                        kSilentSample * 32767)) {
    v->gain = 0;
    v->gainStep = 1.0f / static_cast<float>(fadeFrames());
  }
  auto ch = std::make_shared<Channel>(*this, v, fromMs, len);
  active_.push_back(std::move(v));
  return ch;
}

std::shared_ptr<SoundChannel> MixerSound::play(const std::string& name, double fromMs) {
  auto it = sounds_.find(name);
  const bool coming = it == sounds_.end() && expected_.count(name) != 0;
  if (it == sounds_.end() && !coming) return nullptr;
  std::shared_ptr<Channel> ch;
  if (coming) {
    // Not made yet: the instance waits for it, and the sound is asked for sooner.
    std::shared_ptr<Voice> v;
    if (audible()) {
      v = std::make_shared<Voice>();
      v->pos = static_cast<std::int64_t>(std::max(0.0, fromMs) * rate_ / 1000.0);
    }
    ch = std::make_shared<Channel>(*this, v, fromMs, 0, 0, false);
    waiting_.push_back(Waiting{name, ch});
    if (wanted_) wanted_(name);
  } else if (audible()) {
    ch = startVoice(it->second, fromMs, length(name));
  } else {
    ch = std::make_shared<Channel>(*this, nullptr, fromMs, length(name));
    ch->scheduleVirtualEnd();
  }
  std::erase_if(channels_, [](const auto& w) { return w.expired(); });
  channels_.push_back(ch);
  return ch;
}

void MixerSound::pump() {
  for (auto& w : channels_)
    if (auto c = w.lock(); c && c->endPending()) c->deliverEnd();
  std::erase_if(channels_, [](const auto& w) { return w.expired(); });
}

std::size_t MixerSound::voices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_.size();
}

std::int64_t MixerSound::fadeFrames() const {
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(kEaseMs * rate_ / 1000));
}

bool MixerSound::mixVoice(Voice& v, float* into, int frames) const {
  const auto& s = *v.samples;
  const auto size = static_cast<std::int64_t>(s.size());
  const float fadeStep = 1.0f / static_cast<float>(fadeFrames());
  if (v.stopped && !v.fadingOut) {
    v.fadingOut = true;
    v.gainStep = -fadeStep;
  }
  std::int64_t p = v.pos.load();
  for (int i = 0; i < frames; ++i) {
    if (p >= size) {
      if (!v.loops || v.fadingOut || size == 0) {
        v.pos = p;
        v.finished = true;
        return false;
      }
      p = 0;  // runs on into the start, for the restart to claim
      if (v.lap.fetch_add(1) == v.ownedLap)
        v.unclaimedLeft = static_cast<std::int64_t>(kRunOnMs * rate_ / 1000);
    }
    if (v.lap.load() != v.ownedLap && !v.fadingOut && --v.unclaimedLeft <= 0) {
      v.fadingOut = true;
      v.gainStep = -fadeStep;
    }
    into[i] += static_cast<float>(s[static_cast<std::size_t>(p)]) * kUnit * v.gain;
    ++p;
    if (v.gainStep != 0) {
      v.gain += v.gainStep;
      if (v.gain >= 1) {
        v.gain = 1;
        v.gainStep = 0;
      } else if (v.gain <= 0) {
        v.pos = p;
        if (!v.stopped) v.finished = true;
        return false;
      }
    }
  }
  v.pos = p;
  return true;
}

void MixerSound::mix(float* out, int frames) {
  thread_local std::vector<float> scratch_;
  scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(active_, [&](const auto& v) { return !mixVoice(*v, scratch_.data(), frames); });
  }
  for (int i = 0; i < frames; ++i) {
    // Loud mixes of many overlapping sounds bend smoothly toward full scale instead of
    // clipping: untouched below the knee, never beyond 1.
    constexpr float knee = 0.7f;
    float x = scratch_[static_cast<std::size_t>(i)] * 0.9f;
    float m = std::abs(x);
    float y =
        m <= knee ? x : std::copysign(knee + (1 - knee) * std::tanh((m - knee) / (1 - knee)), x);
    const auto frame = 2 * static_cast<std::ptrdiff_t>(i);
    out[frame] = y;
    out[frame + 1] = y;
  }
}

void MixerSound::callback(void* self, Uint8* stream, int len) {
  auto* m = static_cast<MixerSound*>(self);
  int frames = len / static_cast<int>(2 * sizeof(float));
  m->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace glintmoss
