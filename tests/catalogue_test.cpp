// The catalogue: what is compiled in equals the data files, the packs join the pool in pack
// order, a name always pairs with the phrase list after it, and the driver shows the catalogue
// as the program holds it after start-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "content_files.hpp"
#include "headless/driver.hpp"

namespace {

using content_files::DataList;
using glintmoss::Catalogue;
using glintmoss::PuzzlePair;

// Checks the catalogue by rebuilding what it should hold from the content files and comparing
// position by position, so order matters as much as content. The helpers turn file lines into
// category and phrase pairs and report only the first mismatch. The tests go from the built-in
// catalogue, through adding packs, to the JSON the driver returns. Two of them use small
// hand-written catalogues, so their expected lists can be read in place. The order of these names
// is itself an expectation: it fixes pack indexes 0 to 5 and, once added, name positions 17 to 22.
const std::vector<std::string> kPackNames = {"SPORTS",
                                             "PEOPLE",
                                             "VACATION",
                                             "CLASSIC TV",
                                             "MUSICIANS & POP STARS",
                                             "MYTHOLOGICAL CREATURE(S)"};

// The show overloads have to stand above firstDifference: for arguments made of standard types,
// the template finds only overloads declared before it.
std::string show(const std::string& s) { return "\"" + s + "\""; }
std::string show(const PuzzlePair& p) {
  std::string out = "(";
  out.append(show(p.first)).append(", ").append(show(p.second)).append(")");
  return out;
}
// Shortens a list to its first entry and its size, so {"BARN OWL", "SNOWY OWL"} reads ["BARN OWL",
// ... 2 entries].
std::string show(const std::vector<std::string>& l) {
  if (l.empty()) return "[]";
  std::string out = "[";
  out.append(show(l.front())).append(", ... ").append(std::to_string(l.size())).append(" entries]");
  return out;
}

// "" when the lists are equal, otherwise where they first differ: a short message in place of a
// dump of a whole catalogue.
template <typename T>
std::string firstDifference(const std::vector<T>& got, const std::vector<T>& want) {
  // Walks only the length both lists share, so a missing or extra tail is left to the size check
  // below.
  for (std::size_t i = 0; i < got.size() && i < want.size(); ++i)
    if (!(got[i] == want[i]))
      return "entry " + std::to_string(i) + ": " + show(got[i]) + ", expected " + show(want[i]);
  if (got.size() != want.size())
    return std::to_string(got.size()) + " entries, expected " + std::to_string(want.size());
  return "";
}

// Keeps the order of the lines and repeats the category in every pair; no lines give no pairs.
std::vector<PuzzlePair> pairs(const std::string& category, const std::vector<std::string>& lines) {
  std::vector<PuzzlePair> out;
  for (const std::string& p : lines) out.emplace_back(category, p);
  return out;
}

// Returns a reference into lists, so lists must outlive the result. An unknown name fails the test
// without stopping it and yields an empty list, which the caller then compares as usual.
const std::vector<std::string>& dataLines(const std::vector<DataList>& lists,
                                          const std::string& kind, const std::string& name) {
  // Static because the function returns a reference, which must not point at a local that is gone
  // after the return.
  static const std::vector<std::string> none;
  const DataList* l = content_files::find(lists, kind, name);
  EXPECT_NE(l, nullptr) << kind << " " << name;
  return l ? l->lines : none;
}

// The bonus list as the data files give it: the built-in runs in order, then the packs' pairs
// in pack order, each carrying its pack's name.
std::vector<PuzzlePair> expectedBonus(const std::vector<DataList>& lists, bool withPacks) {
  std::vector<PuzzlePair> out;
  for (const std::string& run : content_files::expectedNames("bonus")) {
    auto p = pairs(run, dataLines(lists, "bonus", run));
    out.insert(out.end(), p.begin(), p.end());
  }
  if (withPacks)
    for (const std::string& pack : kPackNames) {
      auto p = pairs(pack, dataLines(lists, "packbonus", pack));
      out.insert(out.end(), p.begin(), p.end());
    }
  return out;
}

// Builds a new catalogue on each call, so a test can change its copy freely. Packs are appended,
// so adding them in another order would move their names and bonus pairs.
Catalogue startedUp() {
  Catalogue c = Catalogue::builtIn();
  for (const std::string& pack : kPackNames) c.addPuzzles(pack);
  return c;
}

TEST(Catalogue, BuiltInHoldsTheDataFilesInTableOrder) {
  const std::vector<DataList> lists = content_files::readContent();
  const Catalogue c = Catalogue::builtIn();
  const std::vector<std::string> names = content_files::expectedNames("category");
  ASSERT_EQ(names.size(), 17u);
  // One entry more than there are names: entry 0 is the list of names and entries 1 to 17 are the
  // phrases. Stopping here on a wrong size keeps the p + 1 index below in range.
  ASSERT_EQ(c.puzzles.size(), 18u);
  EXPECT_EQ(c.puzzles[0], names);
  for (std::size_t p = 0; p < names.size(); ++p)
    EXPECT_EQ(firstDifference(c.puzzles[p + 1], dataLines(lists, "category", names[p])), "")
        << names[p];
  EXPECT_EQ(firstDifference(c.bonusPuzzles, expectedBonus(lists, false)), "");
  EXPECT_EQ(c.puzzlePacks, kPackNames);
  // Both pack tables are indexed by k below, so a wrong size has to end the test first.
  ASSERT_EQ(c.puzzlePack.size(), 6u);
  ASSERT_EQ(c.bonusPuzzlePack.size(), 6u);
  for (std::size_t k = 0; k < kPackNames.size(); ++k) {
    EXPECT_EQ(firstDifference(c.puzzlePack[k], dataLines(lists, "pack", kPackNames[k])), "")
        << kPackNames[k];
    EXPECT_EQ(firstDifference(c.bonusPuzzlePack[k],
                              pairs(kPackNames[k], dataLines(lists, "packbonus", kPackNames[k]))),
              "")
        << kPackNames[k];
  }
}

TEST(Catalogue, StartUpAddsTheSixPacksInPackOrder) {
  const std::vector<DataList> lists = content_files::readContent();
  const Catalogue c = startedUp();
  std::vector<std::string> names = content_files::expectedNames("category");
  names.insert(names.end(), kPackNames.begin(), kPackNames.end());
  ASSERT_EQ(names.size(), 23u);
  EXPECT_EQ(c.puzzles[0], names);
  ASSERT_EQ(c.puzzles.size(), 24u);
  // The built-in names take positions 0 to 16, so the first pack lands at 17 and the sixth at 17 +
  // 5 = 22.
  EXPECT_EQ(c.puzzles[0][17], "SPORTS");
  EXPECT_EQ(c.puzzles[0][22], "MYTHOLOGICAL CREATURE(S)");
  // Every name at position p pairs with phrase list p + 1, the packs' as much as the others.
  for (std::size_t p = 0; p < names.size(); ++p) {
    // The data files keep pack phrases under a kind of their own, so the lookup switches at
    // position 17.
    const std::string kind = p < 17 ? "category" : "pack";
    EXPECT_EQ(firstDifference(c.puzzles[p + 1], dataLines(lists, kind, names[p])), "")
        << "position " << p;
  }
  // A fixed total, because the comparison below takes its expectation from the data files and
  // would still agree if pairs were lost from both sides.
  EXPECT_EQ(c.bonusPuzzles.size(), 973u);
  EXPECT_EQ(firstDifference(c.bonusPuzzles, expectedBonus(lists, true)), "");
  // The packs themselves are left as they were.
  const Catalogue fresh = Catalogue::builtIn();
  // Compared inside EXPECT_TRUE so that a failure does not print the packs' contents.
  EXPECT_TRUE(c.puzzlePack == fresh.puzzlePack);
  EXPECT_TRUE(c.bonusPuzzlePack == fresh.bonusPuzzlePack);
}

TEST(Catalogue, AddingANameAlreadyInThePoolChangesNothing) {
  const Catalogue before = startedUp();
  // Two packs already added, then two names that are not packs at all.
  for (const std::string name : {"SPORTS", "MYTHOLOGICAL CREATURE(S)", "EVENT", "NOT A PACK"}) {
    // A new copy for each name, so a change made by one cannot show up under the next.
    Catalogue c = before;
    c.addPuzzles(name);
    EXPECT_EQ(firstDifference(c.puzzles, before.puzzles), "") << name;
    EXPECT_EQ(firstDifference(c.bonusPuzzles, before.bonusPuzzles), "") << name;
    EXPECT_EQ(c.puzzlePacks, before.puzzlePacks) << name;
  }
  // A pack added once, straight after the build, is not added a second time either.
  Catalogue c = Catalogue::builtIn();
  c.addPuzzles("VACATION");
  const Catalogue once = c;
  c.addPuzzles("VACATION");
  EXPECT_EQ(firstDifference(c.puzzles, once.puzzles), "");
  EXPECT_EQ(firstDifference(c.bonusPuzzles, once.bonusPuzzles), "");
  EXPECT_EQ(c.puzzles[0].back(), "VACATION");
  // VACATION is pack index 2, and its phrases must be the last list just as its name is the last
  // name.
  EXPECT_TRUE(c.puzzles.back() == c.puzzlePack[2]);
}

// A small catalogue of invented content, packs added out of their order: each new name lands at
// position n - 1 with its own list at n, and its bonus pairs follow those already there.
TEST(Catalogue, AnAddedPackPairsItsNameWithTheNextList) {
  Catalogue c;
  c.puzzles = {{"OWLS", "KITES"}, {"BARN OWL", "SNOWY OWL"}, {"BOX KITE"}};
  c.bonusPuzzles = {{"THING", "FEATHER"}};
  c.puzzlePacks = {"LANTERNS", "MOSS", "TIDES"};
  c.puzzlePack = {
      {"PAPER LANTERN", "STORM LANTERN"}, {"PEAT MOSS"}, {"HIGH TIDE", "LOW TIDE", "NEAP TIDE"}};
  c.bonusPuzzlePack = {{{"LANTERNS", "WICK"}}, {{"MOSS", "SPORE"}, {"MOSS", "FROND"}}, {}};

  c.addPuzzles("TIDES");
  c.addPuzzles("LANTERNS");
  // The repeat must leave everything alone. The first call put TIDES at name 2 with list 3, and
  // LANTERNS followed at name 3 with list 4.
  c.addPuzzles("TIDES");
  const std::vector<std::vector<std::string>> puzzles = {{"OWLS", "KITES", "TIDES", "LANTERNS"},
                                                         {"BARN OWL", "SNOWY OWL"},
                                                         {"BOX KITE"},
                                                         {"HIGH TIDE", "LOW TIDE", "NEAP TIDE"},
                                                         {"PAPER LANTERN", "STORM LANTERN"}};
  EXPECT_EQ(c.puzzles, puzzles);
  // TIDES has no bonus pairs, so only the LANTERNS pair joins the one already there.
  const std::vector<PuzzlePair> bonus = {{"THING", "FEATHER"}, {"LANTERNS", "WICK"}};
  EXPECT_EQ(c.bonusPuzzles, bonus);

  c.addPuzzles("MOSS");
  // Names and lists grow together: five names now, and six entries counting the list of names.
  EXPECT_EQ(c.puzzles[0].size() + 1, c.puzzles.size());
  EXPECT_EQ(c.puzzles[0][4], "MOSS");
  EXPECT_EQ(c.puzzles[5], std::vector<std::string>{"PEAT MOSS"});
  ASSERT_EQ(c.bonusPuzzles.size(), 4u);
  EXPECT_EQ(c.bonusPuzzles[2], (PuzzlePair{"MOSS", "SPORE"}));
  EXPECT_EQ(c.bonusPuzzles[3], (PuzzlePair{"MOSS", "FROND"}));

  // With no categories yet, the first pack becomes position 0 with list 1.
  Catalogue bare;
  bare.puzzlePacks = {"MOSS"};
  bare.puzzlePack = {{"PEAT MOSS"}};
  bare.bonusPuzzlePack = {{{"MOSS", "SPORE"}}};
  bare.addPuzzles("MOSS");
  const std::vector<std::vector<std::string>> barePuzzles = {{"MOSS"}, {"PEAT MOSS"}};
  EXPECT_EQ(bare.puzzles, barePuzzles);
  EXPECT_EQ(bare.bonusPuzzles, (std::vector<PuzzlePair>{{"MOSS", "SPORE"}}));
}

TEST(Catalogue, TheDriverShowsTheCatalogueAfterStartUp) {
  const std::vector<DataList> lists = content_files::readContent();
  glintmoss::Driver driver(glintmoss::Driver::Options{});
  const nlohmann::json j = nlohmann::json::parse(driver.handle("catalogue"));
  // Has to stop the test: j is const, and operator[] on a const JSON object must not be given a
  // missing key.
  ASSERT_TRUE(j.contains("categories")) << j.dump().substr(0, 200);

  std::vector<std::string> names = content_files::expectedNames("category");
  names.insert(names.end(), kPackNames.begin(), kPackNames.end());
  ASSERT_EQ(j["categories"].size(), names.size());
  for (std::size_t p = 0; p < names.size(); ++p) {
    // The driver puts name and phrases in one object, so position p holds both and the p + 1
    // offset is gone.
    const nlohmann::json& cat = j["categories"][p];
    EXPECT_EQ(cat["name"], names[p]) << "position " << p;
    EXPECT_EQ(firstDifference(cat["phrases"].get<std::vector<std::string>>(),
                              dataLines(lists, p < 17 ? "category" : "pack", names[p])),
              "")
        << names[p];
  }

  const std::vector<PuzzlePair> bonus = expectedBonus(lists, true);
  // With both sizes settled, the loop can index either side by i.
  ASSERT_EQ(j["bonus"].size(), 973u);
  ASSERT_EQ(bonus.size(), 973u);
  for (std::size_t i = 0; i < bonus.size(); ++i) {
    const nlohmann::json want = nlohmann::json::array({bonus[i].first, bonus[i].second});
    if (j["bonus"][i] != want) {
      ADD_FAILURE() << "bonus pair " << i << ": " << j["bonus"][i].dump() << ", expected "
                    << want.dump();
      // One missing pair would shift all that follow, so only the first mismatch is reported.
      break;
    }
  }

  ASSERT_EQ(j["packs"].size(), 6u);
  for (std::size_t k = 0; k < kPackNames.size(); ++k) {
    const nlohmann::json& pack = j["packs"][k];
    EXPECT_EQ(pack["name"], kPackNames[k]);
    EXPECT_EQ(firstDifference(pack["phrases"].get<std::vector<std::string>>(),
                              dataLines(lists, "pack", kPackNames[k])),
              "")
        << kPackNames[k];
    // Turns the two-element JSON arrays back into pairs so that firstDifference can compare them;
    // at() throws if an element is missing.
    std::vector<PuzzlePair> shown;
    for (const nlohmann::json& pair : pack["bonus"])
      shown.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    EXPECT_EQ(
        firstDifference(shown, pairs(kPackNames[k], dataLines(lists, "packbonus", kPackNames[k]))),
        "")
        << kPackNames[k];
  }
}

}  // namespace
