#pragma once
// Memory for the CPU canvas's kept pictures. Pictures are made and dropped all through a
// session (the screens' pictures together are more than the canvas keeps), in many sizes. From
// the allocator's heap, each dropped picture left a hole the next ones rarely fitted, so the
// heap grew for as long as the game ran while the pictures it held stayed the same. A large
// buffer here has pages of its own instead, handed back to the system when it is freed; small
// ones, which the heap reuses well, come from the heap as before.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace glintmoss {

template <class T>
struct PageAllocator {
  using value_type = T;
  // From this size on, a buffer gets pages of its own.
  static constexpr std::size_t kOwnPagesFrom = std::size_t{16} * 1024;

  PageAllocator() = default;
  template <class U>
  explicit PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kOwnPagesFrom) {
      if (void* p = std::malloc(bytes ? bytes : 1)) return static_cast<T*>(p);
      throw std::bad_alloc();
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kOwnPagesFrom)
      std::free(p);
    else
      munmap(p, bytes);
  }
  friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }
  friend bool operator!=(const PageAllocator&, const PageAllocator&) { return false; }
};

using PixelBuffer = std::vector<std::uint32_t, PageAllocator<std::uint32_t>>;

}  // namespace glintmoss
