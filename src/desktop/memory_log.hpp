#pragma once
// GLINTMOSS_MEMORY_LOG=FILE: every few seconds of a run, a line of where the process's memory
// is: the resident size, what the allocator holds from the system and hands out (all its
// arenas, the sound thread's too), and the sizes of the canvas's kept things, named by the
// caller. For finding what grows over a long session; nothing is written without it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace glintmoss {

class MemoryLog {
 public:
  // Opened from the environment; does nothing when the variable is not set.
  MemoryLog();
  ~MemoryLog();
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;

  // True when a line is due at `seconds` (one every kEverySeconds).
  bool due(double seconds) const { return file_ && seconds >= next_; }
  void write(double seconds, const std::vector<std::pair<const char*, std::size_t>>& counts);

  static constexpr double kEverySeconds = 5;

 private:
  std::FILE* file_ = nullptr;
  double next_ = 0;
};

}  // namespace glintmoss
