// The recorded games: whole games played by the bot of tools/record_games.py, replayed through
// the driver's line protocol in-process. Every answer must be the one the game gave when the
// game was recorded, so a restructuring of the core that changes nothing passes, and a change of
// behaviour shows as the first command whose answer differs. A change made on purpose is
// re-recorded (python3 tools/record_games.py) and the diff of the recordings reviewed.
//
// A recording is NAME.script ("# seed N" first, then one command a line; other "#" lines are
// notes) and NAME.answers (one JSON answer a line, for each command in order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless/driver.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kRecorded = GLINTMOSS_RECORDED_DIR;

std::vector<std::string> recordingsWith(const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kRecorded, ec))
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> recordings() { return recordingsWith(".script"); }

// The lines of a file, without line ends; nullopt when it cannot be read.
std::optional<std::vector<std::string>> readLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::uint64_t> seedOf(const std::string& firstLine) {
  std::istringstream in(firstLine);
  std::string hash, word, extra;
  std::uint64_t seed = 0;
  if (!(in >> hash >> word >> seed) || hash != "#" || word != "seed" || (in >> extra))
    return std::nullopt;
  return seed;
}

// Notes, blank lines and screenshots are not replayed ("shot" is never recorded: it writes a
// file and its answer names it).
bool isCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return false;
  return word[0] != '#' && word != "shot";
}

// Where two long answers part, with a little of each around that place.
std::string firstDifference(const std::string& recorded, const std::string& replayed) {
  std::size_t i = 0;
  while (i < recorded.size() && i < replayed.size() && recorded[i] == replayed[i]) ++i;
  const std::size_t from = i < 60 ? 0 : i - 60;
  std::ostringstream out;
  out << "  first difference at character " << i << ":\n"
      << "    recorded ..." << recorded.substr(from, 120) << "...\n"
      << "    replayed ..." << replayed.substr(from, 120) << "...";
  return out.str();
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class RecordedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedGame, EveryAnswerIsTheRecordedOne) {
  const std::string name = GetParam();
  const auto script = readLines(kRecorded / (name + ".script"));
  const auto answers = readLines(kRecorded / (name + ".answers"));
  ASSERT_TRUE(script) << "cannot read " << name << ".script (removed? build the tests again)";
  ASSERT_TRUE(answers) << "cannot read " << name << ".answers";
  ASSERT_FALSE(script->empty()) << name << ".script is empty";
  const auto seed = seedOf(script->front());
  ASSERT_TRUE(seed) << name << ".script:1 is not \"# seed N\": " << script->front();

  glintmoss::Driver::Options options;
  options.seed = *seed;  // the profile lives in memory, as in the recording
  glintmoss::Driver driver(options);
  std::size_t answered = 0;
  for (std::size_t i = 1; i < script->size() && !driver.finished(); ++i) {
    const std::string& command = (*script)[i];
    if (!isCommand(command)) continue;
    const std::string where = name + ".script:" + std::to_string(i + 1) + ": " + command;
    ASSERT_LT(answered, answers->size()) << where << "\n  has no recorded answer";
    const std::string replayed = driver.handle(command);
    const std::string& recorded = (*answers)[answered];
    // One failure a recording: after the first difference the game has left the recorded path.
    if (replayed != recorded)
      FAIL() << where << "\n  recorded: " << recorded << "\n  replayed: " << replayed << "\n"
             << firstDifference(recorded, replayed);
    ++answered;
  }
  EXPECT_EQ(answered, answers->size())
      << name << ".answers holds answers for commands the script does not reach";
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordedGame, ::testing::ValuesIn(recordings()), testName);

TEST(RecordedGames, EveryRecordingHasItsScriptAndItsAnswers) {
  const auto scripts = recordingsWith(".script");
  const auto answers = recordingsWith(".answers");
  EXPECT_FALSE(scripts.empty()) << "no recordings in " << kRecorded;
  EXPECT_EQ(std::set<std::string>(scripts.begin(), scripts.end()),
            std::set<std::string>(answers.begin(), answers.end()));
}

}  // namespace
