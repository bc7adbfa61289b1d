// The floor the game is measured against: a bare SDL2 + SDL_ttf window of the game's size,
// drawing one line of text a frame at about sixty frames a second, with nothing of the game in
// it. It keeps time as a careful small program does, waiting on the event queue between
// frames, and answers a click: one in the top two thirds of the window changes the
// background's colour on the next frame, one in the bottom third ends it, as closing the
// window or SIGTERM does. It ends by returning from main, SDL shut down in order.
//   bare_window FONT
// bench_side_by_side runs it with its frame timer preloaded (frame_shim.cpp).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Bare {
  bool quit = false;
  bool lit = false;
  int h = 0;
  void handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit = true;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
      if (e.button.y > h * 2 / 3)
        quit = true;
      else
        lit = !lit;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_window FONT\n");
    return 2;
  }
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  TTF_Init();
  SDL_Rect usable{0, 0, 1280, 800};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 1280, 800};
  const int h = std::max(400, static_cast<int>(usable.h * 0.92)), w = std::max(240, h * 480 / 800);
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* f = TTF_OpenFont(argv[1], 32);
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
  Bare bare;
  bare.h = h;
  SDL_Event e;
  while (!bare.quit) {
    const Uint64 start = SDL_GetTicks64();
    while (SDL_PollEvent(&e)) bare.handle(e);
    if (bare.quit) break;
    if (bare.lit)
      SDL_SetRenderDrawColor(r, 40, 60, 110, 255);
    else
      SDL_SetRenderDrawColor(r, 5, 9, 22, 255);
    SDL_RenderClear(r);
    SDL_Rect dst{(w - tw) / 2, h / 3, tw, th};
    if (text) SDL_RenderCopy(r, text, nullptr, &dst);
    SDL_RenderPresent(r);
    for (Uint64 now = SDL_GetTicks64(); !bare.quit && now < start + 16; now = SDL_GetTicks64())
      if (SDL_WaitEventTimeout(&e, static_cast<int>(start + 16 - now)) == 1) bare.handle(e);
  }
  if (text) SDL_DestroyTexture(text);
  if (f) TTF_CloseFont(f);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
