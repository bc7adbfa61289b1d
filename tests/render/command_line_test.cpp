// The desktop program's command line: what each argument list asks for, and what the program
// does with the window and the data directory it is given.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/app.hpp"
#include "desktop/command_line.hpp"
#include "game/game_controller.hpp"

using glintmoss::App;
using glintmoss::AppOptions;
using glintmoss::CommandLine;
using glintmoss::Control;
using glintmoss::parseCommandLine;
using glintmoss::WindowMode;
using Action = CommandLine::Action;

// Runs parseCommandLine over a table of argument lists. The window and data directory are compared
// for Run rows alone, so the Default and empty strings in the Help, Version and Error rows claim
// nothing about those fields.
TEST(CommandLine, ReadsEachOptionAndStopsAtTheFirstMistake) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    WindowMode window;
    std::string dataDir;
    // Matched by find, so a row may give as little as "unknown option" and the rest of the message
    // can be reworded freely.
    std::string error;  // a part of the message
  };
  // Order matters in these rows. Of --fullscreen and --windowed the later one wins. --data-dir
  // takes the next argument whatever it looks like, so {"--data-dir", "--fullscreen"} gives a
  // directory named "--fullscreen" and leaves the window Default. --help and --version end the
  // reading, so a --bogus after them goes unreported, while one before --version is the Error.
  const Case cases[] = {
      {{}, Action::Run, WindowMode::Default, "", ""},
      {{"--fullscreen"}, Action::Run, WindowMode::Fullscreen, "", ""},
      {{"--windowed"}, Action::Run, WindowMode::Windowed, "", ""},
      {{"--fullscreen", "--windowed"}, Action::Run, WindowMode::Windowed, "", ""},
      {{"--windowed", "--fullscreen"}, Action::Run, WindowMode::Fullscreen, "", ""},
      {{"--data-dir", "/tmp/x y"}, Action::Run, WindowMode::Default, "/tmp/x y", ""},
      {{"--data-dir=rel/dir", "--fullscreen"}, Action::Run, WindowMode::Fullscreen, "rel/dir", ""},
      {{"--data-dir", "--fullscreen"}, Action::Run, WindowMode::Default, "--fullscreen", ""},
      {{"--help"}, Action::Help, WindowMode::Default, "", ""},
      {{"-h"}, Action::Help, WindowMode::Default, "", ""},
      {{"--fullscreen", "--help", "--bogus"}, Action::Help, WindowMode::Default, "", ""},
      {{"--version"}, Action::Version, WindowMode::Default, "", ""},
      {{"--bogus"}, Action::Error, WindowMode::Default, "", "unknown option '--bogus'"},
      {{"--version", "--bogus"}, Action::Version, WindowMode::Default, "", ""},
      {{"--bogus", "--version"}, Action::Error, WindowMode::Default, "", "'--bogus'"},
      {{"-x"}, Action::Error, WindowMode::Default, "", "unknown option '-x'"},
      {{"--full"}, Action::Error, WindowMode::Default, "", "unknown option"},
      {{"--data-dir"}, Action::Error, WindowMode::Default, "", "needs a directory"},
      {{"--data-dir="}, Action::Error, WindowMode::Default, "", "needs a directory"},
      {{"--data-dir", ""}, Action::Error, WindowMode::Default, "", "needs a directory"},
      {{"game.sav"}, Action::Error, WindowMode::Default, "", "unexpected argument 'game.sav'"},
      {{"-"}, Action::Error, WindowMode::Default, "", "unexpected argument"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets show where one argument ends and the next begins: a path with a space reads as
    // one, and an empty argument still shows as [].
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    if (c.action == Action::Run) {
      EXPECT_EQ(line.window, c.window) << shown;
      EXPECT_EQ(line.dataDir, c.dataDir) << shown;
    }
    if (c.action == Action::Error)
      EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
    else
      EXPECT_TRUE(line.error.empty()) << shown;
  }
}

TEST(CommandLine, SpeechAndReducedMotionAreSwitchesBesideTheOthers) {
  struct Case {
    std::vector<std::string> args;
    bool speak, reduce;
  };
  // The last row puts other options between the two switches, with "d" taken as the value of
  // --data-dir, to show that neither switch depends on its place.
  const Case cases[] = {
      {{}, false, false},
      {{"--speak"}, true, false},
      {{"--reduce-motion"}, false, true},
      {{"--reduce-motion", "--fullscreen", "--speak", "--data-dir", "d"}, true, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.speak, c.speak);
    EXPECT_EQ(line.reduceMotion, c.reduce);
  }
  // They take no value.
  EXPECT_EQ(parseCommandLine({"--speak=yes"}).action, Action::Error);
  // Since the switch takes no value, "on" is left as an argument of its own and refused, as
  // "game.sav" is in the table above.
  EXPECT_EQ(parseCommandLine({"--reduce-motion", "on"}).action, Action::Error);
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionTheProgram) {
  const std::string usage = glintmoss::usageText();
  // rfind with position 0 can match at the very start and nowhere else, so this is a test for a
  // prefix.
  EXPECT_EQ(usage.rfind("Usage: glintmoss", 0), 0u);
  for (const char* o : {"--help", "--version", "--fullscreen", "--windowed", "--data-dir DIR",
                        "--speak", "--reduce-motion"})
    EXPECT_NE(usage.find(o), std::string::npos) << o;
  const std::string version = glintmoss::versionText();
  EXPECT_EQ(version.rfind("glintmoss ", 0), 0u);
  EXPECT_NE(version.find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(version.back(), '\n');
}

namespace {

// The process id keeps test processes running at the same time apart; within one process the tag
// does, so each test needs a tag of its own.
std::string freshDir(const std::string& tag) {
  std::string d = ::testing::TempDir() + "/glintmoss-cli-" + tag + "-" + std::to_string(::getpid());
  ::mkdir(d.c_str(), 0700);
  return d;
}

// Starts the program without needing a screen or sound device: the dummy drivers are set without
// overwriting, so a driver already named in the environment stays in force. Returns null after a
// recorded failure, which is why callers assert the result before using it.
std::unique_ptr<App> startApp(AppOptions opts) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // opts is a copy, so the caller's options keep their values. With titleMs at 0 the tests below
  // expect the main menu after three frames.
  opts.titleMs = 0;
  opts.vsync = false;
  std::string error;
  int code = 0;
  auto app = App::create(opts, error, code);
  EXPECT_TRUE(app) << error;
  return app;
}

// Closes the way a window manager would: the quit event goes through SDL's queue, and the next
// frame must return false, where a running game's frames return true.
void closeWindow(App& app) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(app.frame());
}

}  // namespace

TEST(CommandLineProgram, TheDataDirectoryHoldsTheProfileInsteadOfTheUsualOne) {
  // The usual place is moved under the test's temporary directory too, so that a profile written
  // there by mistake is found below and does not land in the user's own data.
  const std::string usual = freshDir("usual");
  ::setenv("XDG_DATA_HOME", usual.c_str(), 1);
  // freshDir makes the first part; the three levels after it are left for the program to create.
  const std::string chosen = freshDir("chosen") + "/made/for/it";
  AppOptions opts;
  opts.dataDir = chosen;
  auto app = startApp(opts);
  ASSERT_TRUE(app);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->frame());
  EXPECT_EQ(app->stage().showing(), "mainMenu");
  closeWindow(*app);
  EXPECT_TRUE(std::ifstream(chosen + "/Lanternfold.json").good());
  EXPECT_FALSE(std::ifstream(usual + "/glintmoss/Lanternfold.json").good());
}

// --speak where no speech service answers and --reduce-motion: the game starts and plays on,
// silent, its skin drawing the motion reduced.
TEST(CommandLineProgram, SpeechThatCannotStartLeavesTheGamePlaying) {
  const std::string data = freshDir("speak");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + data + "/no-speech.sock").c_str(), 1);
  AppOptions opts;
  opts.speak = true;
  opts.reduceMotion = true;
  auto app = startApp(opts);
  ASSERT_TRUE(app);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->frame());
  const std::string said = ::testing::internal::GetCapturedStderr();
  ::unsetenv("SPEECHD_ADDRESS");
  // Capturing began after the app was created, so the message has to come from one of the three
  // frames.
  EXPECT_NE(said.find("Speech is not available: "), std::string::npos) << said;
  EXPECT_FALSE(app->speaking());
  EXPECT_TRUE(app->reducesMotion());
  EXPECT_EQ(app->stage().showing(), "mainMenu");
  // The game goes on: a new arcade game starts from the menus, and is told without a voice.
  auto tapCaption = [&](const std::string& caption) {
    Control* found = nullptr;
    app->stage().showingScreen()->forEach([&](Control& c) {
      const Control* t = c.child("textBox");
      // The caption sits in a child named "textBox", but the control around it takes the tap. The
      // first match in the order of the walk is kept.
      if (!found && c.takesTaps && c.visibleOnStage() && t && t->text == caption) found = &c;
    });
    // A missing caption leaves this lambda, not the test, so the checks after it still run.
    ASSERT_NE(found, nullptr) << caption;
    app->stage().tapAt(found->stageX() + found->width / 2, found->stageY() + found->height / 2);
    // This frame runs before the next caption is looked for, so each search sees the screen the
    // last tap led to.
    ASSERT_TRUE(app->frame());
  };
  tapCaption("PLAY");
  tapCaption("ARCADE");
  tapCaption("NEW GAME");
  EXPECT_EQ(app->stage().showing(), "game");
  // Announcements are still gathered with no voice to speak them.
  EXPECT_FALSE(app->game()->announcer().take().empty());
  closeWindow(*app);
}

TEST(CommandLineProgram, FullScreenIsAskedOfTheWindowAndTheGameIsTheSame) {
  const std::string data = freshDir("full");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  struct Case {
    WindowMode mode;
    bool full;
  };
  // Default must come out the same as Windowed.
  for (const Case& c : {Case{WindowMode::Fullscreen, true}, Case{WindowMode::Windowed, false},
                        Case{WindowMode::Default, false}}) {
    // Each mode gets an app of its own, destroyed at the end of the pass before the next is
    // created.
    AppOptions opts;
    opts.window = c.mode;
    auto app = startApp(opts);
    ASSERT_TRUE(app);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->frame());
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so comparing with 0
    // counts either kind of full screen.
    const bool full = (SDL_GetWindowFlags(app->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    EXPECT_EQ(full, c.full);
    // The window is all it changes: the same stage, the same first screen.
    EXPECT_DOUBLE_EQ(app->stage().width(), 480);
    EXPECT_EQ(app->stage().showing(), "mainMenu");
    closeWindow(*app);
  }
}
