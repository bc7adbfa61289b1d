#include "desktop/app.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/layouts.hpp"
#include "assets/sound_recipes.hpp"
#include "game/game_controller.hpp"
#include "posix/file_store.hpp"

namespace glintmoss {

namespace {

constexpr double kFadeMs = 320;     // the title card fades into the main menu
constexpr double kPrepareMs = 1.0;  // pictures are made ahead until this far into a frame

// What a key press does on the stage: the mapper's action for the key, or none for a key the
// game does not use.
InputAction keyAction(InputMapper& input, const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  if (sym == SDLK_LEFT) return input.key(Key::Left);
  if (sym == SDLK_RIGHT) return input.key(Key::Right);
  if (sym == SDLK_UP) return input.key(Key::Up);
  if (sym == SDLK_DOWN) return input.key(Key::Down);
  if (sym == SDLK_SPACE) return input.key(Key::Space);
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return input.key(Key::Enter);
  if (sym == SDLK_BACKSPACE) return input.key(Key::Backspace);
  if (sym == SDLK_ESCAPE) return input.key(Key::Escape);
  if (sym == SDLK_TAB) return input.key((keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab);
  if (sym >= SDLK_a && sym <= SDLK_z) return input.key(Key::Letter, static_cast<char>(sym));
  if (sym >= SDLK_1 && sym <= SDLK_9) return input.key(Key::Digit, static_cast<char>(sym));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return input.key(Key::Digit, static_cast<char>('1' + (sym - SDLK_KP_1)));
  return {};
}

// With no display SDL falls back to a driver that shows nothing: a game nobody sees is not
// played. Those drivers serve only when SDL_VIDEODRIVER asks for them by name.
bool fellBackToNoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
    return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || !std::strstr(asked, driver);
}

}  // namespace

std::vector<std::string> soundMakingOrder(const std::vector<std::string>& askedFor) {
  std::vector<std::string> order;
  const auto add = [&order](const std::string& name) {
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  };
  const auto& names = soundNames();
  for (const std::string& name : askedFor)
    if (std::find(names.begin(), names.end(), name) != names.end()) add(name);
  for (const char* name : {"Btn", "Click01", "Click02", "Click03", "Click04", "Click05",
                           "Click06", "Click07", "Click08", "Click09", "MenuMusic", "Whoosh01",
                           "Whoosh02", "Whoosh03", "Tick"})
    add(name);
  for (const std::string& name : names) add(name);
  return order;
}

DesktopDevice::DesktopDevice(const std::string& dataDir, std::uint64_t advertSeed,
                             std::uint64_t randomSeed)
    : DeviceAssembly(launcher, advertSeed), sound(scheduler, kSoundRate), random(randomSeed) {
  stores.setDirectory(dataDir);
}

DesktopDevice::~DesktopDevice() = default;

Device DesktopDevice::bundle() { return bundleWith(sound, stores, launcher, random); }

void DesktopStores::settle() {
  for (auto& [name, store] : open_) store->settle();
}

KeyValueStore& DesktopStores::open(const std::string& name) {
  auto it = open_.find(name);
  if (it != open_.end()) return *it->second;
  auto store =
      FileStore::open(dir_.empty() ? FileStore::defaultDirectory() : std::filesystem::path(dir_), name);
  if (!store->openProblem().empty())
    std::fprintf(stderr, "glintmoss: %s\n", store->openProblem().c_str());
  KeyValueStore& ref = *store;
  open_.emplace(name, std::move(store));
  return ref;
}

std::unique_ptr<App> App::create(const AppOptions& options, std::string& error, int& code) {
  std::unique_ptr<App> app(new App());
  app->options_ = options;
  code = 0;

  // A missing font is reported first, and before any window shows. (Looked up on a thread
  // while the display opened, the two slowed each other down: one after the other is quicker.)
  const auto files = findFonts(error, options.fontDir);
  if (!files) {
    code = kExitFont;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // A software renderer shows its frames through the window's own surface, not through a GL
  // texture of SDL's making (on a machine without a GPU, a software GL drawing a quad a frame).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("the display could not be opened: ") + SDL_GetError();
    code = kExitVideo;
    return nullptr;
  }
  if (fellBackToNoDisplay()) {
    error = "the display could not be opened: no display to show the window on";
    code = kExitVideo;
    return nullptr;
  }
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      error = std::string("SDL_ttf could not start: ") + TTF_GetError();
      code = kExitFont;
      return nullptr;
    }
    app->ownsTtf_ = true;
  }

  // A window as tall as the display comfortably allows, in the proportions of the stage's
  // shortest shape (a taller window makes the stage taller at the next main menu).
  SDL_Rect usable{0, 0, 1366, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0)
    usable = SDL_Rect{0, 0, 1366, 768};
  const double ratio = DeviceAssembly::kStageWidth / Stage::kShortest;
  int h = static_cast<int>(usable.h * 0.92);
  int w = static_cast<int>(h * ratio);
  if (w > usable.w * 0.92) {
    w = static_cast<int>(usable.w * 0.92);
    h = static_cast<int>(w / ratio);
  }
  w = std::max(w, 240);
  h = std::max(h, 400);
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.window == WindowMode::Fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  app->window_ = SDL_CreateWindow("Glintmoss", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  windowFlags);
  if (!app->window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    code = kExitVideo;
    return nullptr;
  }
  SDL_SetWindowMinimumSize(app->window_, 240, 400);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  app->renderer_ = SDL_CreateRenderer(app->window_, -1, flags);
  if (!app->renderer_) app->renderer_ = SDL_CreateRenderer(app->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!app->renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    code = kExitVideo;
    return nullptr;
  }
  app->fonts_ = std::make_unique<FontSet>(*files);
  if (!app->fonts_->get(FontWeight::Bold, 16) || !app->fonts_->get(FontWeight::Regular, 16)) {
    error = std::string("the DejaVu Sans font files could not be opened: ") + TTF_GetError();
    code = kExitFont;
    return nullptr;
  }
  // The window's own icon: the installed icon's picture, drawn by the CPU canvas.
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SoftCanvas iconCanvas(*app->fonts_);
    iconCanvas.target(static_cast<std::uint32_t*>(icon->pixels), 64, 64, icon->pitch / 4);
    iconCanvas.beginFrame(1.0, 0, 0);
    paintGameIcon(iconCanvas, 64);
    iconCanvas.endFrame();
    SDL_SetWindowIcon(app->window_, icon);
    SDL_FreeSurface(icon);
  }
  if (rendersOnTheCpu(app->renderer_)) {
    // Painted on the CPU, the frame is best shown straight through the window's own surface
    // (shared memory with the X server), without a software GL drawing it as a quad.
    app->renderer_ = showOnTheWindowSurface(app->window_, app->renderer_);
    app->cpuCanvas_ = std::make_unique<SoftCanvas>(*app->fonts_);
    app->cpuCanvas_->setMadePerFrame(SoftCanvas::kLiveMadePerFrame);
  } else {
    app->canvas_ = std::make_unique<SdlCanvas>(app->renderer_, *app->fonts_);
  }
  SDL_StopTextInput();

  // The devices the game talks to, and the game on them.
  const std::uint64_t advertSeed = options.advertSeed ? options.advertSeed : std::random_device{}();
  const std::uint64_t randomSeed = std::random_device{}();
  app->device_ = std::make_unique<DesktopDevice>(options.dataDir, advertSeed, randomSeed);
  app->runtime_ = std::make_unique<Runtime>(*app->device_);
  app->runtime_->skin().setReducedMotion(options.reduceMotion);
  // The banner comes first, over the opening title card.
  app->runtime_->game().startBanner();

  // The sounds are made on a thread once the first frame shows (see startSoundMaking); one
  // played before it is made starts as soon as it is.
  app->device_->sound.expect(soundNames());
  app->device_->sound.onWanted([self = app.get()](const std::string& name) {
    if (self->sounds_)
      self->sounds_->prefer(name);
    else if (!self->soundsBegun_)
      self->askedBeforeMaking_.push_back(name);  // made first once the making begins
  });
  app->t0_ = SDL_GetTicks64();
  app->clock_.start(app->device_->scheduler, 0);  // the game's time 0 is now
  return app;
}

void App::startSoundMaking() {
  // Begun before the first frame, the making's memory faults held up the display driver's
  // loading in the same process and put the first frame off by a few milliseconds.
  soundsBegun_ = true;
  sounds_ = std::make_unique<SoundMaker>(
      soundMakingOrder(askedBeforeMaking_),
      [](const std::string& name) { return synthesizeSound16(name, kSoundRate); });
  askedBeforeMaking_.clear();
}

App::~App() {
  sounds_.reset();  // cancels what is still to be made
  runtime_.reset();
  canvas_.reset();
  cpuCanvas_.reset();
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  fonts_.reset();
  device_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsTtf_) TTF_Quit();
  SDL_Quit();
}

void App::takeSounds() {
  if (!sounds_) return;
  const bool finished = sounds_->finished();
  for (auto& made : sounds_->take()) device_->sound.add(made.name, std::move(made.samples));
  if (finished) sounds_.reset();
}

void App::openSound() {
  // The audio device is opened once the first frame shows (a sound server may take a while
  // to answer), or before the game starts if that comes first, so no sound of the game ever
  // starts before it.
  soundOpened_ = true;
  std::string why = "switched off";
  if (!options_.audio || !device_->sound.open(why))
    std::fprintf(stderr, "glintmoss: no sound (%s); playing silently\n", why.c_str());
}

// --speak: without the library or the service the game says so once, on stderr, and plays on
// silently.
void App::startSpeech() {
  if (!options_.speak || speech_) return;
  std::string why;
  speech_ = Speech::open(why);
  if (!speech_) {
    std::fprintf(stderr, "glintmoss: %s\n", speechUnavailableText(why).c_str());
    options_.speak = false;
  }
}

void App::speak() {
  if (!speech_ || !started_) return;
  for (const Announcement& a : runtime_->game().announcer().take()) speech_->say(a);
}

void App::startGame() {
  if (!soundOpened_) openSound();
  startSpeech();
  runtime_->start();
  // A new profile is written now, on a thread, not at the first quit; a profile read as it
  // was saved is synced, so a quit with nothing changed writes nothing.
  runtime_->game().saveAhead();
  ahead_.reset();
  started_ = true;
  startedAt_ = static_cast<double>(SDL_GetTicks64() - t0_);
}

void App::layout() {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  if (pw <= 0 || ph <= 0) return;
  // The window's shape is the screen's: the stage takes it at the next main-menu entry, and is
  // letterboxed in it until then.
  Stage& stage = device_->stage;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww > 0 && wh > 0) stage.setScreen(ww, wh);
  scale_ = std::min(pw / stage.width(), ph / stage.height());
  offX_ = std::round((pw - stage.width() * scale_) / 2);
  offY_ = std::round((ph - stage.height() * scale_) / 2);
}

bool App::toStage(int wx, int wy, double& sx, double& sy) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  if (ww <= 0 || wh <= 0) return false;
  double px = wx * static_cast<double>(pw) / ww, py = wy * static_cast<double>(ph) / wh;
  sx = (px - offX_) / scale_;
  sy = (py - offY_) / scale_;
  return true;
}

void App::deactivate() {
  if (started_) runtime_->deactivate();
}

void App::flashKeyTap(const InputAction& a) {
  if (a.type != InputAction::Type::Tap || !a.control) return;
  keyFlash_ = a.control;
  keyFlashUntil_ = static_cast<double>(SDL_GetTicks64() - t0_) + 110;
}

void App::toggleFullscreen() {
  if (!window_) return;
  if (!fullscreen_) {
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    int top = 0, left = 0, bottom = 0, right = 0;
    managedFullscreen_ =
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0;
    if (managedFullscreen_) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      fullscreen_ = true;
      layout();
      return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
    fullscreen_ = true;
  } else if (managedFullscreen_) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    fullscreen_ = false;
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    fullscreen_ = false;
  }
  layout();
}

void App::handleKey(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  if (sym == SDLK_F11) {
    if (!k.repeat) toggleFullscreen();
    return;
  }
  if (!started_) return;
  // Backspace may repeat while held; the rest act once a press.
  if (k.repeat && sym != SDLK_BACKSPACE) return;
  InputMapper& input = runtime_->input();
  InputAction a = keyAction(input, k.keysym);
  flashKeyTap(a);
  input.apply(a);
}

void App::handle(const SDL_Event& e) {
  double sx = 0, sy = 0;
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window: the game saves as on any pause, then the program ends.
      deactivate();
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      deactivate();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        deactivate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime_->input().pointerCancel();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) runtime_->hoverOff();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The kept pictures' textures lost their contents: they are painted again.
      if (canvas_) canvas_->dropPictures();
      break;
    case SDL_KEYDOWN:
      handleKey(e.key);
      answerNow_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT || !started_) break;
      if (toStage(e.button.x, e.button.y, sx, sy)) runtime_->input().pointerDown(sx, sy);
      answerNow_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (started_ && toStage(e.motion.x, e.motion.y, sx, sy)) {
        runtime_->input().pointerMove(sx, sy);
        runtime_->hoverAt(sx, sy);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !started_) break;
      if (toStage(e.button.x, e.button.y, sx, sy)) {
        InputMapper& input = runtime_->input();
        input.apply(input.pointerUp(sx, sy));
      }
      answerNow_ = true;
      break;
    default:
      break;
  }
}

bool App::frame() {
  answerNow_ = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (quit_) return false;

  const auto wall = static_cast<std::int64_t>(SDL_GetTicks64() - t0_);
  const double now = static_cast<double>(wall);
  if (!started_ && now >= options_.titleMs) startGame();

  // The game's time follows the wall clock; after a long stall it resumes without a rush.
  clock_.follow(device_->scheduler, now);
  speak();
  takeSounds();
  device_->sound.pump();
  device_->launcher.reap();
  if (device_->launcher.quitRequested()) return false;

  // Paint.
  layout();
  SDL_SetRenderDrawColor(renderer_, 5, 9, 22, 255);
  SDL_RenderClear(renderer_);
  if (canvas_) {
    canvas_->beginFrame(scale_, offX_, offY_);
    paintFrame(*canvas_, now);
    canvas_->endFrame();
  } else {
    // The CPU canvas draws the stage's box into a texture the size of that box in pixels.
    const int w = static_cast<int>(std::lround(device_->stage.width() * scale_));
    const int h = static_cast<int>(std::lround(device_->stage.height() * scale_));
    if (!frameTexture_ || w != frameW_ || h != frameH_) {
      if (frameTexture_) SDL_DestroyTexture(frameTexture_);
      frameTexture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      // The frame is opaque: copied, not blended (on a software GL, half the cost of showing it).
      if (frameTexture_) SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
      frameW_ = w;
      frameH_ = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (frameTexture_ && SDL_LockTexture(frameTexture_, nullptr, &pixels, &pitch) == 0) {
      cpuCanvas_->target(static_cast<std::uint32_t*>(pixels), w, h, pitch / 4);
      cpuCanvas_->beginFrame(scale_, 0, 0);
      paintFrame(*cpuCanvas_, now);
      // While the menus show, the game screen's pictures are made a little each frame, so
      // its first frame finds them ready.
      if (started_)
        runtime_->skin().prepare(*cpuCanvas_, device_->stage, "game", now, kPrepareMs);
      else
        prepareAhead(now);
      cpuCanvas_->endFrame();
      SDL_UnlockTexture(frameTexture_);
      SDL_Rect dst{static_cast<int>(offX_), static_cast<int>(offY_), w, h};
      SDL_RenderCopy(renderer_, frameTexture_, nullptr, &dst);
    }
  }
  SDL_RenderPresent(renderer_);
  ++frames_;
  logMemory(now);
  if (!soundOpened_) openSound();
  if (!soundsBegun_) startSoundMaking();
  return true;
}

void App::logMemory(double now) {
  if (!memoryLog_.due(now / 1000)) return;
  std::vector<std::pair<const char*, std::size_t>> counts{{"fonts", fonts_->openFonts()}};
  if (cpuCanvas_) {
    counts.insert(counts.end(), {{"runs", cpuCanvas_->cachedRuns()},
                                 {"run_bytes", cpuCanvas_->cachedRunBytes()},
                                 {"widths", cpuCanvas_->cachedWidths()},
                                 {"pictures", cpuCanvas_->cachedPictures()},
                                 {"picture_bytes", cpuCanvas_->cachedPictureBytes()},
                                 {"spare_bytes", cpuCanvas_->spareBytes()},
                                 {"kept_page_bytes", pages::keptBytes()},
                                 {"made", cpuCanvas_->picturesMade()},
                                 {"rendered", cpuCanvas_->rasterized()}});
  }
  memoryLog_.write(now / 1000, counts);
}

// On the opening card's frames after its first (which shows as soon as it can), the game
// screen's pictures and texts are made from a layout built for it (under a millisecond), so a
// player tapping straight through the menus finds them ready.
void App::prepareAhead(double now) {
  if (frames_ == 0) return;
  if (!ahead_) {
    ahead_ = std::make_unique<Stage>(device_->stage.width(), device_->stage.height());
    buildScreens(*ahead_);
    return;
  }
  runtime_->skin().prepare(*cpuCanvas_, *ahead_, "game", now, kPrepareMs);
}

void App::paintFrame(Canvas& canvas, double now) {
  Skin& skin = runtime_->skin();
  if (!started_) {
    skin.paintTitleCard(canvas, device_->stage.width(), device_->stage.height(),
                        now / options_.titleMs);
    if (device_->ads.bannerVisible()) skin.paintBannerStrip(canvas, device_->stage);
    return;
  }
  // A control a key has just tapped shows pressed for a moment, as under a finger.
  const Control* pressed = runtime_->input().pressed();
  if (keyFlash_ && now < keyFlashUntil_)
    pressed = keyFlash_;
  else
    keyFlash_ = nullptr;
  runtime_->paint(canvas, now, pressed);
  // The title card fades into the main menu; without a title card there is nothing to fade.
  const double fade = options_.titleMs > 0 ? 1 - (now - startedAt_) / kFadeMs : 0;
  if (fade > 0) {
    canvas.save();
    canvas.setAlpha(fade);
    skin.paintTitleCard(canvas, device_->stage.width(), device_->stage.height(), 1);
    canvas.restore();
  }
}

void App::endProcess(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

bool App::waitForFrame(std::uint64_t due) {
  SDL_Event e;
  for (std::uint64_t now = SDL_GetTicks64(); now < due; now = SDL_GetTicks64()) {
    // Each event is handled as it comes: a quit, a closed window or a signal to end (SDL turns
    // SIGTERM and SIGINT into a quit event) ends the program at once, and a press, a release or
    // a key is answered by a frame painted at once rather than at the frame's due time.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(due - now)) != 1) continue;
    handle(e);
    if (quit_ || device_->launcher.quitRequested()) return false;
    if (answerNow_) return true;
  }
  return true;
}

int App::run() {
  while (true) {
    const std::uint64_t start = SDL_GetTicks64();
    if (!frame()) break;
    // Without vsync (or where it is ignored) keep to about sixty frames a second, waiting on
    // the event queue rather than asleep.
    if (!waitForFrame(start + 16)) break;
  }
  device_->stores.settle();  // everything saved is on disk before the program ends
  return 0;
}

}  // namespace glintmoss
