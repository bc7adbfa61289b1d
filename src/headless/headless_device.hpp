#pragma once
// A complete in-memory device: the parts every front end's device has (the stage, the game's
// clock, here virtual time, the animator, the house-advert service; see DeviceAssembly), with a
// recording sound device whose sounds end in virtual time, a recording launcher, a
// queue-then-seeded random source, and a memory or file store. Tests and tools build a
// GameController on it; the browser runs the game on it.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/seeded_random.hpp"
#include "runtime/device_assembly.hpp"

namespace glintmoss {

class QueueRandom : public Random {
 public:
  explicit QueueRandom(std::uint64_t seed) : seeded_(seed) {}
  void queue(double v) { queued_.push_back(v); }
  std::size_t queued() const { return queued_.size(); }
  double next() override;

 private:
  std::deque<double> queued_;
  SeededRandom seeded_;
};

class RecordingSound : public SoundDevice {
 public:
  explicit RecordingSound(Scheduler& s);
  std::shared_ptr<SoundChannel> play(const std::string& name, double fromMs) override;
  double length(const std::string& name) const override;
  void setLength(const std::string& name, double ms) { lengths_[name] = ms; }
  // The sounds started since the last call, in order.
  std::vector<std::string> takeStarted();
  std::size_t playingCount() const;
  // A front end that plays the sounds for real (the browser's) hears of each start here.
  std::function<void(const std::string& name, double fromMs, const std::shared_ptr<SoundChannel>&)>
      onPlay;

 private:
  Scheduler& sched_;
  std::map<std::string, double> lengths_;
  std::vector<std::string> started_;
  // A started sound plays to its end whether or not the game keeps its instance.
  std::vector<std::shared_ptr<SoundChannel>> live_;
};

class RecordingLauncher : public Launcher {
 public:
  void openAddress(const std::string& address) override {
    opened_.push_back(address);
    if (onOpen) onOpen(address);
  }
  // A front end that opens addresses for real (the browser's) hears of each here.
  std::function<void(const std::string&)> onOpen;
  void quit() override { quitRequested = true; }
  std::vector<std::string> takeOpened() { return std::exchange(opened_, {}); }
  bool quitRequested = false;

 private:
  std::vector<std::string> opened_;
};

class HeadlessStores : public StoreProvider {
 public:
  // With a directory, stores are durable JSON files there; without, they live in memory.
  explicit HeadlessStores(std::optional<std::filesystem::path> dir = std::nullopt);
  KeyValueStore& open(const std::string& name) override;
  const std::optional<std::filesystem::path>& directory() const { return dir_; }

 private:
  std::optional<std::filesystem::path> dir_;
  std::map<std::string, std::unique_ptr<KeyValueStore>> open_;
};

class HeadlessDevice : public DeviceAssembly {
 public:
  explicit HeadlessDevice(std::uint64_t seed = 1, std::shared_ptr<HeadlessStores> stores = nullptr);
  ~HeadlessDevice() override;

  Device bundle() override;

  RecordingSound sound{scheduler};
  std::shared_ptr<HeadlessStores> stores;  // shared, so a restart can reopen the same store
  RecordingLauncher launcher;
  QueueRandom random;
};

}  // namespace glintmoss
