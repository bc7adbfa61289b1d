#include "desktop/sound_maker.hpp"

#include <csignal>

#include <pthread.h>

#include <algorithm>

namespace glintmoss {

SoundMaker::SoundMaker(std::vector<std::string> order, Recipe recipe)
    : shared_(std::make_shared<Shared>()) {
  shared_->queue.assign(order.begin(), order.end());
  // The signals that end the game are left to the main thread, whose wait for the next frame
  // they interrupt: taken by this thread, they would wait for that frame to be noticed. The
  // thread inherits the mask it is started with.
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  thread_ = std::thread(&SoundMaker::work, shared_, std::move(recipe));
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SoundMaker::~SoundMaker() {
  cancel();
  if (thread_.joinable()) thread_.join();
}

void SoundMaker::cancel() {
  // Set before taking the lock, so the worker sees it even between two sounds.
  shared_->cancelled = true;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queue.clear();
}

void SoundMaker::prefer(const std::string& name) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  auto& q = shared_->queue;
  auto it = std::find(q.begin(), q.end(), name);
  // A name the worker has already taken is no longer in the queue, so nothing happens.
  if (it == q.end() || it == q.begin()) return;
  q.erase(it);
  q.push_front(name);
}

std::vector<SoundMaker::Made> SoundMaker::take() {
  std::vector<Made> out;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  out.swap(shared_->made);
  return out;
}

bool SoundMaker::finished() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->finished;
}

void SoundMaker::waitForAll() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->changed.wait(lock, [&] { return shared_->finished; });
}

void SoundMaker::work(const std::shared_ptr<Shared>& shared, const Recipe& recipe) {
  while (!shared->cancelled) {
    std::string name;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->queue.empty()) break;
      name = std::move(shared->queue.front());
      shared->queue.pop_front();
    }
    std::vector<std::int16_t> pcm = recipe(name);
    // A sound that finishes after a cancel is thrown away.
    if (shared->cancelled) break;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->made.push_back(Made{std::move(name), std::move(pcm)});
    shared->changed.notify_all();
  }
  // Reached after a cancel as well as an empty queue, so waitForAll returns either way.
  std::lock_guard<std::mutex> lock(shared->mutex);
  shared->finished = true;
  shared->changed.notify_all();
}

}  // namespace glintmoss
