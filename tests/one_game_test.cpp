// One game a profile: two drivers on one data folder, each a process of its own, as two
// windows of the game would be. The second is refused and the first's progress and saves stay
// whole; and a save past the file-size limit fails as a write instead of ending the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "temp_dir.hpp"

using glintmoss::testing::TempDir;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// glintmoss-drive in a process of its own, spoken to over pipes one line at a time.
class DriverProcess {
 public:
  explicit DriverProcess(const fs::path& dir, rlim_t fileSizeLimit = RLIM_INFINITY) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::close(in[1]);
      ::close(out[0]);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::execl(GLINTMOSS_DRIVE, GLINTMOSS_DRIVE, "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~DriverProcess() { finish(); }

  // One command and its answer ({} when the driver said nothing).
  json ask(const std::string& line) {
    if (!to_ || !from_) return json();
    std::fprintf(to_, "%s\n", line.c_str());
    std::fflush(to_);
    char buf[1 << 16];
    if (!std::fgets(buf, sizeof buf, from_)) return json();
    return json::parse(buf, nullptr, false);
  }
  json play(std::initializer_list<const char*> lines) {
    json last;
    for (const char* l : lines) {
      last = ask(l);
      EXPECT_TRUE(last.value("ok", false)) << l << " -> " << last.dump().substr(0, 200);
    }
    return last;
  }

  // Ends the input and waits: the exit status, or 128 + the signal that ended it.
  int finish() {
    if (to_) std::fclose(to_);
    to_ = nullptr;
    if (from_) std::fclose(from_);
    from_ = nullptr;
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

const std::initializer_list<const char*> kLeaveANewGame = {
    "tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME", "swipe 0 -1", "wait 3000",
    "tap closeBtn",    "tapcaption YES"};

}  // namespace

TEST(OneGamePerProfile, ASecondDriverOnTheFolderIsRefusedAndTheFirstsSavesStayWhole) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const fs::path record = data / "Lanternfold.json";
  DriverProcess first(data);
  first.play(kLeaveANewGame);
  const json firstGame = first.ask("state")["profile"]["continueData"];
  ASSERT_EQ(firstGame.size(), 8u);
  // What a save of the first leaves for a moment between writing and renaming.
  std::ofstream(data / "Lanternfold.json.tmp-Zz9Yx8") << "{\"half\": ";

  DriverProcess second(data);
  const json refused = second.ask("state");
  EXPECT_FALSE(refused.value("ok", true)) << refused.dump().substr(0, 200);
  EXPECT_NE(refused.value("error", "").find("already running"), std::string::npos)
      << refused.dump().substr(0, 200);
  EXPECT_TRUE(fs::exists(data / "Lanternfold.json.tmp-Zz9Yx8"))
      << "the second start removed the first's save in flight";

  // The first plays on and saves: a new game left mid-round, then a pause.
  first.play({"tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME", "swipe 0 -1",
              "wait 3000", "random 0", "tap spinBtn", "wait 12000", "tap closeBtn",
              "tapcaption YES", "deactivate"});
  const json firstLater = first.ask("state")["profile"];
  const std::string saved = readAll(record);
  ASSERT_EQ(json::parse(saved)["continueData"], firstLater["continueData"]);

  // The second's pause and quit change nothing on disk.
  EXPECT_FALSE(second.ask("deactivate").value("ok", true));
  EXPECT_TRUE(second.ask("quit").value("ok", false));
  EXPECT_EQ(second.finish(), 1) << "a refused driver ends with status 1";
  EXPECT_EQ(readAll(record), saved) << "the second put back an older record";
  EXPECT_TRUE(fs::exists(data / "Lanternfold.json.tmp-Zz9Yx8"));

  // Once the first has ended, the next start is the one game: it finds the first's saved game
  // and clears what a cut-short save left.
  first.play({"quit"});
  EXPECT_EQ(first.finish(), 0);
  DriverProcess next(data);
  const json s = next.play({"state"});
  EXPECT_EQ(s["profile"]["continueData"], firstLater["continueData"]);
  EXPECT_FALSE(s.contains("recordDamage"));
  EXPECT_FALSE(fs::exists(data / "Lanternfold.json.tmp-Zz9Yx8"));
  next.play({"quit"});
  EXPECT_EQ(next.finish(), 0);
}

TEST(OneGamePerProfile, ASavePastTheFileSizeLimitFailsAsAWriteAndTheGameGoesOn) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  {
    DriverProcess seed(data);
    seed.play(kLeaveANewGame);
    seed.play({"quit"});
    ASSERT_EQ(seed.finish(), 0);
  }
  const std::string before = readAll(data / "Lanternfold.json");
  ASSERT_GT(before.size(), 100u);
  // A limit far below the record: every save fails in its write.
  DriverProcess limited(data, 64);
  limited.play({"deactivate", "tap pauseWindow.btn01", "tapcaption PLAY", "tapcaption ARCADE",
                "tapcaption NEW GAME", "swipe 0 -1", "wait 3000", "tap closeBtn",
                "tapcaption YES", "state"});
  limited.play({"quit"});
  EXPECT_EQ(limited.finish(), 0) << "the driver did not end by itself (128 + signal)";
  EXPECT_EQ(readAll(data / "Lanternfold.json"), before);
  for (auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}
