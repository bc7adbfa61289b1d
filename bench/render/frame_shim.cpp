// Preloaded (LD_PRELOAD) into the game and into the bare window by bench_side_by_side, so that
// both are timed alike from outside, without a line of the game changed. For every frame it
// writes one line to the descriptor in GLINTMOSS_SHIM_FD:
//   f MONO_MS BUSY_MS THREAD_CPU_MS PROCESS_CPU_MS UP ROW
// MONO_MS: CLOCK_MONOTONIC when the present returned; BUSY_MS: the frame's wall time from the
// end of the program's last wait (SDL_Delay, SDL_WaitEventTimeout, SDL_WaitEvent) or last
// present to the present's return; THREAD_CPU_MS and PROCESS_CPU_MS: the main thread's and the
// process's CPU since the last present; UP: 1 when a left-button release was handed to the
// program since the last present; ROW: with GLINTMOSS_SHIM_ROW set (a fraction of the
// window's height), a hash of that row of the frame, read back before it is shown (a wait for
// the renderer: only in the runs that time answers to taps), else 0.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

double clockMs(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

struct Shim {
  int fd = -1;
  double row = -1;
  double lastMark = 0, lastThread = 0, lastProcess = 0;
  bool up = false;
  Shim() {
    if (const char* f = std::getenv("GLINTMOSS_SHIM_FD")) fd = std::atoi(f);
    if (const char* r = std::getenv("GLINTMOSS_SHIM_ROW")) row = std::atof(r);
    lastMark = clockMs(CLOCK_MONOTONIC);
  }
  void saw(const SDL_Event* e) {
    if (e && e->type == SDL_MOUSEBUTTONUP && e->button.button == SDL_BUTTON_LEFT) up = true;
  }
};

Shim& shim() {
  static Shim s;
  return s;
}

std::uint32_t rowHash(SDL_Renderer* r, double at) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return 0;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w));
  SDL_Rect rect{0, static_cast<int>(at * h), w, 1};
  if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return 0;
  std::uint32_t hash = 2166136261u;
  for (std::uint32_t p : px) hash = (hash ^ (p & 0xFFFFFFu)) * 16777619u;
  return hash;
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto present = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  Shim& s = shim();
  const std::uint32_t hash = s.row >= 0 ? rowHash(renderer, s.row) : 0;
  present(renderer);
  if (s.fd < 0) return;
  const double now = clockMs(CLOCK_MONOTONIC);
  const double thread = clockMs(CLOCK_THREAD_CPUTIME_ID), process = clockMs(CLOCK_PROCESS_CPUTIME_ID);
  char line[160];
  const int n = std::snprintf(line, sizeof line, "f %.3f %.3f %.3f %.3f %d %u\n", now,
                              now - s.lastMark, thread - s.lastThread, process - s.lastProcess,
                              s.up ? 1 : 0, hash);
  if (n > 0 && ::write(s.fd, line, static_cast<std::size_t>(n)) < 0) s.fd = -1;
  s.lastMark = now;
  s.lastThread = thread;
  s.lastProcess = process;
  s.up = false;
}

void SDL_Delay(Uint32 ms) {
  static auto delay = real<void (*)(Uint32)>("SDL_Delay");
  delay(ms);
  shim().lastMark = clockMs(CLOCK_MONOTONIC);
}

int SDL_WaitEventTimeout(SDL_Event* e, int timeout) {
  static auto wait = real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
  const int got = wait(e, timeout);
  shim().lastMark = clockMs(CLOCK_MONOTONIC);
  if (got == 1) shim().saw(e);
  return got;
}

int SDL_WaitEvent(SDL_Event* e) {
  static auto wait = real<int (*)(SDL_Event*)>("SDL_WaitEvent");
  const int got = wait(e);
  shim().lastMark = clockMs(CLOCK_MONOTONIC);
  if (got == 1) shim().saw(e);
  return got;
}

int SDL_PollEvent(SDL_Event* e) {
  static auto poll = real<int (*)(SDL_Event*)>("SDL_PollEvent");
  const int got = poll(e);
  if (got == 1) shim().saw(e);
  return got;
}

}  // extern "C"
