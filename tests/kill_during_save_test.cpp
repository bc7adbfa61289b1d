// A driver that saves in a loop, killed with SIGKILL at random moments: every restart finds the
// record before or after a save, whole, never torn, and the next start leaves no temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "profile/profile_store.hpp"
#include "temp_dir.hpp"

namespace glintmoss {
std::vector<std::string> profileKeyNames();
}

using glintmoss::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Starts the driver on the data directory with its input from the file; returns its pid.
pid_t startDriver(const fs::path& dir, const fs::path& input) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(input.c_str(), O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(GLINTMOSS_DRIVE, GLINTMOSS_DRIVE, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int runToEnd(const fs::path& dir, const fs::path& input) {
  int status = 0;
  ::waitpid(startDriver(dir, input), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

int temporaries(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

bool whole(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (const std::string& key : glintmoss::profileKeyNames())
    if (!j.contains(key)) return false;
  return true;
}

}  // namespace

TEST(KillDuringSave, EveryRestartFindsTheOldOrTheNewRecordWholeAndNoTemporaryFile) {
  const char* env = std::getenv("GLINTMOSS_KILL_RUNS");
  const int kills = env ? std::max(1, std::atoi(env)) : 120;
  TempDir dir;
  const fs::path data = dir.path / "data";
  // Each turn deals a new arcade game and leaves it through the quit dialog, a save point:
  // every record holds a new deal, so it differs from the one before.
  std::string loop;
  for (int i = 0; i < 2000; ++i)
    loop +=
        "tapcaption PLAY\ntapcaption ARCADE\ntapcaption NEW GAME\nswipe 0 -1\nwait 3000\n"
        "tap closeBtn\ntapcaption YES\nwait 2000\n";
  dir.write("loop.txt", loop);
  dir.write("start.txt", "state\nquit\n");
  dir.write("first.txt", "deactivate\nquit\n");
  ASSERT_EQ(runToEnd(data, dir.path / "first.txt"), 0);
  const fs::path record = data / "Lanternfold.json";
  ASSERT_TRUE(whole(readAll(record)));

  std::mt19937 rng(20261224);
  int oldRecord = 0, newRecord = 0, torn = 0, leftByKill = 0, leftAfterStart = 0;
  for (int i = 0; i < kills; ++i) {
    const std::string before = readAll(record);
    pid_t pid = startDriver(data, dir.path / "loop.txt");
    // Start-up takes a few milliseconds; the kill falls anywhere in the saves that follow.
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(2000, 40000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string after = readAll(record);
    if (!whole(after))
      ++torn;
    else if (after == before)
      ++oldRecord;
    else
      ++newRecord;
    leftByKill += temporaries(data) > 0;
    // The next start finds the record as it was and clears what the kill left.
    ASSERT_EQ(runToEnd(data, dir.path / "start.txt"), 0);
    leftAfterStart += temporaries(data);
    EXPECT_EQ(readAll(record), after) << "a start alone changed the record";
  }
  for (auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(leftAfterStart, 0);
  EXPECT_GT(newRecord, 0) << "no kill fell after a save: the loop did not save";
  std::printf("kills %d: old record %d, new record %d, torn %d; a temporary file left by %d kills, "
              "by none after the next start\n",
              kills, oldRecord, newRecord, torn, leftByKill);
  RecordProperty("kills", kills);
  RecordProperty("old", oldRecord);
  RecordProperty("new", newRecord);
  RecordProperty("torn", torn);
}
