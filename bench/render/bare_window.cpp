// The floor the front end is measured against: a bare SDL2 + SDL_ttf window of the game's size,
// drawing one line of text a frame, with nothing of the game in it. Run by bench_side_by_side:
//   bare_window FONT first-frame FD   presents one frame, writes "ready" on FD, then exits
//   bare_window FONT spin SECONDS FD  draws frames for SECONDS, then writes its frame times
//                                     and memory on FD
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string f = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, f.size(), f) == 0) return std::atol(line.c_str() + f.size());
  return -1;
}

void say(int fd, const std::string& s) {
  if (::write(fd, s.data(), s.size()) < 0) std::perror("write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bare_window FONT first-frame FD | FONT spin SECONDS FD\n");
    return 2;
  }
  const std::string font = argv[1], mode = argv[2];
  const bool spin = mode == "spin";
  const double seconds = spin ? std::atof(argv[3]) : 0;
  const int fd = std::atoi(argv[spin ? 4 : 3]);

  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  TTF_Init();
  SDL_Rect usable{0, 0, 1280, 800};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 1280, 800};
  const int h = std::max(400, static_cast<int>(usable.h * 0.92)), w = std::max(240, h * 480 / 800);
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* f = TTF_OpenFont(font.c_str(), 32);
  SDL_Texture* text = nullptr;
  int tw = 0, th = 0;
  if (f) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "A BARE WINDOW", SDL_Color{255, 255, 255, 255});
    if (s) {
      text = SDL_CreateTextureFromSurface(r, s);
      tw = s->w;
      th = s->h;
      SDL_FreeSurface(s);
    }
  }
  std::vector<double> frameMs;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0;; ++n) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 5, 9, 22, 255);
    SDL_RenderClear(r);
    SDL_Rect dst{(w - tw) / 2, h / 3, tw, th};
    if (text) SDL_RenderCopy(r, text, nullptr, &dst);
    SDL_RenderPresent(r);
    const auto t1 = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (!spin) {
      say(fd, "ready\n");
      break;
    }
    if (std::chrono::duration<double>(t1 - start).count() >= seconds) break;
    const double spent = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (spent < 15) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  if (spin) {
    std::sort(frameMs.begin(), frameMs.end());
    char buf[160];
    std::snprintf(buf, sizeof buf, "frames %zu median_ms %.4f rss_kb %ld peak_kb %ld\n",
                  frameMs.size(), frameMs[frameMs.size() / 2], statusKb("VmRSS"),
                  statusKb("VmHWM"));
    say(fd, buf);
  }
  if (text) SDL_DestroyTexture(text);
  if (f) TTF_CloseFont(f);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
