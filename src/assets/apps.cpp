/*
 * Holds the fixed table of apps and turns places in it into page addresses and back. The place is
 * the key the rest of the program shares: the adverts store it, the icon's look is one more than
 * it, and appAddress builds the page's address from it. appPlace goes the other way by building
 * each address and comparing, so the two cannot drift apart. listedAddress rests on that search
 * and on the social page.
 */
#include "assets/apps.hpp"

namespace glintmoss {

namespace {

// Build settings: where the apps' download pages live, and the maker's social page.
#ifndef GLINTMOSS_APPS_BASE_URL
#define GLINTMOSS_APPS_BASE_URL "https://lanternfold.example/apps/"
#endif
#ifndef GLINTMOSS_SOCIAL_URL
// Used only when the build has not defined the macro; a build's own value has to be a quoted
// string, as it is returned as a std::string.
#define GLINTMOSS_SOCIAL_URL "https://social.example/lanternfold"
#endif

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// pointers into it stay good.
const std::vector<HouseApp>& houseApps() {
  // Order matters: an app inserted in the middle shifts the place, and so the icon, of those after
  // it. Adding or removing one also means changing the count of 45 looks that buildMoreApps sets
  // for its buttons.
  static const std::vector<HouseApp> apps = {
      {"lantern-lane", "Lantern Lane", "Light the way home, street by street."},
      {"star-hopper", "Star Hopper", "Leap from star to star. Don't look down!"},
      {"tidepool-tap", "Tidepool Tap", "Ride the waves and tap in rhythm."},
      {"pocket-orchard", "Pocket Orchard", "Grow an orchard that fits in your pocket."},
      {"cloud-courier", "Cloud Courier", "Deliver parcels across the sky."},
      {"moon-garden", "Moon Garden", "Plant flowers that bloom only at night."},
      {"sunny-stacks", "Sunny Stacks", "Stack the blocks before the sun sets."},
      {"honeycomb-hex", "Honeycomb Hex", "Fill the hive, one hexagon at a time."},
      {"pebble-drop", "Pebble Drop", "Drop the pebbles, make the ripples meet."},
      {"leaf-ledger", "Leaf Ledger", "A tidy budget book that grows with you."},
      {"kite-season", "Kite Season", "Catch the wind and fly your kite high."},
      {"rocket-rally", "Rocket Rally", "Race rockets around the rings of Saturn."},
      {"heart-tiles", "Heart Tiles", "Match the hearts, fill the board with love."},
      {"tiny-crowns", "Tiny Crowns", "Rule a tiny kingdom with big decisions."},
      {"fishbowl-friends", "Fishbowl Friends", "Care for a bowl of curious little fish."},
      {"mushroom-match", "Mushroom Match", "Pair the mushrooms deep in the forest."},
      {"snowfall-solitaire", "Snowfall Solitaire", "Cozy card games for snowy evenings."},
      {"key-keeper", "Key Keeper", "Find the right key for every door."},
      {"bell-tower-trivia", "Bell Tower Trivia", "Ring the bell when you know the answer."},
      {"dice-dash", "Dice Dash", "Roll, race and dash to the finish."},
      {"bullseye-bay", "Bullseye Bay", "Aim true and hit the center every time."},
      {"compass-quest", "Compass Quest", "Follow the needle to buried treasure."},
      {"music-box-melody", "Music Box Melody", "Wind the box and play along."},
      {"paper-boats", "Paper Boats", "Fold a boat and sail it down the stream."},
      {"pine-peaks", "Pine Peaks", "Climb the mountains through the pines."},
      {"umbrella-run", "Umbrella Run", "Dash through the rain and stay dry."},
      {"cactus-crossing", "Cactus Crossing", "Cross the desert, mind the spines."},
      {"anchor-bay", "Anchor Bay", "Build a harbor town by the sea."},
      {"clockwork-clues", "Clockwork Clues", "Solve the mystery before the clock strikes."},
      {"lightbulb-logic", "Lightbulb Logic", "Bright puzzles for clever minds."},
      {"cupcake-cafe", "Cupcake Cafe", "Bake, frost and serve the sweetest treats."},
      {"ladybug-lanes", "Ladybug Lanes", "Guide the ladybugs home through the grass."},
      {"balloon-bounce", "Balloon Bounce", "Keep the balloons up, up and away."},
      {"domino-drift", "Domino Drift", "Line them up and watch them fall."},
      {"magnet-maze", "Magnet Maze", "Pull and push your way out of the maze."},
      {"night-owl-words", "Night Owl Words", "A word puzzle a night, for night owls."},
      {"tulip-time", "Tulip Time", "Grow fields of tulips in every color."},
      {"bubble-burst", "Bubble Burst", "Pop the bubbles in a chain reaction."},
      {"glow-gems", "Glow Gems", "Swap the gems and make them glow."},
      {"pirate-map", "Pirate Map", "X marks the spot. Start digging!"},
      {"acorn-hoard", "Acorn Hoard", "Help the squirrel store up for winter."},
      {"snail-mail", "Snail Mail", "Slow letters to friends, sealed with care."},
      {"rainbow-roads", "Rainbow Roads", "Paint the roads in every color."},
      {"cherry-chase", "Cherry Chase", "Pick the cherries before the birds do."},
      {"thunder-tap", "Thunder Tap", "Tap fast as lightning to win the storm."},
  };
  return apps;
}

std::string appAddress(std::size_t place) {
  const auto& apps = houseApps();
  // A place past the end gives an empty string rather than an error: with 45 apps, 44 is the last
  // that has an address and 45 gives "".
  if (place >= apps.size()) return "";
  // The two parts are joined with nothing between them, so a base address set by the build must
  // bring its own closing slash.
  return std::string(GLINTMOSS_APPS_BASE_URL) + apps[place].slug;
}

std::vector<std::string> appAddresses() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < houseApps().size(); ++i) out.push_back(appAddress(i));
  return out;
}

std::string socialPageAddress() { return GLINTMOSS_SOCIAL_URL; }

// The match is exact: an address with another letter case, a closing slash or a query added is not
// found. If two apps shared a short name, the earlier place would be returned. The search builds a
// string for each app it passes, which is fine for a tap but costly in a loop.
int appPlace(const std::string& address) {
  for (std::size_t i = 0; i < houseApps().size(); ++i)
    if (appAddress(i) == address) return static_cast<int>(i);
  return -1;
}

bool listedAddress(const std::string& address) {
  // The empty test comes first because "" is what appAddress gives for a place outside the list,
  // and a build that set the social page to an empty string would otherwise make it count as
  // listed.
  return !address.empty() && (appPlace(address) >= 0 || address == socialPageAddress());
}

}  // namespace glintmoss
