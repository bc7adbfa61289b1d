#pragma once
// The screens of the game as objects with an entry and an exit. Going to a screen runs the
// showing screen's exit, detaches its handler group on the stage, shows the new screen and runs
// its entry. A new screen is a class and one line in the owner's table.
#include <string>
#include <vector>

#include "platform/display.hpp"

namespace glintmoss {

enum class ScreenId {
  None,
  MainMenu,
  GameMode,
  PlayMenu,
  FreePlay,
  Game,
  Options,
  Reset,
  Help,
  Stats,
  GiftShop,
  MoreApps
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void enter() {}
  virtual void exit() {}
};

// A screen with nothing on it yet but the close button that leads back to the main menu.
class ClosableScreen : public Screen {
 public:
  ClosableScreen(Control* const& closeBtn, const Tap& close) : closeBtn_(closeBtn), close_(close) {}
  void enter() override { closeBtn_->attach(close_); }

 private:
  Control* const& closeBtn_;
  const Tap& close_;
};

class Screens {
 public:
  explicit Screens(Stage& stage) : stage_(stage) {}
  struct Entry {
    ScreenId id;
    const char* name;  // the layout's screen name, shown by the driver
    Screen* screen;
  };
  void setTable(std::vector<Entry> table) { table_ = std::move(table); }

  void go(ScreenId id);
  ScreenId showing() const { return showing_; }
  bool showing(ScreenId id) const { return showing_ == id; }

 private:
  const Entry* entry(ScreenId id) const;
  Stage& stage_;
  std::vector<Entry> table_;
  ScreenId showing_ = ScreenId::None;
};

}  // namespace glintmoss
