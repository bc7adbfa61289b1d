#pragma once
// The game's sounds made on a thread of their own while the game runs, one at a time in the
// order they will be needed; the game asks for one sooner by `prefer`. Finished sounds are
// collected on the game thread by `take`, as 16-bit samples. `cancel` drops what is not begun
// at once; destroying the maker cancels, then waits for the sound in hand (the program itself
// never waits: it ends by App::endProcess, which takes the thread down with it).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace glintmoss {

class SoundMaker {
 public:
  using Recipe = std::function<std::vector<std::int16_t>(const std::string& name)>;
  struct Made {
    std::string name;
    std::vector<std::int16_t> samples;
  };

  // Starts making the sounds of `order` in that order by `recipe`, which gives 16-bit samples.
  SoundMaker(std::vector<std::string> order, Recipe recipe);
  ~SoundMaker();
  SoundMaker(const SoundMaker&) = delete;
  SoundMaker& operator=(const SoundMaker&) = delete;

  // Drops every sound not begun; returns at once.
  void cancel();
  // Makes `name` next, if it is still to be made.
  void prefer(const std::string& name);
  // The sounds finished since the last call.
  std::vector<Made> take();
  // Whether every sound has been made (and handed over by `take` or waiting for it).
  bool finished() const;
  // Blocks until every sound is made (tools and tests that want them all).
  void waitForAll();

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    std::vector<Made> made;
    bool finished = false;
    std::atomic<bool> cancelled{false};
  };
  static void work(const std::shared_ptr<Shared>& shared, const Recipe& recipe);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace glintmoss
