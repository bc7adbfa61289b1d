#pragma once
// Things made from a key and kept for the next frames (rendered text runs, their widths): the
// ones used most recently stay. Past its size the cache lets go of the ones unused longest, a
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

  // Keeps `value` under `key`, used in this frame. The key must not be kept yet (find first):
  // a value replaced here would never be released.
  Value& insert(std::string key, Value value) {
    auto [it, fresh] = map_.try_emplace(std::move(key));
    assert(fresh && "RecentCache::insert of a key already kept");
    Entry& e = it->second;
    if (!fresh) order_.erase(e.place);
    e.value = std::move(value);
    e.lastUsed = frame_;
    order_.push_front(&it->first);
    e.place = order_.begin();
    return e.value;
  }

  // Ends a frame: over its size, up to a few of the values unused longest go, each handed to
  // `release` first.
  template <class Release>
  void endFrame(Release&& release) {
    const std::size_t over = map_.size() > keep_ ? map_.size() - keep_ : 0;
    const std::size_t drops = std::max(static_cast<std::size_t>(drops_), over / 4);
    for (std::size_t n = 0; n < drops && map_.size() > keep_; ++n) {
      auto oldest = map_.find(*order_.back());
      if (oldest->second.lastUsed + 1 >= frame_) break;  // shown in this frame or the last
      release(oldest->second.value);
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
  }

  std::size_t size() const { return map_.size(); }

 private:
  using Order = std::list<const std::string*>;  // the keys, most recently used first
  struct Entry {
    Value value{};
    std::uint64_t lastUsed = 0;
    typename Order::iterator place;
  };

  std::size_t keep_;
  int drops_;
  std::unordered_map<std::string, Entry> map_;
  Order order_;
  std::uint64_t frame_ = 0;
};

}  // namespace glintmoss
