// The hooks a front end that plays the driver's game for real (the browser's page) relies on:
// each new device is handed over before the game starts on it, and the recording sound and
// launcher tell of every start and every address while still recording them for the protocol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/driver.hpp"

namespace glintmoss {
namespace {

struct Heard {
  std::vector<std::string> sounds;
  std::vector<double> from;
  int boots = 0;
  std::vector<HeadlessDevice*> devices;
};

Driver::BootFn hooked(Heard& h) {
  return [&h](HeadlessDevice& dev) {
    ++h.boots;
    h.devices.push_back(&dev);
    dev.sound.onPlay = [&h](const std::string& name, double from,
                            const std::shared_ptr<SoundChannel>& ch) {
      ASSERT_NE(ch, nullptr);
      EXPECT_TRUE(ch->playing());
      h.sounds.push_back(name);
      h.from.push_back(from);
    };
  };
}

Driver::Options seven() {
  Driver::Options o;
  o.seed = 7;
  return o;
}

TEST(DriverHooks, EachDeviceIsHookedBeforeTheGameStartsOnIt) {
  Heard h;
  Driver d(seven(), {}, hooked(h));
  ASSERT_EQ(h.boots, 1);
  EXPECT_EQ(h.devices.back(), &d.device());
  // The menus' music starts with the game: the hook hears it.
  ASSERT_FALSE(h.sounds.empty());
  EXPECT_EQ(h.sounds.front(), "MenuMusic");

  h.sounds.clear();
  d.handle("restart");
  ASSERT_EQ(h.boots, 2);
  EXPECT_EQ(h.devices.back(), &d.device());
  ASSERT_FALSE(h.sounds.empty());
  EXPECT_EQ(h.sounds.front(), "MenuMusic");
}

TEST(DriverHooks, TheHookHearsWhatTheProtocolReports) {
  Heard h;
  Driver d(seven(), {}, hooked(h));
  d.handle("tapcaption PLAY");
  d.handle("tapcaption ARCADE");
  d.handle("wait 500");
  const auto answer = nlohmann::json::parse(d.handle("sounds"));
  std::vector<std::string> reported = answer.at("sounds").get<std::vector<std::string>>();
  EXPECT_EQ(reported, h.sounds);
  EXPECT_GE(reported.size(), 3u);
}

TEST(DriverHooks, AnOpenedAddressIsToldAndStillRecorded) {
  HeadlessDevice dev;
  std::vector<std::string> told;
  dev.launcher.onOpen = [&told](const std::string& a) { told.push_back(a); };
  dev.launcher.openAddress("https://example.org/glintmoss");
  EXPECT_EQ(told, std::vector<std::string>{"https://example.org/glintmoss"});
  EXPECT_EQ(dev.launcher.takeOpened(), told);
}

}  // namespace
}  // namespace glintmoss
