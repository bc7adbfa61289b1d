// More apps and the links that leave the game: six apps a page in an order drawn on entry, the
// icon and the page of each button belonging to the same app, and only the game's own
// addresses ever opened.
#include <set>

#include "assets/apps.hpp"
#include "game_fixture.hpp"
#include "links/outside_links.hpp"

using namespace glintmoss;
using namespace glintmoss::testing;

namespace {

const char* const kButtons[6] = {"btn01", "btn02", "btn03", "btn04", "btn05", "btn06"};

// The looks of the shown app buttons of the page, 0 for a hidden one.
std::vector<int> page(Player& p) {
  std::vector<int> looks;
  for (const char* b : kButtons) {
    Control& c = p.control(b);
    looks.push_back(c.visible ? c.look() : 0);
  }
  return looks;
}

void openMoreApps(Player& p) {
  ASSERT_EQ(p.screen(), "mainMenu");
  ASSERT_TRUE(p.tapCaption("MORE APPS"));
  ASSERT_EQ(p.screen(), "moreApps");
}

}  // namespace

TEST(MoreApps, FortyFiveAppsOfOurOwnEachWithAnAddressFromTheBase) {
  ASSERT_EQ(houseApps().size(), 45u);
  std::set<std::string> names, addresses;
  for (std::size_t i = 0; i < 45; ++i) {
    names.insert(houseApps()[i].name);
    addresses.insert(appAddress(i));
    EXPECT_FALSE(std::string(houseApps()[i].pitch).empty());
    EXPECT_EQ(appPlace(appAddress(i)), static_cast<int>(i));
    EXPECT_TRUE(listedAddress(appAddress(i)));
  }
  // Every address is the base address and the app's short name.
  const std::string first = appAddress(0);
  const std::string base = first.substr(0, first.size() - std::string(houseApps()[0].slug).size());
  for (std::size_t i = 0; i < 45; ++i) EXPECT_EQ(appAddress(i), base + houseApps()[i].slug);
  EXPECT_EQ(names.size(), 45u);
  EXPECT_EQ(addresses.size(), 45u);
  EXPECT_TRUE(listedAddress(socialPageAddress()));
  EXPECT_EQ(appAddress(45), "");
}

TEST(MoreApps, PagesShowSixAppsEachAndTheLastShowsThreeWithTheControlsToTurnThem) {
  Player p;
  openMoreApps(p);
  EXPECT_EQ(p.in().appLinks.page(), 1);
  EXPECT_EQ(p.in().appLinks.pages(), 8);
  EXPECT_FALSE(p.control("prevBtn").visible);
  EXPECT_TRUE(p.control("nextBtn").visible);
  std::vector<std::vector<int>> pages{page(p)};
  p.sounds();
  for (int n = 2; n <= 8; ++n) {
    EXPECT_TRUE(p.tap("nextBtn"));
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"Btn"});
    EXPECT_TRUE(p.control("prevBtn").visible);
    EXPECT_EQ(p.control("nextBtn").visible, n < 8) << "page " << n;
    pages.push_back(page(p));
  }
  // The last page: places 43 to 45 of the order, and three buttons hidden.
  EXPECT_EQ(std::count(pages[7].begin(), pages[7].end(), 0), 3);
  EXPECT_EQ(pages[7][3] + pages[7][4] + pages[7][5], 0);
  std::multiset<int> all;
  for (const auto& pg : pages)
    for (int look : pg)
      if (look) all.insert(look);
  EXPECT_EQ(all.size(), 45u);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 45u) << "every app once";
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), 45);
  // Back to the first page: the same apps on the same buttons.
  for (int n = 7; n >= 1; --n) {
    EXPECT_TRUE(p.tap("prevBtn"));
    EXPECT_EQ(page(p), pages[static_cast<std::size_t>(n - 1)]) << "page " << n;
  }
  EXPECT_FALSE(p.control("prevBtn").visible);
  EXPECT_TRUE(p.control("nextBtn").visible);
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(MoreApps, EveryEntryDrawsANewOrderWithTheRandomComparison) {
  Player p;
  openMoreApps(p);
  const auto first = page(p);
  p.tap("closeBtn");
  openMoreApps(p);
  EXPECT_NE(page(p), first);
  EXPECT_EQ(p.in().appLinks.page(), 1);
  p.tap("closeBtn");
  // A comparison that always answers 1 (every draw above one half) keeps the list's order.
  for (int i = 0; i < 300; ++i) p.dev->random.queue(0.9);
  openMoreApps(p);
  EXPECT_EQ(page(p), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(p.control("btn01.textBox").text, houseApps()[0].name);
  EXPECT_EQ(p.control("btn06.textBox").text, houseApps()[5].name);
}

TEST(MoreApps, EachButtonOpensThePageOfTheAppWhoseIconItShows) {
  Player p;
  openMoreApps(p);
  p.sounds();
  for (int n = 1; n <= 8; ++n) {
    for (const char* b : kButtons) {
      Control& c = p.control(b);
      if (!c.visible) {
        EXPECT_FALSE(p.tap(b));
        continue;
      }
      const auto app = static_cast<std::size_t>(c.look() - 1);
      EXPECT_EQ(c.child("textBox")->text, houseApps()[app].name);
      EXPECT_TRUE(p.tap(b));
      EXPECT_EQ(p.dev->launcher.takeOpened(), std::vector<std::string>{appAddress(app)})
          << "page " << n << " " << b;
    }
    if (n < 8) p.tap("nextBtn");
  }
  // Opening an app makes no sound; only the paging clicked.
  EXPECT_EQ(p.sounds(), std::vector<std::string>(7, "Btn"));
  // Leaving the screen takes its handlers with it.
  p.tap("closeBtn");
  EXPECT_EQ(p.screen(), "mainMenu");
  EXPECT_TRUE(p.in().appLinks.appBtns.empty());
  EXPECT_EQ(invariantProblems(*p.game), "");
}

TEST(OutsideLinks, FollowUsOpensTheSocialPageWithoutAClick) {
  Player p;
  p.sounds();
  EXPECT_TRUE(p.tap("fbBtn"));
  EXPECT_EQ(p.dev->launcher.takeOpened(), std::vector<std::string>{socialPageAddress()});
  EXPECT_TRUE(p.sounds().empty());
  EXPECT_EQ(p.screen(), "mainMenu");
}

TEST(OutsideLinks, AnAddressThatIsNotTheGamesOwnIsNeverOpened) {
  RecordingLauncher launcher;
  const std::string forged[] = {"",
                                "https://example.org/",
                                appAddress(0) + "/../../elsewhere",
                                appAddress(0) + " --new-window",
                                "; rm -rf ~",
                                socialPageAddress() + "?x=$(id)",
                                "file:///etc/passwd"};
  for (const std::string& a : forged) {
    EXPECT_FALSE(listedAddress(a)) << a;
    EXPECT_FALSE(openOutside(launcher, a)) << a;
  }
  EXPECT_TRUE(launcher.takeOpened().empty());
  EXPECT_TRUE(openOutside(launcher, appAddress(44)));
  EXPECT_EQ(launcher.takeOpened(), std::vector<std::string>{appAddress(44)});
}
