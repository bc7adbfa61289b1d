// The driver's line protocol, run as a separate process the way scripts use it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Runs the driver through a shell with the script on its standard input and returns one parsed
// answer per output line, in order. Only standard output is captured, and a line that is not JSON
// makes the parse throw, which fails the calling test.
std::vector<json> runDriver(const std::string& script, const std::string& args = "") {
  // One input file per test: tests run in parallel.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs apart. A second call within one test reuses the name, which
  // works because pclose has waited for the first driver to end.
  std::string in =
      ::testing::TempDir() + "/drive-" + info->name() + "-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(in) << script;
  std::string cmd = std::string(GLINTMOSS_DRIVE) + " " + args + " < " + in;
  FILE* p = ::popen(cmd.c_str(), "r");
  std::vector<json> out;
  // A failed start gives an empty list, so callers check the size before indexing.
  if (!p) return out;
  std::string all;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
  ::pclose(p);
  std::istringstream lines(all);
  for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
  return out;
}

}  // namespace

TEST(Driver, AnswersEveryLineWithOneJsonLineAndSurvivesGarbage) {
  // Eight lines, the blank one included, so answers 2 to 6 belong to the unknown command, the
  // blank line, the missing control, the bad swipe and the fractional random.
  auto out = runDriver(
      "wait 100\nstate\nthis is not a command\n\ntap nothing.here\nswipe 2 0\nrandom 1.5\nwait "
      "100\n");
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[0]["ok"], true);
  EXPECT_EQ(out[0]["time"], 100);
  EXPECT_EQ(out[1]["ok"], true);
  EXPECT_TRUE(out[1].contains("screen"));
  EXPECT_TRUE(out[1].contains("round"));
  EXPECT_TRUE(out[1].contains("profile"));
  EXPECT_TRUE(out[1].contains("tuning"));
  for (int i : {2, 3, 4, 5, 6}) {
    EXPECT_EQ(out[i]["ok"], false) << i;
    EXPECT_TRUE(out[i]["error"].is_string()) << i;
  }
  // Two waits of 100 make 200: the five refused lines between them moved no time.
  EXPECT_EQ(out[7]["time"], 200);
}

TEST(Driver, EndsOnQuitAndRejectsBadArguments) {
  // The quit is answered, the state after it is not.
  auto out = runDriver("quit\nstate\n");
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(runDriver("state\n", "--bogus").size(), 0u);
}

TEST(Driver, PhaseTellsTheGameScreensPhase) {
  auto out = runDriver(
      "phase\ntapcaption PLAY\ntapcaption FREE PLAY\ntapcaption NORMAL ROUND\nphase\n"
      "tap spinBtn\nphase\ntapcaption QUIT\nphase now\n");
  ASSERT_EQ(out.size(), 9u);
  // The whole text is compared, so an extra field would fail too; the JSON library sorts keys,
  // which puts ok before phase.
  EXPECT_EQ(out[0].dump(), R"({"ok":true,"phase":"none"})");
  EXPECT_EQ(out[4]["phase"], "ready");
  EXPECT_EQ(out[6]["phase"], "spinning");
  EXPECT_EQ(out[8]["ok"], false) << "phase takes no argument";
}

TEST(Driver, ShotWritesANewOrPlainFileNeverThroughALinkAndFailsOnAFailedWrite) {
  const std::string dir = ::testing::TempDir() + "/shots-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/target") << "keep";
  std::filesystem::create_symlink(dir + "/target", dir + "/link.png");
  // Three bytes long, so the size check below can only pass if the shot replaced the contents.
  std::ofstream(dir + "/old.png") << "old";
  auto out = runDriver("shot " + dir + "/new.png\nshot " + dir + "/old.png\nshot " + dir +
                       "/link.png\nshot " + dir + "\nquit\n");
  ASSERT_EQ(out.size(), 5u);
  if (out[0].value("error", "") == "not available") GTEST_SKIP() << "built without the skin";
  EXPECT_TRUE(out[0]["ok"].get<bool>()) << out[0].dump();
  EXPECT_TRUE(out[1]["ok"].get<bool>()) << out[1].dump();
  EXPECT_GT(std::filesystem::file_size(dir + "/old.png"), 100u);
  EXPECT_FALSE(out[2]["ok"].get<bool>()) << "wrote through a symlink";
  EXPECT_FALSE(out[3]["ok"].get<bool>()) << "a folder is no file";
  std::ifstream target(dir + "/target");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(target)), {}), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.png"));
  // A write that fails (past the file-size limit, here) is answered as a failure and leaves
  // nothing behind.
  std::ofstream(dir + "/in.txt") << "shot " << dir << "/cut.png\nquit\n";
  // The limit is set in the child shell and inherited through exec, so the test's own writes are
  // not limited. The driver must outlive the failed write to answer at all.
  const std::string cmd =
      "ulimit -f 4; exec " + std::string(GLINTMOSS_DRIVE) + " < " + dir + "/in.txt";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[4096] = {};
  ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
  ::pclose(p);
  EXPECT_FALSE(json::parse(line)["ok"].get<bool>()) << line;
  EXPECT_FALSE(std::filesystem::exists(dir + "/cut.png"));
  // The link is left out of the count; a leftover partial or temporary file would raise it above
  // four.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += !e.is_symlink();
  EXPECT_EQ(files, 4);  // target, old.png, new.png, in.txt
  std::filesystem::remove_all(dir);
}

namespace {

// A PNG's height, from its header.
unsigned pngHeight(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // The height follows the 8-byte signature, chunk length, chunk type and width, so it sits at
  // bytes 20 to 23, highest first: 0, 0, 4, 15 gives 4 * 256 + 15 = 1039. A file that cannot be
  // read gives 0.
  return (unsigned(head[20]) << 24) | (unsigned(head[21]) << 16) | (unsigned(head[22]) << 8) |
         head[23];
}

}  // namespace

TEST(Driver, AShotShowsTheWholeStageAfterItTookAPhonesShape) {
  const std::string dir = ::testing::TempDir() + "/tall-shots-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // The same process takes both shots, so the second must follow the stage's new size.
  auto out = runDriver("shot " + dir +
                       "/short.png\nscreen 390 844\ntapcaption OPTIONS\n"
                       "tap closeBtn\nshot " +
                       dir + "/tall.png\nquit\n");
  ASSERT_EQ(out.size(), 6u);
  if (out[0].value("error", "") == "not available") GTEST_SKIP() << "built without the skin";
  EXPECT_EQ(pngHeight(dir + "/short.png"), 800u);
  EXPECT_EQ(pngHeight(dir + "/tall.png"), 1039u);
  std::filesystem::remove_all(dir);
}
