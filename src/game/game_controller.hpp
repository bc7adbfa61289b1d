#pragma once
// The GameController owns everything for the life of the process: the profile, the state of
// the game in play, the tuning values, the catalogue, the sounds and the utility objects. It is
// one class whose operations are defined in the folders of their facets (wheel/spin.cpp
// defines the spin, effects/motion.cpp the slides and fades, and so on).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/catalogue.hpp"
#include "platform/device_bundle.hpp"
#include "util/global_functions.hpp"

namespace glintmoss {

using Completion = std::function<void()>;

class GameController {
 public:
  explicit GameController(Device device);
  ~GameController();
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // The start-up sequence, ending on the main menu.
  void startUp();

  // What the driver and tests read: every field under the game's own names.
  nlohmann::json stateJson() const;
  // The catalogue as held after start-up; null while there is none.
  nlohmann::json catalogueJson() const;

  Device& device() { return dev_; }
  Stage& stage() { return dev_.stage; }
  Scheduler& scheduler() { return dev_.scheduler; }

  // ---- control motion (effects/motion.cpp) ----
  // Home positions of the game screen's controls; the last matching entry wins.
  std::vector<std::pair<Control*, double>> mcPos;
  double h = 0;  // the background's height, measured at every main-menu entry
  double w = 0;  // the width of the bonus envelope's flurry
  void slideOut(Control& c, double delaySeconds = 0, Completion done = {});
  void slideIn(Control& c, double delaySeconds = 0, Completion done = {});
  void slideOutBtns(const std::vector<Control*>& controls);
  void slideInBtns(const std::vector<Control*>& controls);
  void fadeIn(Control& item);
  void fadeOut(Control& item);
  double outOfViewY(const Control& c) const { return h + 2 * c.height * c.scaleY; }
  // The index of the last entry of mcPos for the control, or -1.
  int mcPosIndex(const Control& c) const;

  // ---- puzzle catalogue (content/) ----
  Catalogue catalogue;
  void addPuzzles(const std::string& name) { catalogue.addPuzzles(name); }

  // ---- money formatting (util/) ----
  // Field form: rewrites each field's text in place.
  void addCommas(const std::vector<Control*>& fields, bool dollar, bool cents);
  GlobalFunctions& globalFunctions() { return *gf_; }

 private:
  Device dev_;
  std::unique_ptr<GlobalFunctions> gf_;
};

}  // namespace glintmoss
