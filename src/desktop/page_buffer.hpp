#pragma once
// Memory for the CPU canvas's kept pictures. Pictures are made and dropped all through a
// session (the screens' pictures together are more than the canvas keeps), in many sizes. From
// the allocator's heap, each dropped picture left a hole the next ones rarely fitted, so the
// heap grew for as long as the game ran while the pictures it held stayed the same. A large
// buffer here has pages of its own instead, in one of a few sizes (steps of a quarter of an
// octave, so a quarter at most is spare); freed, its pages are kept for the next buffer of that
// size while those kept stay within a few MiB and, with the buffers in use, within the most the
// buffers in use ever were; past that they go back to the system. So the pictures' memory stays
// at its high water, neither growing nor coming and going with every screen. Small buffers, which the heap reuses well, come from the heap as before.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glintmoss {

namespace pages {

// From this size on, a buffer gets pages of its own.
inline constexpr std::size_t kOwnPagesFrom = std::size_t{16} * 1024;

// The bytes a buffer of `bytes` takes: whole pages, in steps of a quarter of an octave.
std::size_t sizeFor(std::size_t bytes);
void* take(std::size_t bytes);           // nullptr when there is no memory
void give(void* p, std::size_t bytes);  // what take gave, of the same size
// Freed pages kept for reuse: their bytes, and how many they may be at most (by default 8 MiB;
// never more than, with the buffers in use, the most that were ever in use at once).
std::size_t keptBytes();
void setKeep(std::size_t bytes);

}  // namespace pages

template <class T>
struct PageAllocator {
  using value_type = T;
  static constexpr std::size_t kOwnPagesFrom = pages::kOwnPagesFrom;

  PageAllocator() = default;
  template <class U>
  explicit PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t n);
  friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }
  friend bool operator!=(const PageAllocator&, const PageAllocator&) { return false; }
};

using PixelBuffer = std::vector<std::uint32_t, PageAllocator<std::uint32_t>>;

}  // namespace glintmoss

#include <cstdlib>
#include <new>

namespace glintmoss {

template <class T>
T* PageAllocator<T>::allocate(std::size_t n) {
  const std::size_t bytes = n * sizeof(T);
  void* p = bytes < kOwnPagesFrom ? std::malloc(bytes ? bytes : 1) : pages::take(bytes);
  if (!p) throw std::bad_alloc();
  return static_cast<T*>(p);
}

template <class T>
void PageAllocator<T>::deallocate(T* p, std::size_t n) {
  const std::size_t bytes = n * sizeof(T);
  if (bytes < kOwnPagesFrom)
    std::free(p);
  else
    pages::give(p, bytes);
}

}  // namespace glintmoss
