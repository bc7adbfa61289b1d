#pragma once
// Things made from a key and kept for the next frames (rendered text runs, their widths): the
// ones used most recently stay. Its size is a count of values and, where each is given a weight
// (its bytes, say), a budget for what they weigh together. Past either the cache lets go of the
// ones unused longest, a
// few at the end of each frame, so no frame pays for many at once, and more the further it is
// over, so however many new ones come a frame (a window being resized makes every run anew) it
// stays within a few frames' worth of them; a value used in this frame or the one before never
// goes, whatever the size.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace glintmoss {

template <class Value>
class RecentCache {
 public:
  explicit RecentCache(std::size_t keep, int dropsPerFrame = 8)
      : keep_(keep), drops_(dropsPerFrame) {}
  RecentCache(const RecentCache&) = delete;
  RecentCache& operator=(const RecentCache&) = delete;

  // The value kept under `key`, counted as used in this frame; nullptr when there is none.
  Value* find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    Entry& e = it->second;
    order_.splice(order_.begin(), order_, e.place);
    e.lastUsed = frame_;
    return &e.value;
  }
  bool contains(const std::string& key) const { return map_.count(key) != 0; }

  // Keeps `value` under `key`, used in this frame, weighing `weight`. The key must not be kept
  // yet (find first): a value replaced here would never be released.
  Value& insert(std::string key, Value value, std::size_t weight = 1) {
    auto [it, fresh] = map_.try_emplace(std::move(key));
    assert(fresh && "RecentCache::insert of a key already kept");
    Entry& e = it->second;
    if (!fresh) {
      order_.erase(e.place);
      weight_ -= e.weight;
    }
    e.value = std::move(value);
    e.weight = weight;
    weight_ += weight;
    e.lastUsed = frame_;
    order_.push_front(&it->first);
    e.place = order_.begin();
    return e.value;
  }

  // Ends a frame: over its size, up to a few of the values unused longest go, each handed to
  // `release` first.
  template <class Release>
  void endFrame(Release&& release) {
    // How many values over it is (over the budget, by their mean weight).
    const std::size_t overCount = map_.size() > keep_ ? map_.size() - keep_ : 0;
    const std::size_t overWeight =
        weight_ > budget_ ? (weight_ - budget_) * map_.size() / std::max<std::size_t>(1, weight_)
                          : 0;
    const std::size_t drops =
        std::max(static_cast<std::size_t>(drops_), std::max(overCount, overWeight) / 4);
    for (std::size_t n = 0; n < drops && over(); ++n) {
      auto oldest = map_.find(*order_.back());
      if (oldest->second.lastUsed + 1 >= frame_) break;  // shown in this frame or the last
      release(oldest->second.value);
      weight_ -= oldest->second.weight;
      order_.pop_back();
      map_.erase(oldest);
    }
    ++frame_;
  }
  void endFrame() {
    endFrame([](Value&) {});
  }

  // Lets go of everything, each value handed to `release` first.
  template <class Release>
  void clear(Release&& release) {
    for (auto& [key, e] : map_) release(e.value);
    order_.clear();
    map_.clear();
    weight_ = 0;
  }

  std::size_t size() const { return map_.size(); }
  // What the values kept weigh together (their count where none was given a weight), and
  // what they may (no limit unless set).
  std::size_t weight() const { return weight_; }
  std::size_t budget() const { return budget_; }
  void setBudget(std::size_t weight) { budget_ = weight; }

 private:
  using Order = std::list<const std::string*>;  // the keys, most recently used first
  struct Entry {
    Value value{};
    std::size_t weight = 1;
    std::uint64_t lastUsed = 0;
    typename Order::iterator place;
  };

  bool over() const { return !map_.empty() && (map_.size() > keep_ || weight_ > budget_); }

  std::size_t keep_;
  int drops_;
  std::size_t weight_ = 0, budget_ = static_cast<std::size_t>(-1);
  std::unordered_map<std::string, Entry> map_;
  Order order_;
  std::uint64_t frame_ = 0;
};

}  // namespace glintmoss
