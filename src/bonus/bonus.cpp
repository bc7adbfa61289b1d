#include "bonus/bonus.hpp"

namespace glintmoss {

Bonus::Bonus(Context& ctx)
    : activateBonusTap{"activateBonus", [this](Control& c) { activateBonus(c); }},
      addBonusLetterTap{"addBonusLetter", [this](Control& c) { addBonusLetter(c); }},
      c_(ctx) {}

void Bonus::resetTimer() { bonusTimer_ = std::make_unique<Timer>(c_.dev.scheduler, 1000); }

void Bonus::stopTimer() {
  if (bonusTimer_) bonusTimer_->stop();
}

void Bonus::endTimer() {
  if (!bonusTimer_) return;
  bonusTimer_->stop();
  bonusTimer_->offTick("bonusTicker");
}

void Bonus::startTimer() {
  if (bonusTimer_) bonusTimer_->start();
}

// The envelopes and the bonus letters come with the bonus round itself.
void Bonus::activateBonus(Control&) {}
void Bonus::addBonusLetter(Control&) {}

}  // namespace glintmoss
