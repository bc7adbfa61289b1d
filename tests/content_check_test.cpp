// The content check: every phrase of every data file keeps the form the board and the solution
// check rely on, every list has its number of phrases, and no list repeats a phrase. Failures
// name the data file, the line and the rule, one message per offending phrase.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content_files.hpp"
#include "model/board_layout.hpp"

namespace {

using content_files::DataList;

// Both character bounds are inclusive. The lower bound of one word is the same for all kinds, so
// it is checked in formProblems rather than stored here.
struct Limits {
  std::size_t minChars, maxChars, maxWords;
};

// A kind that is neither bonus nor packbonus gets the widest limits, even a misspelt one. The
// manifest test is what compares the kinds themselves.
Limits limitsFor(const std::string& kind) {
  if (kind == "bonus") return {3, 29, 5};
  if (kind == "packbonus") return {3, 20, 4};
  return {2, 34, 8};  // category and pack phrases
}

// The table test compares only the rule names, so a new or renamed rule has to be matched in its
// cases. The detail is only message text.
struct Problem {
  std::string rule;  // alphabet, spacing, length, words, word-length, letters, board
  std::string detail;
};

// Everything wrong with one phrase of a list of the given kind.
std::vector<Problem> formProblems(const std::string& phrase, const std::string& kind) {
  const Limits lim = limitsFor(kind);
  std::vector<Problem> out;
  // Stops at the first bad byte, so a character stored as several bytes gives one message instead
  // of one per byte.
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    // Plain char may be signed. Without this cast a byte such as 0xC3 could be negative and print
    // as FFFFFFC3.
    const unsigned char c = static_cast<unsigned char>(phrase[i]);
    // Nothing is trimmed when a data file is read, so a carriage return before the newline lands
    // here: "CAFE\r" is reported as byte 0x0D at column 5.
    if (c == ' ' || (c >= 'A' && c <= 'Z')) continue;
    char buf[64];
    if (c >= 0x20 && c < 0x7f)
      std::snprintf(buf, sizeof buf, "'%c' at column %zu", c, i + 1);
    else
      std::snprintf(buf, sizeof buf, "byte 0x%02X at column %zu", c, i + 1);
    out.push_back({"alphabet", std::string(buf) + " is not a letter A-Z or a space"});
    break;
  }
  // front() and back() are undefined on an empty string, hence the guard. Empty phrases are
  // reported by the length and words rules.
  if (!phrase.empty() && (phrase.front() == ' ' || phrase.back() == ' '))
    out.push_back({"spacing", "begins or ends with a space"});
  // Names the first double space only. "A  B" is found at index 1 and reported as column 2.
  if (const std::size_t at = phrase.find("  "); at != std::string::npos)
    out.push_back({"spacing", "two spaces in a row at column " + std::to_string(at + 1)});
  // The size includes the spaces; the letters rule further down leaves them out.
  if (phrase.size() < lim.minChars || phrase.size() > lim.maxChars)
    out.push_back({"length", std::to_string(phrase.size()) + " characters, allowed " +
                                 std::to_string(lim.minChars) + "-" +
                                 std::to_string(lim.maxChars)});
  const std::vector<std::string> words = glintmoss::splitWords(phrase);
  if (words.empty() || words.size() > lim.maxWords)
    out.push_back({"words", std::to_string(words.size()) + " words, allowed 1-" +
                                std::to_string(lim.maxWords)});
  std::size_t letters = 0;
  for (const std::string& w : words) {
    letters += w.size();
    // A word wider than a row also makes a line that is too wide, so thirteen letters in one word
    // are reported under both word-length and board.
    if (w.size() > static_cast<std::size_t>(glintmoss::kBoardColumns))
      out.push_back({"word-length", "the word " + w + " has " + std::to_string(w.size()) +
                                        " letters, allowed 1-12"});
  }
  // Separate from the length rule: eight words with 28 letters pass here, yet their seven spaces
  // make 35 characters and break the length limit.
  if (letters > 28) out.push_back({"letters", std::to_string(letters) + " letters, at most 28"});
  // The letter count alone cannot tell whether a phrase fits. Four words of seven letters total
  // 28, but two of them with a space need 15 of the 12 columns, so each takes its own line and the
  // phrase needs four.
  const std::vector<std::string> lines = glintmoss::fillLines(phrase);
  if (lines.size() > static_cast<std::size_t>(glintmoss::kBoardRows))
    out.push_back(
        {"board", "takes " + std::to_string(lines.size()) + " lines of the board, at most 3"});
  for (const std::string& l : lines)
    if (l.size() > static_cast<std::size_t>(glintmoss::kBoardColumns))
      out.push_back({"board", "the line '" + l + "' takes " + std::to_string(l.size()) +
                                  " columns, at most 12"});
  return out;
}

// Each problem starts with a newline, so the result can follow the quoted phrase directly; with no
// problems it is empty.
std::string describe(const std::vector<Problem>& problems) {
  std::string s;
  for (const Problem& p : problems) s += "\n    [" + p.rule + "] " + p.detail;
  return s;
}

// As a set this drops order and repeats, so two board problems count as one broken rule.
std::set<std::string> rules(const std::vector<Problem>& problems) {
  std::set<std::string> out;
  for (const Problem& p : problems) out.insert(p.rule);
  return out;
}

// ---- the check's own rules, on phrases made up to sit on each side of each limit ----

TEST(ContentCheck, TheFormRulesCatchEachFaultAndPassTheLimits) {
  // The broken set must match exactly: an empty one means the phrase passes, and an unexpected
  // extra rule fails the case as well.
  struct Case {
    const char* phrase;
    const char* kind;
    std::set<std::string> broken;
  };
  const std::vector<Case> cases = {
      {"AB", "category", {}},
      {"A", "category", {"length"}},
      {"ABC", "bonus", {}},
      {"AB", "bonus", {"length"}},
      {"AB", "packbonus", {"length"}},
      {"", "category", {"length", "words"}},
      {"Ab", "category", {"alphabet"}},
      {"ROCK N ROLL!", "category", {"alphabet"}},
      {"CAFE\r", "category", {"alphabet"}},
      {" AB", "category", {"spacing"}},
      {"AB ", "category", {"spacing"}},
      {"A  B", "category", {"spacing"}},
      {"ABCDEFGHIJKL", "category", {}},
      {"ABCDEFGHIJKLM", "category", {"word-length", "board"}},
      {"A B C D E F G H", "category", {}},
      {"A B C D E F G H I", "category", {"words"}},
      // 34 characters and 27 letters in eight words, on three full lines.
      {"AAA BBB CCCC DDD EEE FFFF GGG HHHH", "category", {}},
      // 35 characters, though 28 letters on three lines.
      {"AAA BBB CCCC DDD EEE FFFF GGGG HHHH", "category", {"length"}},
      {"ABCDEFGHIJKL ABCDEFGHIJKL ABCD", "category", {}},
      {"ABCDEFGHIJKL ABCDEFGHIJKL ABCDE", "category", {"letters"}},
      // Four words of seven letters: each takes a line of its own, four lines.
      {"AAAAAAA BBBBBBB CCCCCCC DDDDDDD", "category", {"board"}},
      {"ABCDEFGHIJ ABCDEFGHIJ ABCDEFG", "bonus", {}},
      {"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGH", "category", {}},
      {"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGH", "bonus", {"length"}},
      {"AB CD EF GH IJ", "bonus", {}},
      {"AB CD EF GH IJ KL", "bonus", {"words"}},
      {"AB CD EF GH IJ", "packbonus", {"words"}},
      {"ABCDE FGHI JKLM NOPQ", "packbonus", {}},
      {"ABCDE FGHIJ KLMN OPQR", "packbonus", {"length"}},
  };
  for (const Case& c : cases) {
    const std::vector<Problem> found = formProblems(c.phrase, c.kind);
    EXPECT_EQ(rules(found), c.broken) << c.kind << " \"" << c.phrase << "\":" << describe(found);
  }
}

// ---- the content itself ----

TEST(ContentCheck, TheManifestListsTheCatalogueInOrder) {
  const std::vector<DataList> lists = content_files::readContent();
  const auto& expected = content_files::kExpected;
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(lists.size(), expected.size()) << "lists in the manifest";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lists[i].kind, expected[i].kind) << "manifest entry " << i + 1;
    EXPECT_EQ(lists[i].name, expected[i].name) << "manifest entry " << i + 1;
    // An unreadable file yields no lines, which the form and repeat tests would pass without a
    // word.
    EXPECT_TRUE(lists[i].readable) << lists[i].path << ": cannot be read";
  }
  // The table itself adds up to the catalogue's totals.
  std::map<std::string, std::size_t> total;
  // Sums by kind, since a name such as EVENT stands under both category and bonus. Changing a
  // count in the table means changing its total below too.
  for (const auto& e : expected) total[e.kind] += e.count;
  EXPECT_EQ(total["category"], 2321u);
  EXPECT_EQ(total["bonus"], 708u);
  EXPECT_EQ(total["pack"], 586u);
  EXPECT_EQ(total["packbonus"], 265u);
}

TEST(ContentCheck, EveryListHasItsNumberOfPhrases) {
  const std::vector<DataList> lists = content_files::readContent();
  for (const auto& e : content_files::kExpected) {
    // Points into lists, which therefore has to stay alive throughout the loop.
    const DataList* l = content_files::find(lists, e.kind, e.name);
    if (!l) {
      ADD_FAILURE() << "no " << e.kind << " list named " << e.name << " in the manifest";
      continue;
    }
    // The failure is placed at the file's last line, whose number equals the count of phrases
    // found.
    if (l->lines.size() != e.count)
      ADD_FAILURE_AT(l->path.c_str(), static_cast<int>(l->lines.size()))
          << l->file << ": [count] " << l->lines.size() << " phrases, expected " << e.count
          << " for " << e.kind << " " << e.name;
  }
}

TEST(ContentCheck, EveryPhraseHasTheFormOfThePuzzleBoard) {
  std::size_t checked = 0, bad = 0;
  for (const DataList& l : content_files::readContent()) {
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      ++checked;
      const std::vector<Problem> found = formProblems(l.lines[i], l.kind);
      if (found.empty()) continue;
      // Counts phrases, not problems: one phrase breaking three rules adds one.
      ++bad;
      const int line = static_cast<int>(i + 1);
      ADD_FAILURE_AT(l.path.c_str(), line)
          << l.file << ":" << line << ": \"" << l.lines[i] << "\"" << describe(found);
    }
  }
  std::cout << "content check: " << checked << " phrases, " << bad << " with a fault\n";
}

TEST(ContentCheck, NoListRepeatsAPhrase) {
  for (const DataList& l : content_files::readContent()) {
    // Starts afresh for each list, so the same phrase in two different lists is allowed.
    std::map<std::string, std::size_t> firstLine;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      const auto [at, fresh] = firstLine.emplace(l.lines[i], i + 1);
      if (fresh) continue;
      const int line = static_cast<int>(i + 1);
      ADD_FAILURE_AT(l.path.c_str(), line) << l.file << ":" << line << ": [repeat] \"" << l.lines[i]
                                           << "\" already stands at line " << at->second;
    }
  }
}

// The bonus round shows R S T L N E before the player chooses. A bonus phrase whose other letters
// are all vowels would then show every consonant at once and leave nothing to choose for.
bool onlyVowelsHiddenInTheBonusRound(const std::string& phrase) {
  for (const char c : phrase)
    if (c >= 'A' && c <= 'Z' && std::string("RSTLNE").find(c) == std::string::npos &&
        std::string("AEIOU").find(c) == std::string::npos)
      return false;
  return true;
}

TEST(ContentCheck, EveryBonusPhraseKeepsAConsonantHiddenPastTheGivenLetters) {
  // The rule itself, on made-up phrases.
  EXPECT_TRUE(onlyVowelsHiddenInTheBonusRound("STONE RAIL"));
  EXPECT_TRUE(onlyVowelsHiddenInTheBonusRound("TREE"));
  EXPECT_FALSE(onlyVowelsHiddenInTheBonusRound("STONE PATH"));
  EXPECT_FALSE(onlyVowelsHiddenInTheBonusRound("MOSS"));

  for (const DataList& l : content_files::readContent()) {
    if (l.kind != "bonus" && l.kind != "packbonus") continue;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      if (!onlyVowelsHiddenInTheBonusRound(l.lines[i])) continue;
      const int line = static_cast<int>(i + 1);
      ADD_FAILURE_AT(l.path.c_str(), line)
          << l.file << ":" << line << ": [bonus] \"" << l.lines[i]
          << "\" hides only vowels once R S T L N E are shown";
    }
  }
}

// Prints how the phrases sit on the board: how many take one, two and three lines, per list and
// in all. Faults are the form test's business; this one only reports.
TEST(ContentCheck, ReportsTheBoardShapeMix) {
  std::size_t all[4] = {0, 0, 0, 0};  // one, two, three, more lines
  std::cout << "board shapes (1 line / 2 lines / 3 lines / more):\n";
  for (const DataList& l : content_files::readContent()) {
    std::size_t mix[4] = {0, 0, 0, 0};
    for (const std::string& p : l.lines) {
      const std::size_t n = glintmoss::fillLines(p).size();
      // The bucket is the line count less one, with four or more lines sharing the last. Zero
      // lines is handled apart because subtracting one from an unsigned zero would wrap far past
      // the array.
      ++mix[n == 0 ? 0 : std::min<std::size_t>(n, 4) - 1];
    }
    char row[160];
    std::snprintf(row, sizeof row, "  %-48s %4zu %4zu %4zu %4zu\n", l.file.c_str(), mix[0], mix[1],
                  mix[2], mix[3]);
    std::cout << row;
    for (int k = 0; k < 4; ++k) all[k] += mix[k];
  }
  const std::size_t total = all[0] + all[1] + all[2] + all[3];
  // Guards the percentages against dividing by zero, and makes a run that read no phrases fail.
  ASSERT_GT(total, 0u);
  char sum[200];
  std::snprintf(sum, sizeof sum,
                "  all %zu phrases: %zu one line (%.1f%%), %zu two lines (%.1f%%), %zu three "
                "lines (%.1f%%), %zu more\n",
                total, all[0], 100.0 * all[0] / total, all[1], 100.0 * all[1] / total, all[2],
                100.0 * all[2] / total, all[3]);
  std::cout << sum;
  RecordProperty("phrases", static_cast<int>(total));
  RecordProperty("oneLine", static_cast<int>(all[0]));
  RecordProperty("twoLines", static_cast<int>(all[1]));
  RecordProperty("threeLines", static_cast<int>(all[2]));

  // For the reviewers: bonus phrases that also stand in the category list of the same name.
  const std::vector<DataList> lists = content_files::readContent();
  for (const DataList& b : lists) {
    if (b.kind != "bonus") continue;
    // A bonus list without a category of its name, such as THING, has nothing to compare with.
    const DataList* c = content_files::find(lists, "category", b.name);
    if (!c) continue;
    const std::set<std::string> inCategory(c->lines.begin(), c->lines.end());
    std::size_t shared = 0;
    // count is 0 or 1 for a set, so this adds one for each bonus phrase found in the category.
    // Sharing is only printed, never failed.
    for (const std::string& p : b.lines) shared += inCategory.count(p);
    if (shared > 0)
      std::cout << "  note: " << shared << " phrase(s) of " << b.file << " also stand in "
                << c->file << "\n";
  }
}

}  // namespace
