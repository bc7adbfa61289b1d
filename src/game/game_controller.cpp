#include "game/game_controller.hpp"

#include <algorithm>
#include <stdexcept>

namespace glintmoss {

GameController::GameController(Device device) : dev_(device) {}

GameController::~GameController() {
  // Timers and channels go before the device they were made on.
  rs.wheelTimer.reset();
  bonusTimer_.reset();
  if (sound.musicChannel) sound.musicChannel->onEnd({});
}

void GameController::addCommas(const std::vector<Control*>& fields, bool dollar, bool cents) {
  for (Control* f : fields)
    if (f) f->text = GlobalFunctions::fieldFormat(f->text, dollar, cents);
}

void GameController::showMoney(Control& field, std::int64_t amount) {
  field.text = std::to_string(amount);
  addCommas({&field}, true, false);
}

void GameController::say(const std::string& message) {
  Control& box = g("feedbackBox");
  box.text = message;
  fadeIn(box);
}

Control& GameController::screenControl(const std::string& screen, const std::string& path) {
  Control* root = dev_.stage.screen(screen);
  Control* c = root ? root->find(path) : nullptr;
  if (!c) c = dev_.stage.overlay().find(path);
  // Every control the game names is laid out; a missing one is a fault in the layouts.
  if (!c) throw std::logic_error("no control " + screen + "." + path);
  return *c;
}

std::vector<Control*> GameController::spinControls() {
  return {&g("powerUpsBtn"), &g("closeBtn"), &g("buyVowelBtn"), &g("solveBtn"), &g("spinBtn")};
}

std::vector<Control*> GameController::solveControls() {
  return {&g("deleteBtn"), &g("backBtn"), &g("enterBtn"), &g("resetBtn")};
}

Control& GameController::tile(int row, int column) {
  char name[24];
  std::snprintf(name, sizeof name, "tile%02d", row * 12 + column + 1);
  return g(name);
}

bool GameController::isVowel(const std::string& letter) const {
  return std::find(vowels.begin(), vowels.end(), letter) != vowels.end();
}

}  // namespace glintmoss
