// Damaged and hand-edited records, each seeded into a data directory and driven through the
// driver as a player would: the game starts, tells the player, plays, saves and starts again
// without a crash, a negative or wrapped number, a lost value without a kept copy, or a changed
// directory mode.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <nlohmann/json.hpp>

#include "headless/driver.hpp"
#include "temp_dir.hpp"
#include "game/game_inside.hpp"

using namespace glintmoss;
using glintmoss::testing::TempDir;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMax = INT64_MAX;

json run(Driver& d, const std::string& line) {
  json out = json::parse(d.handle(line));
  EXPECT_TRUE(out.value("ok", false)) << line << " -> " << out.dump().substr(0, 300);
  return out;
}

// A record as a game writes it, with an arcade game left in its first round.
const json& baseRecord() {
  static const json record = [] {
    TempDir dir;
    {
      Driver d(Driver::Options{3, dir.path});
      for (const char* line : {"tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME",
                               "swipe 0 -1", "wait 3000", "tap closeBtn", "tapcaption YES"})
        d.handle(line);
    }
    std::ifstream in(dir.path / "Lanternfold.json");
    return json::parse(in);
  }();
  return record;
}

unsigned modeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::vector<fs::path> copies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("Lanternfold.json.corrupt", 0) == 0)
      out.push_back(e.path());
  return out;
}

// Every number of the profile a save writes is one a game can hold: none negative.
void expectNoNegative(const json& profile, const std::string& when) {
  for (auto it = profile.begin(); it != profile.end(); ++it)
    if (it.value().is_number()) {
      EXPECT_GE(it.value().get<std::int64_t>(), 0) << it.key() << when;
    }
  const json& cd = profile["continueData"];
  if (cd.size() == 8) {
    for (int slot : {0, 3, 5, 7}) EXPECT_GE(cd[slot].get<std::int64_t>(), 0) << slot << when;
  }
}

struct DamagedRecord {
  const char* name;
  std::function<void(json&)> damage;         // applied to the base record
  std::vector<std::string> dropped;          // keys that load as absent
  std::map<std::string, std::int64_t> kept;  // values that load unchanged
  bool continues = false;                    // CONTINUE resumes the saved game
  std::string rawText = "";                  // the record as text, instead of a damaged base
  // Applied to the damaged base's text, for what JSON values cannot hold.
  std::function<std::string(std::string)> textEdit = nullptr;
};

// Opens solve entry and types every hidden letter of the board on the picker, then ENTER.
void solveRound(Driver& d) {
  static const std::string kKeys = "QWERTYUIOPASDFGHJKLZXCVBNM";  // btn01..btn26
  const json board = run(d, "state")["round"]["holder"];
  run(d, "tapcaption SOLVE");
  run(d, "wait 2000");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 12; ++c)
      if (board[1][r][c] == 0) {
        const std::size_t k = kKeys.find(board[0][r][c].get<std::string>());
        char line[40];
        std::snprintf(line, sizeof line, "tap letterPicker.btn%02zu", k + 1);
        run(d, line);
      }
  run(d, "tapcaption ENTER");
  run(d, "wait 4000");
}

void PrintTo(const DamagedRecord& r, std::ostream* os) { *os << r.name; }

void setPhrase(json& r, const std::string& phrase) { r["continueData"][1][0][1] = phrase; }

// The saved board's letters: those of hidden tiles, and consonants the phrase lacks.
std::vector<std::string> hiddenLetters(const json& r) {
  std::vector<std::string> out;
  const json& board = r["continueData"][2];
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col)
      if (board[1][row][col] == 0) out.push_back(board[0][row][col].get<std::string>());
  return out;
}
std::vector<std::string> consonantsNotOnTheBoard(const json& r) {
  const std::vector<std::string> hidden = hiddenLetters(r);
  std::vector<std::string> out;
  for (char ch : std::string("BCDFGHJKLMNPQRSTVWXZ"))
    if (std::find(hidden.begin(), hidden.end(), std::string(1, ch)) == hidden.end())
      out.emplace_back(1, ch);
  return out;
}
json letters(const std::vector<std::string>& ls) { return json(ls); }

// A list nested `depth` deep around a number.
json nestedList(int depth) {
  json j = 1;
  for (int i = 0; i < depth; ++i) j = json::array({j});
  return j;
}

// Renames a key as a flipped bit in its name would.
void renameKey(json& r, const std::string& from, const std::string& to) {
  r[to] = r[from];
  r.erase(from);
}

// The table names only what each case needs; the rest take their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const DamagedRecord kRecords[] = {
    {"EmptyPhrase", [](json& r) { setPhrase(r, ""); }, {"continueData"}},
    {"BlankPhrase", [](json& r) { setPhrase(r, "    "); }, {"continueData"}},
    {"NonAsciiPhrase", [](json& r) { setPhrase(r, "MOWGL\xC3\x8D"); }, {"continueData"}},
    {"LowerCasePhrase", [](json& r) { setPhrase(r, "mowgli"); }, {"continueData"}},
    {"PhraseTooLongForTheBoard", [](json& r) { setPhrase(r, "ABCDEFGHIJKLMNOPQRSTU"); },
     {"continueData"}},
    {"LaterPhraseDamaged", [](json& r) { r["continueData"][1][3][1] = ""; }, {"continueData"}},
    {"NonAsciiCategory", [](json& r) { r["continueData"][1][0][0] = "\xE2\x82\xAC"; },
     {"continueData"}},
    {"BoardDisagreesWithThePhrase", [](json& r) { r["continueData"][2][0][1][4] = "Q"; },
     {"continueData"}},
    {"BonusRoundDealtFirst", [](json& r) { r["continueData"][6][0] = "bonus"; },
     {"continueData"}},
    {"NoLivesLeft", [](json& r) { r["continueData"][7] = 0; }, {"continueData"}},
    {"MoreLivesThanARoundHas", [](json& r) { r["continueData"][7] = kMax; }, {"continueData"}},
    {"NegativeRoundCash", [](json& r) { r["continueData"][3] = -5; }, {"continueData"}},
    {"LargestRoundAndGameCash",
     [](json& r) {
       r["continueData"][3] = kMax;
       r["continueData"][5] = kMax;
     },
     {},
     {},
     true},
    {"LargestBank", [](json& r) { r["totalCash"] = kMax; }, {}, {{"totalCash", kMax}}, true},
    {"LargestCounters",
     [](json& r) {
       for (const char* k : {"totalCashWon", "totalRoundsPlayed", "totalArcadeRoundsPlayed",
                             "bonusRoundWins", "bestRoundWin", "bestGameWin", "autoSolve"})
         r[k] = kMax;
     },
     {},
     {{"totalCashWon", kMax}, {"totalRoundsPlayed", kMax}, {"bonusRoundWins", kMax}},
     true},
    {"LargestWheelBonus", [](json& r) { r["wheelBonus01"] = kMax; }, {}, {{"wheelBonus01", kMax}},
     true},
    {"NegativeBank", [](json& r) { r["totalCash"] = -1; }, {"totalCash"}, {{"totalCash", 0}},
     true},
    {"BankAsFraction", [](json& r) { r["totalCash"] = 12345.0; }, {}, {{"totalCash", 12345}},
     true},
    {"BankAsExponent", [](json& r) { r["totalCash"] = 1e3; }, {}, {{"totalCash", 1000}}, true},
    {"BankAsText", [](json& r) { r["totalCash"] = "12345"; }, {"totalCash"}, {{"totalCash", 0}},
     true},
    {"ExtraLivesOutOfRange", [](json& r) { r["extraLives"] = kMax; }, {"extraLives"},
     {{"extraLives", 0}}, true},
    {"ExtraLifeBonusOutOfRange", [](json& r) { r["extraLifeBonus"] = std::int64_t{1} << 62; },
     {"extraLifeBonus"}, {{"extraLifeBonus", 0}}, true},
    {"SwitchOutOfRange", [](json& r) { r["audio"] = 3; }, {"audio"}, {{"audio", 1}}, true},
    {"CounterPastItsThreshold", [](json& r) { r["freeCount"] = 20; }, {"freeCount"},
     {{"freeCount", 0}}, true},
    {"SeveralAtOnce",
     [](json& r) {
       r["music"] = false;
       r["quickestBonusWin"] = -3;
       setPhrase(r, "");
     },
     {"continueData", "music", "quickestBonusWin"}},
    {"NotJson", nullptr, {}, {}, false, "{\"totalCash\": 5, \"continueData\": [0, [["},
    // Values no stored number can hold: dropped with a copy kept and the player told, never
    // taken for a missing key.
    {"BankWithAFraction", [](json& r) { r["totalCash"] = 5000.5; }, {"totalCash"},
     {{"totalCash", 0}}, true},
    {"BankAt2To63", [](json& r) { r["totalCash"] = 9223372036854775808.0; }, {"totalCash"},
     {{"totalCash", 0}}, true},
    {"BankOf1e308", [](json& r) { r["totalCash"] = 1e308; }, {"totalCash"}, {{"totalCash", 0}},
     true},
    {"BankBeyond64Bits", [](json& r) { r["totalCash"] = "@"; }, {"totalCash"}, {{"totalCash", 0}},
     true, "",
     [](std::string text) {
       const std::size_t at = text.find("\"@\"");
       return text.replace(at, 3, "123456789012345678901234567890");
     }},
    {"ASwitchAsAnObject", [](json& r) { r["music"] = json{{"on", true}}; }, {"music"},
     {{"music", 1}}, true},
    {"OneFractionAmongTheItems", [](json& r) { r["giftShopItems"][0] = 1.5; }, {"giftShopItems"},
     {}, true},
    {"AnItemAsAnObject", [](json& r) { r["giftShopItems"][3] = json::object(); },
     {"giftShopItems"}, {}, true},
    {"AFloatInTheContinueRecord", [](json& r) { r["continueData"][3] = 0.5; }, {"continueData"}},
    {"ListsNestedPast64InTheContinueRecord",
     [](json& r) { r["continueData"][1][0][0] = nestedList(70); }, {"continueData"}},
    {"AByteFlipInAKeyName",
     [](json& r) {
       r["bonusRoundWins"] = 2265;
       renameKey(r, "bonusRoundWins", "bonusRoundWhns");  // 'i' ^ 1
     },
     {"bonusRoundWhns"}, {{"bonusRoundWins", 0}}, true},
    {"TwoSlipsInAKeyName", [](json& r) { renameKey(r, "bestGameWin", "bestGamwWn"); },
     {"bestGamwWn"}, {}, true},
    // Continued games that could never go on.
    {"EveryLetterCalled",
     [](json& r) {
       std::vector<std::string> all;
       for (char ch = 'A'; ch <= 'Z'; ++ch) all.emplace_back(1, ch);
       r["continueData"][4] = letters(all);
     },
     {"continueData"}},
    {"AHiddenLetterAlreadyCalled",
     [](json& r) { r["continueData"][4] = letters({hiddenLetters(r).at(0)}); }, {"continueData"}},
    {"ALetterCalledTwice",
     [](json& r) {
       const std::string x = consonantsNotOnTheBoard(r).at(0);
       r["continueData"][4] = letters({x, x});
     },
     {"continueData"}},
    {"LettersCalledThatTheBoardLacks",
     [](json& r) {
       const auto lacking = consonantsNotOnTheBoard(r);
       r["continueData"][4] = letters({lacking.at(0), lacking.at(1)});
     },
     {}, {}, true},
};
#pragma GCC diagnostic pop

class DamagedRecordTest : public ::testing::TestWithParam<DamagedRecord> {};

TEST_P(DamagedRecordTest, StartsTellsPlaysSavesAndRestartsWithNothingLost) {
  const DamagedRecord& c = GetParam();
  TempDir dir;
  ::chmod(dir.path.c_str(), 0755);
  std::string text = c.rawText;
  if (text.empty()) {
    json record = baseRecord();
    c.damage(record);
    text = record.dump(1);
    if (c.textEdit) text = c.textEdit(text);
  }
  dir.write("Lanternfold.json", text);
  const bool setAside = !c.rawText.empty();
  const bool damaged = setAside || !c.dropped.empty();

  Driver d(Driver::Options{11, dir.path});
  json s = run(d, "state");
  // Told, with the record kept as found.
  ASSERT_EQ(s.contains("recordDamage"), damaged) << s.value("recordDamage", json()).dump();
  if (damaged) {
    const json& rd = s["recordDamage"];
    EXPECT_EQ(rd["droppedKeys"].get<std::vector<std::string>>(), c.dropped);
    EXPECT_TRUE(rd["kept"].get<bool>());
    EXPECT_TRUE(rd["noticeShowing"].get<bool>());
    ASSERT_EQ(copies(dir.path).size(), 1u);
    EXPECT_EQ(modeOf(copies(dir.path)[0]), 0600u);
    std::ifstream in(copies(dir.path)[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), text);
    EXPECT_EQ(rd["keptAt"], copies(dir.path)[0].string());
    EXPECT_EQ(inside(d.game()).ui.recordNoticeWhere->text,
              (dir.path / "").string() + "\n" + copies(dir.path)[0].filename().string());
    run(d, "tap recordNotice.okBtn");
    EXPECT_FALSE(run(d, "state")["recordDamage"]["noticeShowing"].get<bool>());
  } else {
    EXPECT_TRUE(copies(dir.path).empty());
  }
  for (const auto& [key, value] : c.kept) EXPECT_EQ(s["profile"][key], value) << key;

  // Plays: the saved game when it can be continued, else a new one; a few spins and letters.
  run(d, "tapcaption PLAY");
  run(d, "tapcaption ARCADE");
  const double continueOpacity = run(d, "control btn02")["opacity"].get<double>();
  EXPECT_EQ(continueOpacity == 1.0, c.continues && !setAside) << continueOpacity;
  run(d, c.continues && !setAside ? "tapcaption CONTINUE" : "tapcaption NEW GAME");
  EXPECT_EQ(run(d, "state")["screen"], "game");
  for (const char* line : {"swipe 0 -1", "wait 3000", "tap spinBtn", "wait 12000",
                           "tap letterPicker.btn05", "wait 3000", "tap spinBtn", "wait 12000",
                           "tap letterPicker.btn12", "wait 3000", "tap spinBtn", "wait 12000",
                           "tap letterPicker.btn24", "wait 3000"})
    d.handle(line);
  EXPECT_FALSE(run(d, "state")["round"]["usedLetters"].empty()) << "no letter was called";
  // Solved: the round's cash and the life bonus are banked, at the limit where there is one.
  const std::int64_t bankBefore = run(d, "state")["profile"]["totalCash"].get<std::int64_t>();
  solveRound(d);
  s = run(d, "state");
  ASSERT_TRUE(s["round"]["end"].get<bool>()) << "the round was not solved";
  EXPECT_GT(s["profile"]["totalCash"].get<std::int64_t>(), bankBefore == kMax ? kMax - 1 : bankBefore);
  run(d, "deactivate");
  s = run(d, "state");
  expectNoNegative(s["profile"], " after play");
  const json played = s["profile"];

  // Starts again from what was saved: the same values, told of nothing, nothing more kept.
  run(d, "restart");
  s = run(d, "state");
  EXPECT_FALSE(s.contains("recordDamage")) << s["recordDamage"].dump();
  EXPECT_EQ(s["profile"], played);
  expectNoNegative(s["profile"], " after restart");
  // (The earning counters have moved on by the solved round: they are checked at the start.)
  const std::set<std::string> earning = {"freeCount", "letterCount", "noCount", "autoCount"};
  for (const auto& [key, value] : c.kept)
    if ((key != "totalCash" || value == kMax) && earning.count(key) == 0) {
      EXPECT_EQ(s["profile"][key], value) << key;
    }
  EXPECT_EQ(copies(dir.path).size(), damaged ? 1u : 0u);
  EXPECT_EQ(modeOf(dir.path), 0755u);
  for (auto& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedRecordTest, ::testing::ValuesIn(kRecords),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DamagedRecordNotice, SaysSoWhenNoCopyCouldBeKept) {
  TempDir dir;
  json record = baseRecord();
  record["music"] = 3;
  dir.write("Lanternfold.json", record.dump(1));
  // No byte may be written (a full disk): the copy fails, and the notice says so.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(2);
    Driver d(Driver::Options{11, dir.path});
    const json notice = json::parse(d.handle("control recordNotice.textBox"));
    const json state = json::parse(d.handle("state"));
    ::_exit(notice["text"] == "ONE SETTING COULD NOT BE READ, AND NO COPY OF THE RECORD COULD BE "
                              "KEPT." &&
                    !state["recordDamage"]["kept"].get<bool>()
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(copies(dir.path).empty());
}

TEST(DamagedRecordNotice, SaysWhatWasLost) {
  struct Case {
    const char* what;
    std::function<void(json&)> damage;  // null: a record that is no JSON at all
    const char* notice;
  };
  const Case cases[] = {
      {"the whole record", nullptr,
       "YOUR SAVED PROGRESS COULD NOT BE READ. A COPY OF IT WAS KEPT."},
      {"one setting", [](json& r) { r["music"] = 3; },
       "ONE SETTING COULD NOT BE READ. A COPY OF THE RECORD WAS KEPT."},
      {"a misspelt setting", [](json& r) { renameKey(r, "totalCash", "totalCasj"); },
       "ONE SETTING COULD NOT BE READ. A COPY OF THE RECORD WAS KEPT."},
      {"two settings",
       [](json& r) {
         r["music"] = 3;
         r["totalCash"] = 0.25;
       },
       "SOME SETTINGS COULD NOT BE READ. A COPY OF THE RECORD WAS KEPT."},
      {"the saved game", [](json& r) { r["continueData"][7] = 0; },
       "YOUR UNFINISHED GAME COULD NOT BE READ. A COPY OF IT WAS KEPT."},
      {"the saved game and a setting",
       [](json& r) {
         r["continueData"][7] = 0;
         r["audio"] = json::array();
       },
       "YOUR UNFINISHED GAME AND SOME SETTINGS COULD NOT BE READ. A COPY WAS KEPT."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    json record = baseRecord();
    if (c.damage) c.damage(record);
    dir.write("Lanternfold.json", c.damage ? record.dump(1) : std::string("{\"totalCash\": 5,"));
    Driver d(Driver::Options{11, dir.path});
    EXPECT_EQ(run(d, "control recordNotice.textBox")["text"], c.notice);
    EXPECT_TRUE(run(d, "state")["recordDamage"]["kept"].get<bool>());
  }
}


// ---- the data directory, as its owner left it ----


struct DirectoryCase {
  const char* name;
  // Makes the data directory (or what stands in its place) under the test's own; returns the
  // path the game is given and the path whose mode must not change.
  std::function<std::pair<fs::path, fs::path>(const fs::path&)> make;
  unsigned mode;  // the mode that must stay
};

std::pair<fs::path, fs::path> directoryWithMode(const fs::path& base, unsigned mode) {
  const fs::path d = base / "data";
  fs::create_directory(d);
  std::ofstream(d / "Lanternfold.json") << baseRecord().dump(1);
  ::chmod(d.c_str(), mode);
  return {d, d};
}

const DirectoryCase kDirectories[] = {
    {"OpenToOthers", [](const fs::path& b) { return directoryWithMode(b, 0755); }, 0755},
    {"GroupReadable", [](const fs::path& b) { return directoryWithMode(b, 0750); }, 0750},
    {"MadeReadOnlyByItsOwner", [](const fs::path& b) { return directoryWithMode(b, 0555); }, 0555},
    {"ASymlinkToADirectory",
     [](const fs::path& b) {
       auto [target, unused] = directoryWithMode(b, 0755);
       fs::create_directory_symlink(target, b / "link");
       return std::pair{b / "link", target};
     },
     0755},
    {"AFileInItsPlace",
     [](const fs::path& b) {
       const fs::path f = b / "plain";
       std::ofstream(f) << "not a directory";
       ::chmod(f.c_str(), 0644);
       return std::pair{f, f};
     },
     0644},
};

void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << c.name; }


class DataDirectory : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DataDirectory, PlayingAndSavingLeaveItsModeAsItWas) {
  TempDir base;
  const auto made = GetParam().make(base.path);
  const auto& given = made.first;  // plain names: a lambda below reads them
  const auto& watched = made.second;
  const std::string fileBefore = fs::is_regular_file(watched) ? [&] {
    std::ifstream in(watched);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }() : "";
  {
    Driver d(Driver::Options{5, given});
    // Saves: a quit through the dialog and a deactivation, then a new process.
    for (const char* line : {"tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME",
                             "swipe 0 -1", "wait 3000", "tap closeBtn", "tapcaption YES",
                             "deactivate", "restart", "state"})
      run(d, line);
    EXPECT_EQ(run(d, "state")["screen"], "mainMenu");
  }
  EXPECT_EQ(modeOf(watched), GetParam().mode);
  if (!fileBefore.empty()) {
    std::ifstream in(watched);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), fileBefore);
  }
  ::chmod(watched.c_str(), 0700);  // so the test's directory can be removed
}

INSTANTIATE_TEST_SUITE_P(Directories, DataDirectory, ::testing::ValuesIn(kDirectories),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DataDirectory, TheCurrentDirectoryGivenAsDotKeepsItsMode) {
  TempDir base;
  ::chmod(base.path.c_str(), 0755);
  const fs::path before = fs::current_path();
  fs::current_path(base.path);
  {
    Driver d(Driver::Options{5, fs::path(".")});
    for (const char* line : {"tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME",
                             "swipe 0 -1", "wait 3000", "tap closeBtn", "tapcaption YES"})
      run(d, line);
  }
  fs::current_path(before);
  EXPECT_EQ(modeOf(base.path), 0755u);
  EXPECT_TRUE(fs::exists(base.path / "Lanternfold.json"));
}

}  // namespace
