/*
 * Runs a device's sound, stores and chance without hardware. RecordingSound::play() logs the name
 * and makes a RecordedChannel, which books its own end on the scheduler, so a sound moves on and
 * ends only as that clock does. HeadlessStores keeps one store per name, in files or in memory,
 * and HeadlessDevice joins these parts with what DeviceAssembly gives it.
 */
#include "headless/headless_device.hpp"

#include "posix/file_store.hpp"

#include <algorithm>

namespace glintmoss {

double QueueRandom::next() {
  if (!queued_.empty()) {
    // A queued value leaves the seeded generator where it was, so its sequence carries on
    // unshifted once the queue is empty.
    double v = queued_.front();
    queued_.pop_front();
    return v;
  }
  return seeded_.next();
}

namespace {

class RecordedChannel : public SoundChannel {
 public:
  RecordedChannel(Scheduler& s, double fromMs, double lengthMs)
      : sched_(s), from_(fromMs), length_(lengthMs), started_(s.now()) {
    // Register, 800 long, started from 300 ends after 500; a start past the end gives 0, not a
    // negative delay.
    auto left = static_cast<std::int64_t>(std::max(0.0, lengthMs - fromMs));
    endEvent_ = sched_.after(left, [this] {
      playing_ = false;
      endEvent_ = 0;
      if (onEnd_) onEnd_();
    });
  }
  // The booked event holds a bare this, so it must not outlive the channel.
  ~RecordedChannel() override { sched_.cancel(endEvent_); }
  double position() const override {
    if (!playing_) return stoppedAt_;
    return std::min(length_, from_ + static_cast<double>(sched_.now() - started_));
  }
  void stop() override {
    if (!playing_) return;
    // Read before playing_ is cleared, because position() would then answer with the old
    // stoppedAt_.
    stoppedAt_ = position();
    playing_ = false;
    sched_.cancel(endEvent_);
    endEvent_ = 0;
  }
  bool playing() const override { return playing_; }
  void onEnd(std::function<void()> fn) override { onEnd_ = std::move(fn); }

 private:
  Scheduler& sched_;
  double from_, length_;
  std::int64_t started_;
  double stoppedAt_ = 0;
  bool playing_ = true;
  Scheduler::EventId endEvent_ = 0;
  std::function<void()> onEnd_;
};

}  // namespace

RecordingSound::RecordingSound(Scheduler& s) : sched_(s) {
  // Lengths like the desktop's synthesised sounds, so end events come at believable times.
  lengths_ = {{"MenuMusic", 60000}, {"Pressure", 15000}, {"Applause", 2500}, {"Aww", 1200},
              {"Bankrupt", 1000},   {"Buzzard", 700},    {"Chance", 900},    {"Register", 800},
              {"EraserLong", 600},  {"Zing", 500}};
}

std::shared_ptr<SoundChannel> RecordingSound::play(const std::string& name, double fromMs) {
  started_.push_back(name);
  auto ch = std::make_shared<RecordedChannel>(sched_, fromMs, length(name));
  // Ended channels go at the next start, which keeps live_ from growing with every sound.
  std::erase_if(live_, [](const auto& c) { return !c->playing(); });
  live_.push_back(ch);
  if (onPlay) onPlay(name, fromMs, ch);
  return ch;
}

double RecordingSound::length(const std::string& name) const {
  auto it = lengths_.find(name);
  return it == lengths_.end() ? 500.0 : it->second;
}

std::vector<std::string> RecordingSound::takeStarted() { return std::exchange(started_, {}); }

std::size_t RecordingSound::playingCount() const {
  std::size_t n = 0;
  for (const auto& c : live_)
    if (c->playing()) ++n;
  return n;
}

HeadlessStores::HeadlessStores(std::optional<std::filesystem::path> dir) : dir_(std::move(dir)) {}

// With a directory, opening a name again replaces its store object, so references from the earlier
// call must no longer be used; a memory store is reloaded in place. dir_ is fixed at construction,
// which is why the cast to MemoryStore holds.
KeyValueStore& HeadlessStores::open(const std::string& name) {
  auto it = open_.find(name);
  if (it != open_.end()) {
    // A file store is read again from disk, as a new process would.
    if (dir_)
      it->second = FileStore::open(*dir_, name);
    else
      static_cast<MemoryStore&>(*it->second).reload();
    return *it->second;
  }
  std::unique_ptr<KeyValueStore> s;
  if (dir_)
    s = FileStore::open(*dir_, name);
  else
    s = std::make_unique<MemoryStore>();
  return *open_.emplace(name, std::move(s)).first->second;
}

// The game's own adverts draw from a random source of their own, seeded from the device's.
HeadlessDevice::HeadlessDevice(std::uint64_t seed, std::shared_ptr<HeadlessStores> s)
    : DeviceAssembly(launcher, seed ^ 0x9E3779B97F4A7C15ull),
      stores(s ? std::move(s) : std::make_shared<HeadlessStores>()),
      random(seed) {}

HeadlessDevice::~HeadlessDevice() = default;

Device HeadlessDevice::bundle() { return bundleWith(sound, *stores, launcher, random); }

}  // namespace glintmoss
