// The announcements a player who cannot see the screen hears: a round told in order as it is
// played, the wheel's landings, the bonus clock with its urgent last seconds, the advert, and
// the rule that keeps them from piling up (the newest wins).
#include "access/announcer.hpp"
#include "ads/house_ad_service.hpp"
#include "headless/driver.hpp"
#include "round_play.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

std::vector<std::string> heardTexts(Player& p) {
  std::vector<std::string> out;
  for (const Announcement& a : p.game->announcer().take()) {
    EXPECT_FALSE(a.assertive) << a.text;
    out.push_back(a.text);
  }
  return out;
}

std::string text(Player& p, const std::string& path) { return gameControl(*p.game, path).text; }

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Spins, stops on a cash slot and waits for the picker.
void spinToCash(Player& p) {
  ASSERT_TRUE(spinAndStopOnLook(p, 1));
  p.wait(2300);
}

}  // namespace

TEST(Announcements, ARoundIsToldInTheOrderItIsPlayed) {
  Player p;
  startArcade(p, "SILVER MOON");
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"Round 1 of 4, normal round. Category: " +
                                                    text(p, "levelBox") +
                                                    ". 2 words: 6, 4 letters. 10 lives"});
  p.wait(2500);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{});

  // The landing, as the spin box shows it, then what the letter found and the cash it made.
  spinToCash(p);
  const std::string landed = text(p, "spinBox");
  ASSERT_EQ(landed.front(), '$');
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{landed + ". Pick a consonant"});
  ASSERT_TRUE(call(p, "L"));
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"1 L. Cash " + landed});
  settle(p);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{});

  // A letter not there costs a life, told with it.
  spinToCash(p);
  heardTexts(p);
  ASSERT_TRUE(call(p, "B"));
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"No B. 9 lives left"});
  settle(p);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{});

  // Another letter found.
  spinToCash(p);
  heardTexts(p);
  ASSERT_TRUE(call(p, "N"));
  settle(p);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"1 N. Cash " + text(p, "currentCashBox")});

  // Solve entry's prompt, then the praise and the results card's figures.
  openSolve(p);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"TAP ENTER TO SUBMIT YOUR ANSWER"});
  type(p, hiddenLetters(p));
  heardTexts(p);
  ASSERT_TRUE(p.tapCaption("ENTER"));
  const std::vector<std::string> done = heardTexts(p);
  ASSERT_EQ(done.size(), 1u);
  const std::string praise = text(p, "feedbackBox");
  EXPECT_EQ(done[0].rfind(praise.substr(0, praise.find_last_not_of(' ') + 1) + " Round solved! Round 1. Round total " +
                              text(p, "gameOverBox.roundTotalBox"),
                          0),
            0u)
      << done[0];
  EXPECT_NE(done[0].find("Bank " + text(p, "gameOverBox.totalBox")), std::string::npos) << done[0];
  EXPECT_TRUE(endsWith(done[0], "Swipe down for the next round")) << done[0];

  // The next round is told as it starts.
  p.wait(1500);
  p.swipe(0, 1);
  const std::vector<std::string> next = heardTexts(p);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].rfind("Round 2 of 4, ", 0), 0u) << next[0];
}

TEST(Announcements, ABankruptIsToldWithTheLifeItCost) {
  Player p;
  startArcade(p, "SILVER MOON");
  p.wait(2500);
  heardTexts(p);
  ASSERT_TRUE(spinAndStopOnLook(p, 2));
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"Bankrupt. 9 lives left"});
}

TEST(Announcements, ThePhrasesShapeCountsLettersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"SILVER MOON", "2 words: 6, 4 letters"},
      {"A", "1 word: 1 letter"},
      {"LANTERN", "1 word: 7 letters"},
      {"ROCK 'N' ROLL", "3 words: 4, 1, 4 letters"},
      {"TWO OLD OWLS SAT ON A BRANCH", "7 words: 3, 3, 4, 3, 2, 1, 6 letters"},
  };
  for (const auto& [phrase, shape] : cases) EXPECT_EQ(Announcer::phraseShape(phrase), shape);
}

// The bonus puzzle of the fixture is "MOSS GLOW"; the countdown starts at 0:32.
TEST(Announcements, TheBonusClockIsToldAtItsMarksAndUrgentlyInItsLastTenSeconds) {
  Player p;
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  p.wait(1500);
  EXPECT_EQ(heardTexts(p), (std::vector<std::string>{
                               "Free play, bonus round. Category: THING. 2 words: 4, 4 letters. "
                               "Pick an envelope for your prize: B, O, N, U or S"}));
  p.draws({0.0});
  ASSERT_TRUE(p.tap("bonus01"));
  p.wait(2500);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{
                               "R, S, T, L, N and E are shown. Choose 5 more consonants."});
  for (const char* l : {"B", "C", "D", "F", "H", "A"}) ASSERT_TRUE(call(p, l)) << l;
  p.game->announcer().take();
  p.wait(1500);
  ASSERT_EQ(p.rs().bonusTimerLength, 32);
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{
                               "32 seconds to solve. Type the missing letters, then ENTER"});
  // Second by second: what is said, and whether it interrupts.
  std::vector<std::pair<std::int64_t, Announcement>> told;
  while (p.rs().bonusTimerLength > 0) {
    p.wait(1000);
    for (Announcement& a : p.game->announcer().take())
      told.emplace_back(p.rs().bonusTimerLength, std::move(a));
  }
  const std::vector<std::pair<std::int64_t, std::string>> polite = {{30, "30 seconds"},
                                                                   {20, "20 seconds"}};
  const std::vector<std::pair<std::int64_t, std::string>> urgent = {
      {10, "10 seconds"}, {5, "5"}, {4, "4"}, {3, "3"}, {2, "2"}, {1, "1"}};
  ASSERT_EQ(told.size(), polite.size() + urgent.size() + 1);
  for (std::size_t i = 0; i < polite.size(); ++i) {
    EXPECT_EQ(told[i].first, polite[i].first);
    EXPECT_EQ(told[i].second.text, polite[i].second);
    EXPECT_FALSE(told[i].second.assertive) << told[i].second.text;
  }
  for (std::size_t i = 0; i < urgent.size(); ++i) {
    const auto& [at, a] = told[polite.size() + i];
    EXPECT_EQ(at, urgent[i].first);
    EXPECT_EQ(a.text, urgent[i].second);
    EXPECT_TRUE(a.assertive) << a.text;
  }
  // At 0:00 the card: the prize that was in the envelope and the phrase.
  const Announcement& last = told.back().second;
  EXPECT_FALSE(last.assertive);
  EXPECT_NE(last.text.find("Out of time. The prize was " + Announcer::money(p.rs().bonusValue) +
                           ". The phrase was MOSS GLOW"),
            std::string::npos)
      << last.text;
}

TEST(Announcements, TheNewestWinsWhenTheyPileUp) {
  // Three wait at most; a fourth drops the oldest. Parts said in one instant are one.
  AnnouncementQueue q;
  q.push("$450", false, 10);
  q.push("Pick a consonant", false, 10);
  q.push("No B", false, 20);
  q.push("GREAT JOB! ", false, 30);
  q.push("Round solved!", false, 30);
  q.push("   ", false, 35);
  q.push("5", true, 40);
  const std::vector<Announcement> left = q.take();
  ASSERT_EQ(left.size(), AnnouncementQueue::kKept);
  EXPECT_EQ(left[0].text, "No B");
  EXPECT_EQ(left[1].text, "GREAT JOB! Round solved!");
  EXPECT_FALSE(left[1].assertive);
  EXPECT_EQ(left[2].text, "5");
  EXPECT_TRUE(left[2].assertive);
  EXPECT_TRUE(q.take().empty());

  // In play: a countdown left to run with nobody taking keeps only its last three seconds.
  Player p;
  p.in().catalogue = onePhrase("LANTERN");
  p.freePlayRound("BONUS ROUND");
  p.wait(1500);
  p.draws({0.0});
  ASSERT_TRUE(p.tap("bonus01"));
  p.wait(2500);
  for (const char* l : {"B", "C", "D", "F", "H", "A"}) ASSERT_TRUE(call(p, l)) << l;
  p.wait(1500);
  p.game->announcer().take();
  p.wait(30 * 1000);
  ASSERT_EQ(p.rs().bonusTimerLength, 2);
  const std::vector<Announcement> piled = p.game->announcer().take();
  ASSERT_EQ(piled.size(), 3u);
  EXPECT_EQ(piled[0].text, "4");
  EXPECT_EQ(piled[1].text, "3");
  EXPECT_EQ(piled[2].text, "2");
  EXPECT_TRUE(piled[0].assertive && piled[1].assertive && piled[2].assertive);
}

TEST(Announcements, FreePlayResultsAndTheAdvertWithHowToCloseIt) {
  Player p;
  startFreePlay(p, "NORMAL ROUND", "SILVER MOON");
  for (int result = 1; result <= 5; ++result) {
    if (result > 1) p.swipe(0, -1);
    p.wait(2500);
    solveByTyping(p);
    p.wait(1300);
    ASSERT_TRUE(p.rs().end);
    // A free-play result tells the round's total alone: nothing is banked.
    const std::vector<std::string> told = heardTexts(p);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("Well done! Free Play. Round total $"), std::string::npos)
        << told.back();
    EXPECT_EQ(told.back().find("Bank"), std::string::npos) << told.back();
  }
  p.wait(HouseAdService::kPresentMs);
  ASSERT_TRUE(p.dev->ads.interstitialShowing());
  const std::string app = p.control("interstitial.card.name").text;
  EXPECT_EQ(heardTexts(p),
            std::vector<std::string>{"Advert: " + app +
                                     ". Close it with its X button, a tap beside it, or Escape"});
  ASSERT_TRUE(p.closeAdvert());
  EXPECT_EQ(heardTexts(p), std::vector<std::string>{"Advert closed"});
}

TEST(Announcements, TheDriverHandsThemOutOnceAsJson) {
  Driver d(Driver::Options{});
  EXPECT_EQ(d.handle("announcements"), R"({"announcements":[],"ok":true})");
  d.handle("tapcaption PLAY");
  d.handle("tapcaption ARCADE");
  d.handle("tapcaption NEW GAME");
  const auto first = nlohmann::json::parse(d.handle("announcements"));
  ASSERT_EQ(first["announcements"].size(), 1u);
  EXPECT_EQ(first["announcements"][0]["text"].get<std::string>().rfind("Round 1 of 4, ", 0), 0u);
  EXPECT_EQ(first["announcements"][0]["assertive"], false);
  EXPECT_EQ(d.handle("announcements"), R"({"announcements":[],"ok":true})");
  EXPECT_EQ(announcementsJson({{"say \"hi\"\n", true}}),
            R"([{"text":"say \"hi\"\n","assertive":true}])");
}
