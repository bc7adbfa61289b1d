#pragma once
// The desktop program: a window showing the portrait stage at the window's shape, the game run by
// the shared runtime on the desktop's devices (SDL audio, the profile file, xdg-open), the frame
// loop that moves the game's clock with SDL's and paints, and SDL's events turned into the
// runtime's pointer and keys.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/audio_mixer.hpp"
#include "desktop/command_line.hpp"
#include "desktop/memory_log.hpp"
#include "desktop/sdl_canvas.hpp"
#include "desktop/soft_canvas.hpp"
#include "desktop/sound_maker.hpp"
#include "desktop/speech.hpp"
#include "platform/seeded_random.hpp"
#include "posix/launcher.hpp"
#include "runtime/device_assembly.hpp"
#include "runtime/game_clock.hpp"
#include "runtime/runtime.hpp"

namespace glintmoss {

class GameController;

// The profile file in the player's data directory (or the one given with --data-dir).
class DesktopStores : public StoreProvider {
 public:
  KeyValueStore& open(const std::string& name) override;
  void setDirectory(std::string dir) { dir_ = std::move(dir); }
  // Waits for the writes the stores do on threads of their own.
  void settle();

 private:
  std::string dir_;  // empty: the usual one
  std::map<std::string, std::unique_ptr<KeyValueStore>> open_;
};

// The desktop's device: the parts every front end has, with the SDL audio mixer, the profile
// file, the launcher that opens addresses with xdg-open, and a random source seeded by the
// operating system.
class DesktopDevice : public DeviceAssembly {
 public:
  DesktopDevice(const std::string& dataDir, std::uint64_t advertSeed, std::uint64_t randomSeed);
  ~DesktopDevice() override;
  Device bundle() override;

  MixerSound sound;
  DesktopStores stores;
  DesktopLauncher launcher;
  SeededRandom random;
};

// The order the game's sounds are made in: those asked for already (in the order asked), then
// the menus' buttons, the music, the game screen's, and the rest as they are listed.
std::vector<std::string> soundMakingOrder(const std::vector<std::string>& askedFor);

struct AppOptions {
  bool vsync = true;
  bool audio = true;
  double titleMs = 1000;  // the opening title card
  WindowMode window = WindowMode::Default;
  std::string dataDir;                     // empty: the usual data directory
  std::string fontDir = kPackagedFontDir;  // looked in before fontconfig; empty: never
  bool speak = false;         // the announcements spoken through speech-dispatcher
  bool reduceMotion = false;  // the skin draws the decorative motion reduced
  // The advert service's own random source; 0 draws a seed from the device (tests fix it).
  std::uint64_t advertSeed = 0;
};

class App {
 public:
  // Exit codes of the program.
  static constexpr int kExitVideo = 1;
  static constexpr int kExitFont = 3;

  // Opens the window and the devices; nullptr with a message and an exit code on failure.
  static std::unique_ptr<App> create(const AppOptions& options, std::string& error, int& code);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs until the window closes or the game ends the application.
  int run();
  // Ends the program once run() has returned (everything is saved by then): the operating
  // system takes back the window, the audio device and the memory at once, where tearing them
  // down one by one waits for the audio thread.
  [[noreturn]] static void endProcess(int code);
  // One frame: events, time, painting, presenting. False once the program should end.
  bool frame();

  bool started() const { return started_; }
  bool bannerShown() const { return device_ && device_->ads.bannerVisible(); }
  std::uint64_t framesPresented() const { return frames_; }
  GameController* game() { return runtime_ ? &runtime_->game() : nullptr; }
  HouseAdService& ads() { return device_->ads; }
  Stage& stage() { return device_->stage; }
  SDL_Window* window() { return window_; }
  bool drawsOnTheCpu() const { return cpuCanvas_ != nullptr; }
  // Whether the skin draws the decorative motion reduced, and whether speech has started.
  bool reducesMotion() const { return runtime_ && runtime_->skin().reducedMotion(); }
  bool speaking() const { return speech_ != nullptr; }
  // The CPU canvas's kept pictures and text runs rendered so far (0 on the other canvas).
  std::size_t picturesKept() const { return cpuCanvas_ ? cpuCanvas_->cachedPictures() : 0; }
  std::uint64_t textRunsRendered() const { return cpuCanvas_ ? cpuCanvas_->rasterized() : 0; }
  MixerSound& mixer() { return device_->sound; }
  // Whether every sound has been made and handed to the mixer.
  bool soundsReady() const { return soundsBegun_ && !sounds_; }

 private:
  App() = default;
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& k);
  bool toStage(int wx, int wy, double& sx, double& sy) const;
  void layout();
  void startSoundMaking();
  void openSound();

 public:
  // F11: the window covers its display, and the next F11 puts it back where and as large as
  // it was. Under a window manager (one that frames the window) it asks for the manager's
  // full-screen state; with none (a bare X server), where nothing would resize the window,
  // it makes the window borderless and display-sized by hand.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

 private:
  void startGame();
  void takeSounds();
  void deactivate();
  void flashKeyTap(const InputAction& a);
  void paintFrame(Canvas& canvas, double now);
  // Waits for the SDL tick `due`, handling the events that come meanwhile, or less when one of
  // them is input the next frame answers; false once one of them ends the program.
  bool waitForFrame(std::uint64_t due);
  void startSpeech();
  void speak();

  AppOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<SdlCanvas> canvas_;
  // Where the renderer is SDL's software one, frames are drawn by the CPU canvas into a
  // streaming texture instead (SDL's own triangle filling is far too slow for a frame).
  std::unique_ptr<SoftCanvas> cpuCanvas_;
  SDL_Texture* frameTexture_ = nullptr;
  // During the opening card the game's screens are not built yet: a layout of their own, from
  // which the game screen's pictures and texts are made ahead on the CPU canvas.
  std::unique_ptr<Stage> ahead_;
  void prepareAhead(double now);
  int frameW_ = 0, frameH_ = 0;

  std::unique_ptr<DesktopDevice> device_;
  std::unique_ptr<Runtime> runtime_;  // the game on the device, its input rules and its skin
  GameClock clock_;

  std::unique_ptr<Speech> speech_;  // --speak, once it has started
  std::unique_ptr<SoundMaker> sounds_;          // the sounds still being made
  bool soundsBegun_ = false;                    // the making starts after the first frame
  bool soundOpened_ = false;                    // the device is opened after the first frame
  std::vector<std::string> askedBeforeMaking_;  // sounds played before the making began

  std::uint64_t t0_ = 0;  // SDL ticks at start
  double scale_ = 1, offX_ = 0, offY_ = 0;
  bool ownsTtf_ = false;
  bool started_ = false;
  double startedAt_ = 0;
  bool quit_ = false;
  bool answerNow_ = false;  // an event came that the next frame answers: painted without waiting
  bool fullscreen_ = false;
  bool managedFullscreen_ = false;  // full screen by the window manager's state
  SDL_Rect windowed_{0, 0, 0, 0};   // the window's place before F11
  std::uint64_t frames_ = 0;
  MemoryLog memoryLog_;  // GLINTMOSS_MEMORY_LOG
  void logMemory(double now);  // a line when one is due
  const Control* keyFlash_ = nullptr;
  double keyFlashUntil_ = 0;
};

}  // namespace glintmoss
