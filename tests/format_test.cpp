// Money formatting, the random comparison and its sort, the small text helpers, the tally.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/game_controller.hpp"
#include "headless/headless_device.hpp"

using namespace glintmoss;

namespace {
// A list of values written the short way.
template <class... T>
Value::List list(T&&... xs) {
  // Wrapping every argument in its own Value lets lists nest: list(list("a"), list("c")) has two
  // elements, each itself a list.
  return Value::List{Value(std::forward<T>(xs))...};
}
}  // namespace

// The text in the field before the call, the two flags passed on, and the text that must replace
// it.
struct FieldCase {
  const char* in;
  bool dollar, cents;
  const char* out;
};

class FieldForm : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldForm, RewritesTheTextStandingInTheField) {
  Control a("a"), b("b");
  a.text = GetParam().in;
  b.text = GetParam().in;
  // Both fields start with the same text and must end alike, so the rewriting has to reach every
  // field of the list.
  addCommas({&a, &b}, GetParam().dollar, GetParam().cents);
  EXPECT_EQ(a.text, GetParam().out);
  EXPECT_EQ(b.text, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FieldForm,
    ::testing::Values(
        FieldCase{"1234567", true, false, "$1,234,567"}, FieldCase{"999", true, false, "$999"},
        FieldCase{"1000", true, false, "$1,000"}, FieldCase{"15000", false, false, "15,000"},
        FieldCase{"12", true, true, "$12.00"}, FieldCase{"1234.5", false, true, "1,234.50"},
        FieldCase{"1234.56", true, true, "$1,234.56"}, FieldCase{"100", true, false, "$100"},
        FieldCase{"100000", true, false, "$100,000"}, FieldCase{"0", true, false, "$0"},
        FieldCase{"", true, false, "$"}, FieldCase{"", false, false, ""},
        // every character takes part in the grouping
        FieldCase{"-1000", false, false, "-1,000"}, FieldCase{"1,000", true, false, "$1,,000"},
        // a point with nothing after it: the last three characters are the cents part
        FieldCase{"12.", true, true, "$12."}));

// Unlike FieldCase, the input is a value that may be a whole number, a fraction or text; the
// spelled-out types in the table choose which of these a case exercises.
struct ValueCase {
  GlobalFunctions::FormatValue in;
  bool dollar, cents;
  const char* out;
};

class ValueForm : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueForm, FormatsTheValueIntoItsField) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  Control f("f");
  gf.addCommas({GetParam().in}, {&f}, GetParam().dollar, GetParam().cents);
  EXPECT_EQ(f.text, GetParam().out);
}

// Digits past those shown are cut, not rounded: 1234.5678 gives 1,234.56 and 1234.9 without cents
// gives 1,234. The minus sign is dropped, so -250 shows as $250, where the field form above keeps
// it. Letters inside a text are skipped, and a dollar sign already there is not doubled.
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueForm,
    ::testing::Values(ValueCase{std::int64_t{1500}, true, false, "$1,500"},
                      ValueCase{1234.5678, true, true, "$1,234.56"},
                      ValueCase{1234.9, true, false, "$1,234"},
                      ValueCase{std::int64_t{-250}, true, false, "$250"},
                      ValueCase{std::string("12ab34"), true, false, "$1,234"},
                      ValueCase{std::int64_t{5}, false, true, "5.00"},
                      ValueCase{std::int64_t{1000}, true, false, "$1,000"},
                      ValueCase{999.99, true, false, "$999"}, ValueCase{12.5, false, true, "12.50"},
                      ValueCase{std::int64_t{0}, true, false, "$0"},
                      ValueCase{std::int64_t{1234567890123}, true, false, "$1,234,567,890,123"},
                      ValueCase{std::string("12."), true, true, "$12."},
                      ValueCase{std::string("$12."), true, true, "$12."}));

TEST(ValueForm, PlacesWithoutAFieldGoToCommaStringAndOnlyTheLastRemains) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  Control f("f");
  gf.commaString = "old";
  // Three values meet two places: the first has a field, the second a null one and the third none
  // at all. The last two both land in commaString, where 3,000 replaces 2,000 just as that
  // replaced "old".
  gf.addCommas({std::int64_t{1000}, std::int64_t{2000}, std::int64_t{3000}}, {&f, nullptr}, true,
               false);
  EXPECT_EQ(f.text, "$1,000");
  EXPECT_EQ(gf.commaString, "$3,000");
}

TEST(Shuffle, AnswersByTheDrawAndMinusOneAtExactlyHalf) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  // Queued draws are used in order. Exactly 0.5 falls on the -1 side, so only a draw above one
  // half, such as 0.5000001, answers 1.
  for (double v : {0.5, 0.0, 0.25}) dev.random.queue(v);
  dev.random.queue(0.5000001);
  EXPECT_EQ(gf.shuffle(), -1);
  EXPECT_EQ(gf.shuffle(), -1);
  EXPECT_EQ(gf.shuffle(), -1);
  EXPECT_EQ(gf.shuffle(), 1);
}

TEST(Shuffle, SortingWithItAlwaysEndsAndKeepsEveryElementOnce) {
  HeadlessDevice dev(1234);
  GlobalFunctions gf(dev.scheduler, dev.random);
  std::map<int, int> firstSeen;  // for a list of 3, how often each element comes first
  for (int trial = 0; trial < 1000; ++trial) {
    // Lengths run from 0 to 39, so the empty and the one-element list are sorted as well, and each
    // length comes up 25 times.
    std::size_t n = static_cast<std::size_t>(trial % 40);
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
    gf.shuffleList(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(sorted[i], static_cast<int>(i));
    if (n == 3) ++firstSeen[v[0]];
  }
  // Among the 25 lists of three, each element must have come first at least once.
  EXPECT_EQ(firstSeen.size(), 3u);  // the order does change
}

TEST(SortWith, AContradictoryComparisonStillKeepsEveryElement) {
  std::vector<std::string> v{"d", "a", "c", "b", "e", "a"};
  int calls = 0;
  // The answers cycle through -1, 0 and 1 whatever the arguments are. std::sort has undefined
  // behaviour with such a comparison, so stableSortWith must not rest on a consistent order. No
  // particular order is expected afterwards, hence the sort before the check; the repeated "a"
  // shows that equal elements are not merged.
  stableSortWith(v, [&](const std::string&, const std::string&) { return (calls++ % 3) - 1; });
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<std::string>{"a", "a", "b", "c", "d", "e"}));
}

TEST(TextHelpers, TimeAndSeconds) {
  EXPECT_EQ(GlobalFunctions::gameTime(75), "1:15");
  EXPECT_EQ(GlobalFunctions::gameTime(65), "1:05");
  EXPECT_EQ(GlobalFunctions::gameTime(9), "0:09");
  // The first flag pads to two digits and the second puts a colon in front; each works without the
  // other, as the cases for 7 show.
  EXPECT_EQ(GlobalFunctions::gameSeconds(12, true, true), ":12");
  EXPECT_EQ(GlobalFunctions::gameSeconds(12), "12");
  EXPECT_EQ(GlobalFunctions::gameSeconds(7, true, true), ":07");
  EXPECT_EQ(GlobalFunctions::gameSeconds(7, true, false), "07");
  EXPECT_EQ(GlobalFunctions::gameSeconds(7, false, true), ":7");
  EXPECT_EQ(GlobalFunctions::gameSeconds(7), "7");
  Control f("f");
  GlobalFunctions::calculateGameTime(125, &f);
  EXPECT_EQ(f.text, "2:05");
}

TEST(TextHelpers, NaturalCompareAndChunks) {
  // Only the first character decides, and an empty text is not a digit.
  EXPECT_TRUE(GlobalFunctions::isDigit("7a"));
  EXPECT_FALSE(GlobalFunctions::isDigit("a7"));
  EXPECT_FALSE(GlobalFunctions::isDigit(""));
  // The arguments are the text, its length and a start. The chunk is the run of digits or of
  // non-digits from the start, and it stops at the given length: with 3 instead of 6 the "12" is
  // cut to "1".
  EXPECT_EQ(GlobalFunctions::getChunk("ab12cd", 6, 0), "ab");
  EXPECT_EQ(GlobalFunctions::getChunk("ab12cd", 6, 2), "12");
  EXPECT_EQ(GlobalFunctions::getChunk("ab12cd", 3, 2), "1");
  // Runs of digits compare as numbers, so 2 comes before 10 although the character 2 sorts after
  // 1.
  EXPECT_LT(GlobalFunctions::compare("file2", "file10"), 0);
  EXPECT_GT(GlobalFunctions::compare("file10", "file2"), 0);
  EXPECT_EQ(GlobalFunctions::compare("a1", "a1"), 0);
  EXPECT_GT(GlobalFunctions::compare("007", "7"), 0);  // leading zeros count
  EXPECT_EQ(GlobalFunctions::compare("a13", "a12"), 1);
  EXPECT_LT(GlobalFunctions::compare("abc", "abd"), 0);
  EXPECT_LT(GlobalFunctions::compare("ab", "ab1"), 0);
  EXPECT_EQ(GlobalFunctions::shortestFirst("aa", "b"), 1);
  EXPECT_EQ(GlobalFunctions::longestFirst("aa", "b"), -1);
  // Only the lengths count, so different texts of the same length compare as equal.
  EXPECT_EQ(GlobalFunctions::shortestFirst("aa", "bb"), 0);
}

TEST(ListHelpers, RemoveAndSwap) {
  Value::List flat = list("a", "b", "a", 3);
  GlobalFunctions::removeAllIndexesOf(flat, list("a", 3));
  EXPECT_EQ(flat, (list("b")));
  Value::List nested = list(list("a", "b"), list("b", "c"));
  // In a list of lists the removal works inside each inner list and keeps the inner lists
  // themselves.
  GlobalFunctions::removeAllIndexesOf(nested, list("b"));
  EXPECT_EQ(nested, (list(list("a"), list("c"))));
  Value::List sw = list(1, 2, 3);
  EXPECT_EQ(GlobalFunctions::swapIndexes(0, 2, sw), (list(3, 2, 1)));
  std::vector<double> d{3, 1, 3, 2, 1};
  GlobalFunctions::removeDuplicates(d);
  // The result comes out ascending, not in the order of first appearance, which would be 3, 1, 2.
  EXPECT_EQ(d, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(GlobalFunctions::getLastChar("ABC"), "C");
  EXPECT_EQ(GlobalFunctions::getLastChar(""), "");
  Control f("f");
  GlobalFunctions::removeStringIndex(1, "ABC", &f);
  EXPECT_EQ(f.text, "AC");
  // An index past the end removes nothing, but the field is still written: it held "AC" from the
  // call before.
  GlobalFunctions::removeStringIndex(9, "ABC", &f);
  EXPECT_EQ(f.text, "ABC");
}

TEST(Tally, CountsInStepsOfTwoHundredThenShowsTheEndAndCompletes) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  Control f("f");
  int done = 0;
  std::vector<std::string> shown;
  gf.tally(0, 10000, &f, true, false, [&] { ++done; });
  // 10000 / 200 makes 50 steps. The loop advances once more than that, so the end stands after the
  // fiftieth tick and the completion must have run by the fifty-first.
  EXPECT_EQ(gf.tallyArr().stepsLeft, 50);
  EXPECT_EQ(gf.tallyArr().step, 200);
  EXPECT_EQ(gf.tallyTimer()->interval(), 50);
  for (int i = 0; i < 51; ++i) {
    dev.scheduler.advance(50);
    shown.push_back(f.text);
  }
  EXPECT_EQ(shown.front(), "$200");
  EXPECT_EQ(shown[49], "$10,000");
  EXPECT_EQ(done, 1);
  // The tally has to stop by itself; a timer still running would raise the count here.
  dev.scheduler.advance(1000);
  EXPECT_EQ(done, 1);
}

TEST(Tally, ADifferenceUnderTwoHundredShowsTheEndOnTheFirstTick) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  Control f("f");
  int done = 0;
  gf.tally(100, 250, &f, true, false, [&] { ++done; });
  // 150 is less than one step of 200, so no whole step remains and the end shows without the clock
  // moving.
  EXPECT_EQ(gf.tallyArr().stepsLeft, 0);
  dev.scheduler.runDue();
  EXPECT_EQ(f.text, "$250");
  EXPECT_EQ(done, 1);
}

TEST(Tally, WithCentsTheStepsKeepTheirFraction) {
  HeadlessDevice dev;
  GlobalFunctions gf(dev.scheduler, dev.random);
  Control f("f");
  gf.tally(0, 1000.5, &f, true, true);
  // 1000.5 / 200 holds 5 whole steps, and the difference is then spread evenly over them: 1000.5 /
  // 5 = 200.1.
  EXPECT_EQ(gf.tallyArr().stepsLeft, 5);
  EXPECT_DOUBLE_EQ(gf.tallyArr().step, 200.1);
  // The first step shows after 5 ms and the end by 30 ms, so this tally ticks far faster than the
  // 50 ms one above.
  dev.scheduler.advance(5);
  EXPECT_EQ(f.text, "$200.10");
  dev.scheduler.advance(25);
  EXPECT_EQ(f.text, "$1,000.50");
}
