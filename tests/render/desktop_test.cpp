// The desktop front end: the audio mixer, the address opener, and the program itself started
// under SDL's dummy drivers and played with synthetic events. (The input rules it plays by are
// the runtime's: tests/runtime_test.cpp.)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "assets/apps.hpp"
#include "assets/sound_recipes.hpp"
#include "desktop/app.hpp"
#include "desktop/audio_mixer.hpp"
#include "desktop/sound_maker.hpp"
#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"
#include "posix/launcher.hpp"
#include "game/game_inside.hpp"
#include "../record_probe.hpp"
#include <nlohmann/json.hpp>

using namespace glintmoss;

// ---- sound ---------------------------------------------------------------------------------

// The mixer keeps sounds as 16-bit samples: what it plays is within one step of the recipe.
constexpr float kSampleStep = 1.5f / 32767.0f;

// With no device and no manual mix, positions follow the scheduler. Two instances of one sound
// keep separate positions: after 30 ms the one started at 0 is at 30 and the one started at 40 is
// at 70.
TEST(Mixer, OverlappingInstancesSumAndReportTheirPositions) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);  // a thousand frames a second: one frame a millisecond
  mixer.add("A", std::vector<float>(100, 0.1f));
  mixer.add("B", std::vector<float>(50, 0.2f));
  EXPECT_DOUBLE_EQ(mixer.length("A"), 100);
  EXPECT_EQ(mixer.play("nothing", 0), nullptr);
  // No device opened: silent on the virtual clock.
  auto a = mixer.play("A", 0);
  auto b = mixer.play("A", 40);
  int ends = 0;
  a->onEnd([&] { ++ends; });
  b->onEnd([&] { ++ends; });
  sched.advance(30);
  EXPECT_DOUBLE_EQ(a->position(), 30);
  EXPECT_DOUBLE_EQ(b->position(), 70);
  // A stopped channel keeps the position it had, 30, however far the clock goes on. The other has
  // 30 ms left and ends within the next 100.
  a->stop();
  sched.advance(100);
  EXPECT_DOUBLE_EQ(a->position(), 30);
  EXPECT_FALSE(a->playing());
  EXPECT_FALSE(b->playing());
  EXPECT_EQ(ends, 1);  // b ended; a was stopped, which sends no end
}

// Follows an end event across the threads. mix() can only mark the voice as ended; pump() on the
// game thread hands the event to the scheduler; runDue() calls the handler. Calling the handler
// any earlier would run game code on the audio thread.
TEST(Mixer, TheCallbackMixEndsVoicesAndTheGameThreadHearsOfIt) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.add("A", std::vector<float>(100, 0.1f));
  mixer.add("B", std::vector<float>(30, 0.2f));
  mixer.useManualMix();  // the test plays the audio callback's part
  auto a = mixer.play("A", 0);
  auto b = mixer.play("B", 0);
  int ends = 0;
  b->onEnd([&] { ++ends; });
  // The output is interleaved stereo, so 20 frames take 40 floats.
  std::vector<float> out(2 * 20);
  mixer.mix(out.data(), 20);
  EXPECT_GT(b->position(), 0);
  // The number of blocks is capped so that a voice which never ended would fail the check below
  // instead of hanging the test.
  for (int i = 0; i < 100 && b->playing(); ++i) mixer.mix(out.data(), 20);
  EXPECT_FALSE(b->playing());
  EXPECT_EQ(ends, 0);  // not from the audio thread
  mixer.pump();
  EXPECT_EQ(ends, 0);  // through the scheduler, in turn
  sched.runDue();
  EXPECT_EQ(ends, 1);
  mixer.pump();
  sched.runDue();
  EXPECT_EQ(ends, 1);  // once
  (void)a;
}

// Twelve full-scale voices would sum to 12 if simply added. The mix has to hold them within -1 to
// 1, and still come out loud: over 0.9 by the last frame, so turning everything far down would not
// pass.
TEST(Mixer, ManyVoicesStayWithinRange) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.add("Loud", std::vector<float>(200, 1.0f));
  mixer.useManualMix();
  for (int i = 0; i < 12; ++i) mixer.play("Loud", 0);
  std::vector<float> out(2 * 50);
  mixer.mix(out.data(), 50);
  for (float v : out) {
    EXPECT_LE(v, 1.0f);
    EXPECT_GE(v, -1.0f);
  }
  // Past the few milliseconds in which a sound that starts at full scale eases in.
  EXPECT_GT(out.back(), 0.9f);
}

// The left channel of `frames` frames of the mix, after the game thread's turn before each
// block of `block` frames (its end events, and what they start).
std::vector<float> mixInBlocks(MixerSound& mixer, Scheduler& sched, int frames, int block) {
  std::vector<float> left, out(2 * static_cast<std::size_t>(block));
  while (static_cast<int>(left.size()) < frames) {
    mixer.pump();
    sched.runDue();
    mixer.mix(out.data(), block);
    // Left samples sit at the even places of the interleaved buffer.
    for (int i = 0; i < block; ++i) left.push_back(out[2 * static_cast<std::size_t>(i)]);
  }
  left.resize(static_cast<std::size_t>(frames));
  return left;
}

TEST(Mixer, AWatchedLoopRestartedAtItsEndJoinsWithoutAGap) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  std::vector<float> loop(100);
  for (std::size_t i = 0; i < loop.size(); ++i)
    loop[i] = 0.3f * std::sin(0.7f * static_cast<float>(i));
  mixer.add("Loop", loop);
  mixer.useManualMix();
  // As the game plays its music: at the end, stop the instance and start it again from 0.
  std::shared_ptr<SoundChannel> channel;
  int restarts = 0;
  std::function<void()> start = [&] {
    channel = mixer.play("Loop", 0);
    channel->onEnd([&] {
      channel->onEnd({});
      channel->stop();
      ++restarts;
      start();
    });
  };
  start();
  const auto heard = mixInBlocks(mixer, sched, 350, 32);
  EXPECT_EQ(restarts, 3);
  for (std::size_t i = 0; i < heard.size(); ++i)
    ASSERT_NEAR(heard[i], 0.9f * loop[i % loop.size()], kSampleStep) << "frame " << i;
  EXPECT_EQ(mixer.voices(), 1u);
  // The restarted instance is where the stream is.
  EXPECT_NEAR(channel->position(), 350 % 100 + 2 * 32 - 350 % 32, 32);
  EXPECT_TRUE(channel->playing());
  // A stop ends it, easing out.
  channel->onEnd({});
  channel->stop();
  const auto after = mixInBlocks(mixer, sched, 20, 10);
  EXPECT_EQ(mixer.voices(), 0u);
  EXPECT_EQ(after.back(), 0.0f);
}

// Having an end handler changes how a sound finishes. A watched voice is kept for a while after
// its end in case it is restarted, and fades if it is not; an unwatched one is cut off exactly at
// its last sample.
TEST(Mixer, AWatchedSoundThatIsNotRestartedFadesAwayAfterItsEnd) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.add("Once", std::vector<float>(50, 0.2f));
  mixer.useManualMix();
  auto once = mixer.play("Once", 0);
  int ends = 0;
  once->onEnd([&] { ++ends; });
  const auto heard = mixInBlocks(mixer, sched, 400, 25);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(once->playing());
  // The position stays at the sound's length, 50, although the voice lingered past it in the mix.
  EXPECT_DOUBLE_EQ(once->position(), 50);
  EXPECT_EQ(mixer.voices(), 0u);
  EXPECT_EQ(heard.back(), 0.0f);
  // Another sound, unwatched, simply ends at its end.
  mixer.add("Plain", std::vector<float>(30, 0.2f));
  auto plain = mixer.play("Plain", 0);
  const auto plainHeard = mixInBlocks(mixer, sched, 40, 40);
  // Frame 29 is the last of 30 and still at full level, and frame 30 is silent: a natural end gets
  // no ease-out.
  EXPECT_NEAR(plainHeard[29], 0.9f * 0.2f, kSampleStep);
  EXPECT_EQ(plainHeard[30], 0.0f);
  EXPECT_FALSE(plain->playing());
}

// An ease avoids a click wherever the signal would jump: at a start whose first sample is not
// silent, and at a stop. A sound that begins at zero is left alone, since easing it would blunt
// its attack.
TEST(Mixer, StartsMidSoundAndStopsEaseInAndOutWhileAnAttackFromSilenceIsKept) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);  // the ease is 5 frames
  mixer.add("Hum", std::vector<float>(200, 0.5f));
  std::vector<float> hit(60, 0.0f);
  hit[1] = 0.6f;  // a click: from silence straight to its peak
  mixer.add("Hit", hit);
  mixer.useManualMix();
  struct Case {
    const char* what;
    double fromMs;
  };
  for (const Case& c : {Case{"resumed", 40}, Case{"from a sounding first sample", 0}}) {
    auto hum = mixer.play("Hum", c.fromMs);
    auto heard = mixInBlocks(mixer, sched, 20, 20);
    // The settled level is 0.5 times the mix's 0.9, which is 0.45. The first frame must be well
    // under that, and the following ones rise towards it.
    EXPECT_LT(heard[0], 0.2f) << c.what;
    for (std::size_t i = 1; i < 6; ++i) EXPECT_GT(heard[i], heard[i - 1]) << c.what << i;
    EXPECT_NEAR(heard[10], 0.45f, kSampleStep) << c.what;
    hum->stop();
    heard = mixInBlocks(mixer, sched, 20, 20);
    // The first frame after the stop is still above 0.3, coming down from 0.45, and by frame 10
    // the voice has gone.
    EXPECT_GT(heard[0], 0.3f) << c.what;  // no cut
    EXPECT_LT(heard[3], heard[0]) << c.what;
    EXPECT_EQ(heard[10], 0.0f) << c.what;
    EXPECT_EQ(mixer.voices(), 0u) << c.what;
    EXPECT_FALSE(hum->playing());
    // The frames spent easing out do not count: 20 frames were played before the stop, so the
    // positions are 60 and 20.
    EXPECT_NEAR(hum->position(), c.fromMs + 20, 1) << c.what;  // where it was stopped
  }
  mixer.play("Hit", 0);
  const auto heard = mixInBlocks(mixer, sched, 10, 10);
  // The peak at frame 1 comes through whole, 0.6 times 0.9. A five-frame ease would have cut it
  // down.
  EXPECT_NEAR(heard[1], 0.6f * 0.9f, kSampleStep);
}

// A name given to expect() may be played before its samples exist. play() then returns a waiting
// channel and reports the name as wanted, while a name neither added nor expected gives null and
// is not reported.
TEST(Mixer, ASoundPlayedBeforeItIsMadeStartsWhenItComesFromWhereItWasAskedFor) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.useManualMix();
  mixer.expect({"Late", "Dropped"});
  std::vector<std::string> wanted;
  // Set before the first play(), so that the requests below are seen.
  mixer.onWanted([&](const std::string& n) { wanted.push_back(n); });
  EXPECT_EQ(mixer.play("nothing", 0), nullptr);
  auto late = mixer.play("Late", 20);
  auto dropped = mixer.play("Dropped", 0);
  ASSERT_TRUE(late);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(wanted, (std::vector<std::string>{"Late", "Dropped"}));
  int ends = 0;
  late->onEnd([&] { ++ends; });
  dropped->onEnd([&] { ++ends; });
  std::vector<float> out(2 * 10);
  mixer.mix(out.data(), 10);
  EXPECT_TRUE(late->playing());
  EXPECT_DOUBLE_EQ(late->position(), 20);  // waiting where it is to start
  EXPECT_EQ(out[0], 0.0f);
  // A stop while waiting withdraws the request: when the samples arrive, no voice is started for
  // this channel.
  dropped->stop();
  EXPECT_FALSE(dropped->playing());
  mixer.add("Late", std::vector<float>(50, 0.5f));
  mixer.add("Dropped", std::vector<float>(50, 0.5f));
  EXPECT_EQ(mixer.waiting(), 0u);
  EXPECT_EQ(mixer.voices(), 1u) << "only the instance still wanted plays";
  mixer.mix(out.data(), 10);
  EXPECT_NEAR(out[0], 0.45f, 0.01f);  // half scale, under the mix's 0.9
  // It began at 20 and one block of 10 frames has been mixed since the samples came. The earlier
  // block, mixed while it waited, did not count.
  EXPECT_DOUBLE_EQ(late->position(), 30);
  for (int i = 0; i < 10 && late->playing(); ++i) mixer.mix(out.data(), 10);
  EXPECT_FALSE(late->playing());
  mixer.pump();
  sched.runDue();
  EXPECT_EQ(ends, 1) << "the waiting instance played to its end once; the stopped one never";
}

// The silent counterpart of the wait above. The clock for a channel begins when its samples come:
// had the 500 ms before that counted, the 100 ms sound would have been over at once. After them,
// 60 ms leaves it at 60 and a further 50 passes its end.
TEST(Mixer, SilentlyASoundThatComesLatePlaysItsWholeLengthOnTheVirtualClock) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.expect({"Late"});
  auto late = mixer.play("Late", 0);
  ASSERT_TRUE(late);
  int ends = 0;
  late->onEnd([&] { ++ends; });
  sched.advance(500);
  EXPECT_TRUE(late->playing());
  EXPECT_DOUBLE_EQ(late->position(), 0);
  mixer.add("Late", std::vector<float>(100, 0.1f));
  sched.advance(60);
  EXPECT_DOUBLE_EQ(late->position(), 60);
  sched.advance(50);
  EXPECT_FALSE(late->playing());
  EXPECT_EQ(ends, 1);
}

TEST(Mixer, SoundsAreKeptAsSixteenBitSamples) {
  Scheduler sched;
  MixerSound mixer(sched, 1000);
  mixer.add("A", std::vector<float>(1000, 0.25f));
  // Two bytes for each of 1000 samples.
  EXPECT_EQ(mixer.sampleBytes(), 2000u);
  EXPECT_DOUBLE_EQ(mixer.length("A"), 1000);
  const auto pcm = toPcm16(std::vector<float>{0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f});
  // Values beyond full scale are clamped, so 2.0 gives 32767 where a bare conversion would
  // overflow. The range is symmetric, with -32767 as its lowest value, and 0.5 rounds up from
  // 16383.5 to 16384.
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

// A gate the test opens: a recipe blocks on it.
struct Gate {
  // Guards both open and entered, which the test thread and the maker's thread share.
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  std::vector<std::string> entered;
  // Notes the name before blocking, so waitFor() can tell that a recipe has begun while it is
  // still held. Once released the gate stays open, and later recipes pass straight through.
  void pass(const std::string& name) {
    std::unique_lock<std::mutex> lock(m);
    entered.push_back(name);
    // One condition variable serves both kinds of waiter, so notify_all is needed: waking just one
    // might wake the wrong one.
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  // Returns once n recipes have begun, whether or not they have finished.
  void waitFor(std::size_t n) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return entered.size() >= n; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(m);
    open = true;
    cv.notify_all();
  }
};

// Names asked for come first, in the order asked. Repeats and unknown names are dropped, and the
// usual order follows: Tick, NoSuchSound, MenuMusic, Tick yields Tick, MenuMusic, then Btn.
TEST(SoundMaker, SoundsPlayedBeforeTheMakingBeginsAreMadeFirst) {
  const auto& names = glintmoss::soundNames();
  struct Case {
    std::vector<std::string> asked;
    std::vector<std::string> first;
  };
  const std::vector<Case> cases = {
      {{}, {"Btn", "Click01"}},  // the menus' buttons first, then the music
      {{"MenuMusic"}, {"MenuMusic", "Btn"}},
      {{"Tick", "NoSuchSound", "MenuMusic", "Tick"}, {"Tick", "MenuMusic", "Btn"}},
  };
  for (const Case& c : cases) {
    const auto order = soundMakingOrder(c.asked);
    ASSERT_EQ(order.size(), names.size()) << "every sound, each once";
    // Together with the equal sizes, this proves that moving sounds to the front neither loses nor
    // repeats one.
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), names.begin(), names.end()));
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(order[i], c.first[i]) << i;
  }
  // With nothing asked for, ten sounds are made ahead of the menu music.
  EXPECT_EQ(soundMakingOrder({})[10], "MenuMusic");
}

TEST(SoundMaker, MakesInOrderAndASoundAskedForGoesNext) {
  // Shared with the recipe, which runs on the maker's thread and keeps its own hold on the gate.
  auto gate = std::make_shared<Gate>();
  SoundMaker maker({"A", "B", "C", "D"}, [gate](const std::string& n) {
    gate->pass(n);
    return toPcm16(std::vector<float>(4, 0.5f));
  });
  gate->waitFor(1);  // A is being made
  // Both requests are made while A is held at the gate, so the result does not depend on thread
  // timing: D moves ahead of B and C, and A is neither moved nor made twice.
  maker.prefer("D");
  maker.prefer("A");  // already in hand: no change
  gate->release();
  maker.waitForAll();
  std::vector<std::string> names;
  for (const auto& m : maker.take()) {
    names.push_back(m.name);
    EXPECT_EQ(m.samples, (std::vector<std::int16_t>(4, 16384)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "D", "B", "C"}));
  EXPECT_TRUE(maker.finished());
}

TEST(SoundMaker, ACancelMakesNothingAfterTheSoundInHand) {
  auto gate = std::make_shared<Gate>();
  auto maker = std::make_unique<SoundMaker>(std::vector<std::string>{"Long", "Next", "Last"},
                                            [gate](const std::string& n) {
                                              gate->pass(n);
                                              return std::vector<std::int16_t>(4, 16384);
                                            });
  gate->waitFor(1);
  maker->cancel();  // returns while the recipe in hand is blocked
  gate->release();
  maker->waitForAll();
  EXPECT_TRUE(maker->take().empty()) << "the sound in hand is thrown away";
  maker.reset();
  std::lock_guard<std::mutex> lock(gate->m);
  EXPECT_EQ(gate->entered, (std::vector<std::string>{"Long"}));
}

// Ending the process can't be tried inside the test runner, so a forked child does it and the
// parent reads its exit status.
TEST(SoundMaker, TheProgramEndsWithoutWaitingForTheSoundInHand) {
  const pid_t child = ::fork();
  if (child == 0) {
    // A recipe that never finishes: were the end to wait for it, the child would never end.
    auto gate = std::make_shared<Gate>();
    SoundMaker maker({"Endless"}, [gate](const std::string& n) {
      gate->pass(n);
      return std::vector<std::int16_t>{};
    });
    // Makes certain that the recipe is running, and stuck, when the process is told to end.
    gate->waitFor(1);
    // Must not return: if it did, the child would carry on into the parent's checks below.
    App::endProcess(7);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells a proper exit from death by a signal; only then does the exit code mean anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

// ---- opening addresses ---------------------------------------------------------------------

TEST(Launcher, OnlyWebAddressesAreOpenedAndAsOneArgument) {
  struct Case {
    const char* address;
    bool ok;
  };
  // An accepted address has one of three schemes with something after it. A bare scheme, an
  // option, another scheme, a space or a line break is each enough for a refusal.
  const Case cases[] = {{"https://example.org/app?id=1&x=2", true},
                        {"http://example.org", true},
                        {"market://details?id=org.example", true},
                        {"--help", false},
                        {"file:///etc/passwd", false},
                        {"https://a b", false},
                        {"https://", false},
                        {"", false},
                        {"https://ok\n--now", false}};
  for (const Case& k : cases) EXPECT_EQ(openableAddress(k.address), k.ok) << k.address;

  // A stand-in opener records its arguments: the address arrives whole, no shell runs.
  std::string dir = ::testing::TempDir() + "/opener-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0700);
  std::string script = dir + "/fake-open", log = dir + "/args";
  // The script writes each argument in brackets on its own line, so a split address would show as
  // several lines. The stream is a temporary that closes at the end of the statement, before the
  // script is run; a file still open for writing can't be executed.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << log
                        << "'\n";
  ::chmod(script.c_str(), 0700);
  // Holds a command substitution, a semicolon, an ampersand and quotes, which a shell would act on
  // or strip.
  const std::string tricky = "https://example.org/?q=$(touch%20x);a=1&b='2'";
  // Both strings are on the launcher's list, so "-x" can be refused only for its form. An address
  // has to pass both checks.
  DesktopLauncher launcher(script, {tricky, "-x"});
  launcher.openAddress(tricky);
  launcher.openAddress("-x");  // refused
  // The opener is a separate process, so its output is polled for at most two seconds. The peek
  // skips the moment when the file exists but is still empty.
  for (int i = 0; i < 200; ++i) {
    std::ifstream f(log);
    if (f && f.peek() != EOF) break;
    ::usleep(10000);
  }
  ::usleep(50000);
  std::ifstream f(log);
  std::stringstream got;
  got << f.rdbuf();
  EXPECT_EQ(got.str(), "[" + tricky + "]\n");
  EXPECT_EQ(launcher.opened(), std::vector<std::string>{tricky});
  // Collects the finished opener so that it does not remain as a zombie process.
  launcher.reap();
}

// A spawn function stands in for starting a process: it keeps the argument vector and returns 0,
// so nothing is run.
TEST(Launcher, OnlyTheGamesOwnAddressesAreOpenedFromAnArgumentVectorWithNoShell) {
  std::vector<std::vector<std::string>> spawned;
  DesktopLauncher launcher("xdg-open", {}, [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return pid_t{0};
  });
  for (std::size_t i = 0; i < houseApps().size(); ++i) launcher.openAddress(appAddress(i));
  launcher.openAddress(socialPageAddress());
  ASSERT_EQ(spawned.size(), houseApps().size() + 1);
  for (std::size_t i = 0; i < houseApps().size(); ++i)
    EXPECT_EQ(spawned[i], (std::vector<std::string>{"xdg-open", appAddress(i)}));
  EXPECT_EQ(spawned.back(), (std::vector<std::string>{"xdg-open", socialPageAddress()}));
  spawned.clear();
  // Near misses that a loose comparison would let by: a well-formed address that is not the
  // game's, one of its own with a letter added, and one of its own behind an option. Only a match
  // of the whole string will do.
  for (const std::string& a : {std::string("https://example.org/"), appAddress(3) + "x",
                               std::string("sh -c 'id'"), "--help " + appAddress(3)})
    launcher.openAddress(a);
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(launcher.opened().size(), houseApps().size() + 1);
}

// ---- the program ------------------------------------------------------------------------------

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    data = ::testing::TempDir() + "/glintmoss-app-" + std::to_string(::getpid());
    ::mkdir(data.c_str(), 0700);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    start();
  }
  void start() {
    AppOptions opts;
    opts.titleMs = 0;
    opts.vsync = false;
    std::string error;
    int code = 0;
    app = App::create(opts, error, code);
    ASSERT_TRUE(app) << error;
  }
  // The program started again on a profile folder as `prepare` leaves it (the tests of one
  // process share the folder).
  void restart(const std::function<void(const std::string& folder)>& prepare) {
    app.reset();
    const std::string folder = data + "/glintmoss";
    std::filesystem::remove_all(folder);
    prepare(folder);
    start();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame());
  }
  // The full-screen advert up, once one has loaded in the wall clock's time (a failed load is
  // asked for again).
  void showInterstitial() {
    for (int i = 0; i < 1500 && !app->ads().interstitialReady(); ++i) {
      frames(1);
      SDL_Delay(10);
    }
    ASSERT_TRUE(app->ads().interstitialReady());
    inside(*app->game()).adverts.tallyGames(true);
    // The card comes a beat after it is asked for.
    for (int i = 0; i < 400 && !app->ads().interstitialShowing(); ++i) {
      frames(1);
      SDL_Delay(10);
    }
    ASSERT_TRUE(app->ads().interstitialShowing());
  }
  // A click at a stage point, in window coordinates.
  void click(double sx, double sy) {
    SDL_Window* w = app->window();
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    const double sw = app->stage().width(), sh = app->stage().height();
    double scale = std::min(ww / sw, wh / sh);
    int x = static_cast<int>((ww - sw * scale) / 2 + sx * scale);
    int y = static_cast<int>((wh - sh * scale) / 2 + sy * scale);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.windowID = SDL_GetWindowID(app->window());
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
  std::string data;
  std::unique_ptr<App> app;
};

TEST_F(Program, StartsOnTheMainMenuAndIsPlayedByMouseAndKeyboard) {
  frames(3);
  ASSERT_TRUE(app->started());
  EXPECT_EQ(app->stage().showing(), "mainMenu");
  EXPECT_GE(app->framesPresented(), 3u);
  // PLAY by the mouse, ARCADE by a digit key, NEW GAME by Tab and Enter.
  click(240, 250);
  frames(2);
  EXPECT_EQ(app->stage().showing(), "gameMode");
  key(SDLK_1);
  frames(2);
  EXPECT_EQ(app->stage().showing(), "playMenu");
  // Tab and Return get a frame each, so the focus is in place before it is tapped.
  key(SDLK_TAB);
  frames(1);
  key(SDLK_RETURN);
  frames(2);
  EXPECT_EQ(app->stage().showing(), "game");
}

TEST_F(Program, ClosingTheWindowPausesAndSavesFirst) {
  frames(2);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(app->frame());
  EXPECT_TRUE(inside(*app->game()).shell.paused());
  std::ifstream saved(data + "/glintmoss/Lanternfold.json");
  EXPECT_TRUE(saved.good());
}

// SIGTERM (a session ending, `kill`) is a closed window: the game in play is paused and the
// profile saved before the program leaves, and the loop leaves without another frame.
TEST_F(Program, SigtermSavesTheGameInPlayAndEndsTheRun) {
  frames(2);
  click(240, 250);
  frames(2);
  key(SDLK_1);
  frames(2);
  key(SDLK_TAB);
  frames(1);
  key(SDLK_RETURN);
  frames(2);
  ASSERT_EQ(app->stage().showing(), "game");
  for (int i = 0; i < 100; ++i) {  // the round is dealt after its intro
    frames(1);
    SDL_Delay(10);
  }
  const std::string saved = data + "/glintmoss/Lanternfold.json";
  // Whatever an earlier moment saved is put aside, so what is there after is the signal's own.
  std::remove(saved.c_str());
  const std::uint64_t presented = app->framesPresented();
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(app->run(), 0);
  EXPECT_LE(app->framesPresented(), presented + 1) << "frames went on after the signal";
  EXPECT_TRUE(inside(*app->game()).shell.paused());
  std::ifstream in(saved);
  const auto profile = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(profile.is_object()) << "no whole profile saved";
  EXPECT_TRUE(profile.contains("continueData"));
  EXPECT_TRUE(profile.contains("totalCash"));
}

namespace {

using record_probe::fileOf;
using record_probe::textOf;

}  // namespace

// A new profile is written whole while the game starts, not at the first quit; a quit with
// nothing changed since leaves that record as it is.
TEST_F(Program, ANewProfileIsOnDiskFromTheStartAndAQuitWithNothingChangedWritesNothing) {
  restart([](const std::string&) {});
  const std::string saved = data + "/glintmoss/Lanternfold.json";
  ASSERT_EQ(fileOf(saved), 0u);
  frames(1);
  for (int i = 0; i < 300 && !nlohmann::json::parse(textOf(saved), nullptr, false).is_object();
       ++i) {
    frames(1);
    SDL_Delay(10);
  }
  const std::string atStart = textOf(saved);
  ASSERT_TRUE(nlohmann::json::parse(atStart, nullptr, false).is_object()) << "nothing written";
  const ino_t written = fileOf(saved);
  // Menus looked at, nothing changed.
  click(240, 250);
  frames(2);
  ASSERT_EQ(app->stage().showing(), "gameMode");
  key(SDLK_ESCAPE);
  frames(2);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(fileOf(saved), written) << "written again with nothing changed";
  EXPECT_EQ(textOf(saved), atStart);
}

// Sound switched off on the options screen (kept at the next save point) and the program ended
// at once, each way it can end: the switch is in the record after.
enum class Ending { WindowClosed, Sigterm, ExitButton };

class ProgramEnding : public Program, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramEnding, AChangeJustBeforeTheEndIsOnDiskAfterIt) {
  restart([](const std::string&) {});
  const std::string saved = data + "/glintmoss/Lanternfold.json";
  frames(2);
  const Control& options = *app->stage().find("btn02");
  click(240, options.stageY() + options.height / 2);
  frames(2);
  ASSERT_EQ(app->stage().showing(), "options");
  const Control& sound = *app->stage().find("audioBtn");
  click(sound.stageX() + sound.width / 2, sound.stageY() + sound.height / 2);
  frames(1);
  ASSERT_EQ(inside(*app->game()).profile.audio, 2) << "the switch did not turn";
  switch (GetParam()) {
    case Ending::WindowClosed: {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      break;
    }
    case Ending::Sigterm:
      ASSERT_EQ(::raise(SIGTERM), 0);
      break;
    case Ending::ExitButton: {
      key(SDLK_ESCAPE);
      frames(2);
      ASSERT_EQ(app->stage().showing(), "mainMenu");
      const Control& exit = *app->stage().find("btn07");
      click(240, exit.stageY() + exit.height / 2);
      break;
    }
  }
  EXPECT_EQ(app->run(), 0);
  const auto profile = nlohmann::json::parse(textOf(saved), nullptr, false);
  ASSERT_TRUE(profile.is_object()) << "no whole profile saved";
  EXPECT_EQ(profile["audio"], 2);
}

INSTANTIATE_TEST_SUITE_P(EachWay, ProgramEnding,
                         ::testing::Values(Ending::WindowClosed, Ending::Sigterm,
                                           Ending::ExitButton),
                         [](const ::testing::TestParamInfo<Ending>& i) {
                           return i.param == Ending::WindowClosed ? std::string("WindowClosed")
                                  : i.param == Ending::Sigterm    ? std::string("Sigterm")
                                                                  : std::string("ExitButton");
                         });

// A damaged record at the start is kept aside and told of, as always; the game's own record is
// written while it starts, and the copy is left as it was.
TEST_F(Program, ADamagedProfileAtTheStartIsKeptAsideAndANewOneWritten) {
  restart([](const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/Lanternfold.json", std::ios::binary) << "{\"totalCash\": 12";
  });
  const std::string saved = data + "/glintmoss/Lanternfold.json";
  frames(1);
  EXPECT_TRUE(inside(*app->game()).shell.recordNoticeShowing());
  EXPECT_EQ(textOf(saved + ".corrupt"), "{\"totalCash\": 12");
  for (int i = 0; i < 300 && !nlohmann::json::parse(textOf(saved), nullptr, false).is_object();
       ++i) {
    frames(1);
    SDL_Delay(10);
  }
  EXPECT_TRUE(nlohmann::json::parse(textOf(saved), nullptr, false).is_object());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(app->run(), 0);
  EXPECT_TRUE(nlohmann::json::parse(textOf(saved), nullptr, false).is_object());
  EXPECT_EQ(textOf(saved + ".corrupt"), "{\"totalCash\": 12");
}

TEST_F(Program, TheFullScreenAdvertIsACardOverTheGameThatAClickBesideItOrEscapeCloses) {
  frames(2);
  // A fatal failure in the helper would otherwise end only the helper, and the test would go on
  // without an advert.
  ASSERT_NO_FATAL_FAILURE(showInterstitial());
  frames(1);
  // A click beside the card, on EXIT under the dimmed menu, reaches the veil, not the button.
  click(240, 668);
  frames(2);
  EXPECT_FALSE(app->ads().interstitialShowing());
  EXPECT_EQ(app->stage().showing(), "mainMenu");
  // The same kind of click works on the menu again, so the veil went away with the card.
  click(240, 250);
  frames(2);
  EXPECT_EQ(app->stage().showing(), "gameMode");
  ASSERT_NO_FATAL_FAILURE(showInterstitial());
  key(SDLK_ESCAPE);
  frames(2);
  EXPECT_FALSE(app->ads().interstitialShowing());
  EXPECT_EQ(app->stage().showing(), "gameMode") << "Escape went no further than the card";
}

TEST(ProgramStart, WithoutTheFontItSaysWhatToInstallAndGivesAnExitCode) {
  // This fontconfig file names no font folder, so a lookup finds nothing whatever the machine has
  // installed.
  std::string conf = ::testing::TempDir() + "/no-fonts-" + std::to_string(::getpid()) + ".conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << ::testing::TempDir()
                      << "/no-fonts-cache</cachedir></fontconfig>\n";
  ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  int code = 0;
  AppOptions options;
  options.fontDir = ::testing::TempDir() + "/no-fonts-here";  // not the packaged files either
  // Failure comes back three ways: a null app, a message for the user and an exit code.
  auto app = App::create(options, error, code);
  ::unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(app, nullptr);
  EXPECT_EQ(code, App::kExitFont);
  EXPECT_NE(error.find("DejaVu Sans"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(ProgramStart, ThePackagedFontFilesAreUsedWithoutAFontLookup) {
  // fontconfig knows no font at all here, so only the packaged place can give the faces.
  const std::string tmp = ::testing::TempDir() + "/packaged-" + std::to_string(::getpid());
  const std::string conf = tmp + ".conf", dir = tmp + "-fonts";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << tmp
                      << "-cache</cachedir></fontconfig>\n";
  std::string error;
  // Found with the machine's usual configuration, before the environment is changed, to have real
  // files for the links to point to.
  auto real = findFonts(error);
  ASSERT_TRUE(real) << error;
  ::mkdir(dir.c_str(), 0700);
  ::symlink(real->regular.c_str(), (dir + "/DejaVuSans.ttf").c_str());
  ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  // One face alone is not enough: the lookup falls back to fontconfig, which has nothing to give,
  // so the whole result is empty.
  auto onlyOne = findFonts(error, dir);  // the bold face not there yet: fontconfig is asked
  ::symlink(real->bold.c_str(), (dir + "/DejaVuSans-Bold.ttf").c_str());
  auto both = findFonts(error, dir);
  ::unsetenv("FONTCONFIG_FILE");
  // The checks wait until the environment is restored, because a failed ASSERT returns at once and
  // would leave the setting behind for later tests.
  EXPECT_FALSE(onlyOne);
  ASSERT_TRUE(both) << error;
  EXPECT_EQ(both->regular, dir + "/DejaVuSans.ttf");
  EXPECT_EQ(both->bold, dir + "/DejaVuSans-Bold.ttf");
}

// The game's screens are built when the opening card ends, yet a player who taps PLAY, ARCADE
// and NEW GAME on the first frames after it finds the game screen's pictures and texts made:
// the card's frames made them ahead, and the way through the menus makes only what the new
// round brings.
TEST(ProgramStart, TheOpeningCardMakesTheGameScreenAheadOfATapStraightThrough) {
  // The card makes a frame's share at a time and nothing in a frame already over its time, so
  // on a loaded machine (or instrumented) it may make nothing: a question of speed, which
  // bench_recorded_frames measures. Asked for with GLINTMOSS_TIMED_TESTS=1.
  if (std::getenv("GLINTMOSS_TIMED_TESTS") == nullptr)
    GTEST_SKIP() << "depends on the machine's speed; GLINTMOSS_TIMED_TESTS=1 runs it";
  const auto firstGameFrame = [](double titleMs, std::size_t& pictures, std::uint64_t& runs) {
    std::string data = ::testing::TempDir() + "/glintmoss-ahead-" + std::to_string(::getpid());
    ::mkdir(data.c_str(), 0700);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppOptions opts;
    opts.titleMs = titleMs;
    opts.vsync = false;
    std::string error;
    int code = 0;
    auto app = App::create(opts, error, code);
    ASSERT_TRUE(app) << error;
    ASSERT_TRUE(app->drawsOnTheCpu());
    while (!app->started()) {
      ASSERT_TRUE(app->frame());
      SDL_Delay(16);
    }
    // PLAY, ARCADE, NEW GAME, a frame each: the last frame is the game screen's first. What
    // these three frames make is counted whole: the menus' frames make the game screen's
    // pictures too, as much as their time allows, so a count of the last frame alone would
    // depend on the machine's speed.
    pictures = app->picturesKept();
    runs = app->textRunsRendered();
    for (int n = 0; n < 3; ++n) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_1;
      SDL_PushEvent(&e);
      ASSERT_TRUE(app->frame());
    }
    ASSERT_EQ(app->stage().showing(), "game");
    pictures = app->picturesKept() - pictures;
    runs = app->textRunsRendered() - runs;
  };
  std::size_t withoutCard = 0, withCard = 0;
  std::uint64_t runsWithoutCard = 0, runsWithCard = 0;
  firstGameFrame(0, withoutCard, runsWithoutCard);
  // A card longer than the game's own, so a busy machine still gives it the frames to make all.
  firstGameFrame(3000, withCard, runsWithCard);
  EXPECT_LT(withCard * 2, withoutCard) << "the card made few of the game screen's pictures";
  EXPECT_LT(runsWithCard, runsWithoutCard) << "nor its texts";
}

TEST(ProgramStart, WithoutAnAudioDeviceTheGamePlaysSilentlyOnTime) {
  std::string data = ::testing::TempDir() + "/glintmoss-silent-" + std::to_string(::getpid());
  ::mkdir(data.c_str(), 0700);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AppOptions opts;
  opts.titleMs = 0;
  opts.vsync = false;
  std::string error;
  int code = 0;
  auto app = App::create(opts, error, code);
  ASSERT_TRUE(app) << error;
  while (!app->started()) ASSERT_TRUE(app->frame());
  // The sounds are made while the game runs; the music starts once it is made.
  for (int i = 0; i < 2000 && !app->soundsReady(); ++i) {
    SDL_Delay(5);
    ASSERT_TRUE(app->frame());
  }
  ASSERT_TRUE(app->soundsReady());
  EXPECT_EQ(app->mixer().waiting(), 0u);
  // The menu music plays on the virtual clock: its position follows the game's time.
  auto& music = inside(*app->game()).audio.sound;
  ASSERT_TRUE(music.musicPlaying);
  ASSERT_TRUE(music.musicChannel);
  const double at = music.musicChannel->position();
  SDL_Delay(120);
  ASSERT_TRUE(app->frame());
  EXPECT_GE(music.musicChannel->position() - at, 100);
  EXPECT_TRUE(music.musicChannel->playing());
}

TEST(ProgramStart, TheSoundDeviceOpensOnceTheFirstFrameShowsAndBeforeAnySound) {
  std::string data = ::testing::TempDir() + "/glintmoss-device-" + std::to_string(::getpid());
  ::mkdir(data.c_str(), 0700);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const double titleMs : {40.0, 0.0}) {
    AppOptions opts;
    opts.titleMs = titleMs;
    opts.vsync = false;
    std::string error;
    int code = 0;
    auto app = App::create(opts, error, code);
    ASSERT_TRUE(app) << error;
    EXPECT_FALSE(app->mixer().audible()) << "opened before the first frame";
    ASSERT_TRUE(app->frame());
    EXPECT_TRUE(app->mixer().audible()) << "title " << titleMs;
    while (!app->started()) ASSERT_TRUE(app->frame());
    for (int i = 0; i < 2000 && !app->soundsReady(); ++i) {
      SDL_Delay(5);
      ASSERT_TRUE(app->frame());
    }
    // The menu music, asked for as the game started, plays on the device.
    ASSERT_TRUE(inside(*app->game()).audio.sound.musicChannel);
    EXPECT_TRUE(inside(*app->game()).audio.sound.musicChannel->playing());
    EXPECT_GE(app->mixer().voices(), 1u) << "title " << titleMs;
  }
}

TEST(ProgramStart, TheBannerShowsFirstOverTheOpeningTitleCard) {
  std::string data = ::testing::TempDir() + "/glintmoss-banner-" + std::to_string(::getpid());
  ::mkdir(data.c_str(), 0700);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  AppOptions opts;
  opts.titleMs = 60000;  // the title card stays up for the whole test
  opts.vsync = false;
  opts.advertSeed = 7;  // an advert service whose first banner loads
  std::string error;
  int code = 0;
  auto app = App::create(opts, error, code);
  ASSERT_TRUE(app) << error;
  // The banner is asked for before the opening sequence plays, and shows over the title card
  // as soon as the advert service has it.
  const std::vector<std::string> log = app->ads().takeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "init");
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& e) {
    return e.rfind("banner ", 0) == 0;
  })) << "no banner asked for";
  for (int i = 0; i < 4000 && !app->bannerShown(); ++i) {
    ASSERT_TRUE(app->frame());
    SDL_Delay(1);
  }
  EXPECT_FALSE(app->started());
  EXPECT_TRUE(app->bannerShown());
}

// F11 makes the window cover its display; a second F11 gives back the window as it was, at the
// same size, and the picture fills the window each time.
TEST_F(Program, ATallerWindowMakesATallerStageAtTheNextMainMenu) {
  frames(2);
  SDL_Window* w = app->window();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 480, 1000);
  frames(2);
  // The menu on show keeps its stage, letterboxed in the taller window.
  EXPECT_EQ(app->stage().height(), 800);
  const Control& options = *app->stage().find("btn02");
  click(240, options.stageY() + options.height / 2);
  frames(2);
  ASSERT_EQ(app->stage().showing(), "options");
  key(SDLK_ESCAPE);
  frames(2);
  ASSERT_EQ(app->stage().showing(), "mainMenu");
  EXPECT_EQ(app->stage().height(), 1000);
  EXPECT_EQ(app->stage().find("bg")->height, 1000);
  // The taller menu is played where it is drawn.
  const Control& play = *app->stage().find("btn01");
  click(240, play.stageY() + play.height / 2);
  frames(2);
  EXPECT_EQ(app->stage().showing(), "gameMode");
}

// F11 makes the window cover its display; a second F11 gives back the window as it was, at the
// same size, and the picture fills the window each time.
TEST_F(Program, F11TwiceReturnsToTheSameWindowSize) {
  frames(2);
  SDL_Window* w = app->window();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 420, 700);
  frames(1);
  // The size is read back and not taken as 420 by 700, since the window system may grant another;
  // the later comparisons use what it gave.
  int w0 = 0, h0 = 0;
  SDL_GetWindowSize(w, &w0, &h0);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display), 0);
  key(SDLK_F11);
  frames(2);
  EXPECT_TRUE(app->fullscreen());
  int w1 = 0, h1 = 0;
  SDL_GetWindowSize(w, &w1, &h1);
  // Full screen must match the display's own bounds, which also proves that the size really
  // changed before it is restored.
  EXPECT_EQ(w1, display.w);
  EXPECT_EQ(h1, display.h);
  key(SDLK_F11);
  frames(2);
  EXPECT_FALSE(app->fullscreen());
  int w2 = 0, h2 = 0;
  SDL_GetWindowSize(w, &w2, &h2);
  EXPECT_EQ(w2, w0);
  EXPECT_EQ(h2, h0);
  // And once more, from the restored window.
  key(SDLK_F11);
  frames(1);
  key(SDLK_F11);
  frames(1);
  // The second round shows that the size to return to is still right after one full cycle, this
  // time with a single frame for each switch.
  SDL_GetWindowSize(w, &w2, &h2);
  EXPECT_EQ(w2, w0);
  EXPECT_EQ(h2, h0);
}
