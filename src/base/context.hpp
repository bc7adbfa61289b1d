#pragma once
// What every facet of the game shares: the device, the game in play, the profile, the tuning
// values, the word lists, the bound controls, the formatting helpers, the game screen's phases,
// the feedback line and the outcomes' signals. The owner builds it and hands it to each facet
// with the facets below it that one uses.
#include "base/feedback_line.hpp"
#include "base/phases.hpp"
#include "base/signals.hpp"
#include "base/ui.hpp"
#include "model/round_rules.hpp"
#include "model/round_state.hpp"
#include "platform/device_bundle.hpp"
#include "util/global_functions.hpp"

namespace glintmoss {

struct Context {
  Device& dev;
  RoundState& rs;
  Profile& profile;
  Tuning& tuning;
  Words& words;
  Ui& ui;
  GlobalFunctions& gf;
  Phases& phases;  // the game screen's phases
  FeedbackLine& feedback;
  Outcomes& outcomes;
};

// Sets a field's text to a whole amount as money ("$1,250").
void showMoney(Control& field, std::int64_t amount);
// The field form: rewrites each field's text in place.
void addCommas(const std::vector<Control*>& fields, bool dollar, bool cents);

}  // namespace glintmoss
