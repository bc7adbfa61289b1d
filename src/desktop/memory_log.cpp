/*
 * Writes memory figures to a text file as one line per call: the time, the resident size, the
 * mapped bytes, each allocator arena and then the caller's own counts. The file is opened only
 * when the environment variable names a path; otherwise file_ stays null and write returns at
 * once.
 */
#include "desktop/memory_log.hpp"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace glintmoss {

namespace {

// Gives -1 when the file can't be opened or has no such field. The colon test keeps a field from
// matching a longer name that begins with it.
long statusKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      kb = std::strtol(line + n + 1, nullptr, 10);
      break;
    }
  std::fclose(f);
  return kb;
}

// The name must include the equals sign and opening quote, as the number is read from right after
// it.
long attribute(const char* at, const char* name) {
  const char* p = std::strstr(at, name);
  return p ? std::strtol(p + std::strlen(name), nullptr, 10) : 0;
}

// The allocator's arenas as malloc_info reports them: for each, the bytes taken from the
// system, the bytes free inside it and in how many pieces.
std::string arenas() {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* mem = open_memstream(&text, &size);
  if (!mem) return {};
  malloc_info(0, mem);
  // Closing the stream flushes it and settles text, which must still be freed.
  std::fclose(mem);
  std::string out;
  for (const char* h = std::strstr(text, "<heap nr="); h; h = std::strstr(h + 1, "<heap nr=")) {
    const char* end = std::strstr(h, "</heap>");
    if (!end) break;
    // The copy ends at this heap's closing tag, so a search can't stray into the next heap or the
    // process totals.
    const std::string heap(h, end);
    const char* hp = heap.c_str();
    long freeBytes = 0, pieces = 0;
    for (const char* type : {"<total type=\"fast\"", "<total type=\"rest\""})
      if (const char* t = std::strstr(hp, type)) {
        // Both kinds are summed: 3 pieces of 96 bytes and 2 of 4000 give pieces 5 and free_kb 4.
        pieces += attribute(t, "count=\"");
        freeBytes += attribute(t, "size=\"");
      }
    const char* sys = std::strstr(hp, "<system type=\"current\"");
    char line[128];
    std::snprintf(line, sizeof line, " heap%ld_kb %ld free_kb %ld pieces %ld",
                  attribute(h, "nr=\""), sys ? attribute(sys, "size=\"") / 1024 : -1,
                  freeBytes / 1024, pieces);
    out += line;
  }
  std::free(text);
  return out;
}

}  // namespace

MemoryLog::MemoryLog() {
  if (const char* path = std::getenv("GLINTMOSS_MEMORY_LOG"); path && *path)
    file_ = std::fopen(path, "w");
}

MemoryLog::~MemoryLog() {
  if (file_) std::fclose(file_);
}

void MemoryLog::write(double seconds,
                      const std::vector<std::pair<const char*, std::size_t>>& counts) {
  if (!file_) return;
  next_ = seconds + kEverySeconds;
  const struct mallinfo2 mi = mallinfo2();
  std::fprintf(file_, "t %.1f rss_kb %ld mmapped_kb %zu%s", seconds, statusKb("VmRSS"),
               mi.hblkhd / 1024, arenas().c_str());
  for (const auto& [name, n] : counts) std::fprintf(file_, " %s %zu", name, n);
  std::fputc('\n', file_);
  // Flushed each time, so the lines written so far survive a crash.
  std::fflush(file_);
}

}  // namespace glintmoss
