#include "desktop/page_buffer.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

namespace glintmoss::pages {

namespace {

constexpr std::size_t kPage = 4096;

struct Kept {
  std::mutex mutex;
  std::multimap<std::size_t, void*> free;  // by size
  std::size_t bytes = 0;
  std::size_t keep = std::size_t{8} << 20;
  // The bytes handed out now, and the most they have been.
  std::size_t live = 0, peak = 0;
};

Kept& kept() {
  static Kept* k = new Kept();  // never destroyed: buffers may be freed at any exit
  return *k;
}

// Lets go of the kept pages, the largest first, until they fit `keep` and, with those handed
// out, the most that were ever handed out at once: the pages held never pass the pictures'
// own high water.
void trim(Kept& k) {
  while ((k.bytes > k.keep || k.bytes + k.live > k.peak) && !k.free.empty()) {
    auto it = std::prev(k.free.end());
    munmap(it->second, it->first);
    k.bytes -= it->first;
    k.free.erase(it);
  }
}

}  // namespace

std::size_t sizeFor(std::size_t bytes) {
  std::size_t n = (bytes + kPage - 1) / kPage;
  if (n > 4) {
    // Four steps an octave: the top three bits of the page count, rounded up.
    int top = 63 - __builtin_clzll(n);
    const std::size_t step = std::size_t{1} << (top - 2);
    n = (n + step - 1) / step * step;
  }
  return n * kPage;
}

void* take(std::size_t bytes) {
  const std::size_t size = sizeFor(bytes);
  Kept& k = kept();
  {
    std::lock_guard<std::mutex> lock(k.mutex);
    auto it = k.free.find(size);
    if (it != k.free.end()) {
      void* p = it->second;
      k.bytes -= size;
      k.free.erase(it);
      k.live += size;
      return p;
    }
    k.live += size;
    k.peak = std::max(k.peak, k.live);
    // Room for the new pages within the high water, where kept ones of other sizes hold it.
    trim(k);
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p != MAP_FAILED) return p;
  std::lock_guard<std::mutex> lock(k.mutex);
  k.live -= size;
  return nullptr;
}

void give(void* p, std::size_t bytes) {
  const std::size_t size = sizeFor(bytes);
  Kept& k = kept();
  std::lock_guard<std::mutex> lock(k.mutex);
  k.live -= size;
  if (size > k.keep) {
    munmap(p, size);
    return;
  }
  k.free.emplace(size, p);
  k.bytes += size;
  trim(k);
}

std::size_t keptBytes() {
  Kept& k = kept();
  std::lock_guard<std::mutex> lock(k.mutex);
  return k.bytes;
}

void setKeep(std::size_t bytes) {
  Kept& k = kept();
  std::lock_guard<std::mutex> lock(k.mutex);
  k.keep = bytes;
  trim(k);
}

}  // namespace glintmoss::pages
