#pragma once
// Every control the game works with, bound once after the layout is built. A control the
// layout lacks is a fault found at start-up, never a lookup that fails in play.
#include <array>
#include <string>
#include <vector>

#include "model/power_ups.hpp"
#include "platform/display.hpp"

namespace glintmoss {

struct GameScreenUi {
  Control* root = nullptr;
  // The header.
  Control *levelBox = nullptr, *roundBox = nullptr, *lifeBox = nullptr;
  Control *currentCashBox = nullptr, *spinBox = nullptr, *totalCashBox = nullptr;
  Control* feedbackBox = nullptr;
  // The board, row by row.
  std::array<Control*, 36> tiles{};
  // The wheel, its shown slot's text and its eighteen slot pictures.
  Control *wheel = nullptr, *wheelText = nullptr;
  std::array<Control*, 18> slots{};
  // The letter picker and its 26 keys in alphabet order.
  Control* letterPicker = nullptr;
  std::array<Control*, 26> keys{};
  // The spin row, solve entry's row and the power-up panel's row.
  Control *powerUpsBtn = nullptr, *closeBtn = nullptr, *buyVowelBtn = nullptr, *solveBtn = nullptr,
          *spinBtn = nullptr;
  Control *deleteBtn = nullptr, *backBtn = nullptr, *enterBtn = nullptr, *resetBtn = nullptr;
  Control* closePowerUpsBtn = nullptr;
  // The power-up buttons in the order of the power-up table.
  std::vector<Control*> powerUpBtns;
  Control* powerUpBtn(PowerUp id) const;
  // The bonus round's envelopes, the round notice, the spared-life notice.
  std::array<Control*, 5> envelopes{};
  Control *gameNotice = nullptr, *notifier = nullptr;
  // The results panel and its fields.
  Control* gameOverBox = nullptr;
  Control *bonusEnvelope = nullptr, *envelopeText = nullptr, *envelopeValue = nullptr;
  Control *currentRoundBox = nullptr, *overRoundBox = nullptr, *lifeBonusBox = nullptr,
          *roundTotalBox = nullptr, *gameTotalBox = nullptr, *totalBox = nullptr,
          *earnedBox = nullptr;
  // The phrase named on the out-of-lives card (empty on the other cards).
  Control* phraseBox = nullptr;
  // The quit dialog.
  Control *confirmQuitWindow = nullptr, *quitYes = nullptr, *quitNo = nullptr;

  Control& tile(int row, int column) const {
    return *tiles[static_cast<std::size_t>(row) * 12 + static_cast<std::size_t>(column)];
  }
  std::vector<Control*> spinControls() const {
    return {powerUpsBtn, closeBtn, buyVowelBtn, solveBtn, spinBtn};
  }
  std::vector<Control*> solveControls() const { return {deleteBtn, backBtn, enterBtn, resetBtn}; }
  // The key's place in the alphabet, or -1 for a control that is no key.
  int keyIndex(const Control& key) const;
};

struct MenuUi {
  Control* root = nullptr;
  std::vector<Control*> buttons;  // btn01, btn02, ... in order
  Control* closeBtn = nullptr;    // where the screen has one
  Control* backBtn = nullptr;
};

// The gift shop, statistics, options with the reset screen, and help.
struct ProgressUi {
  Control *shopContents = nullptr, *shopNext = nullptr, *shopPrev = nullptr, *cashBox = nullptr;
  std::array<Control*, 4> shopButtons{};  // contents.btn01 to btn04
  std::array<Control*, 11> statsBoxes{};  // statsBox01 to statsBox11
  Control *audioBtn = nullptr, *audioBtn2 = nullptr, *resetBtn = nullptr;
  Control *resetYes = nullptr, *resetNo = nullptr;  // the reset screen's btn01 and btn02
  Control *helpContents = nullptr, *helpFee = nullptr, *helpNext = nullptr, *helpPrev = nullptr;
};

struct Ui {
  GameScreenUi game;
  ProgressUi progress;
  MenuUi mainMenu, gameMode, playMenu, freePlay;
  Control *fbBtn = nullptr, *menuBackground = nullptr;
  std::array<Control*, 17> titleTiles{};
  Control* playSummary = nullptr;
  // The close buttons of the screens that lead back to the main menu.
  Control *optionsClose = nullptr, *helpClose = nullptr, *statsClose = nullptr,
          *giftShopClose = nullptr, *moreAppsClose = nullptr;
  // More apps: the six app buttons and the paging controls.
  MenuUi moreApps;
  Control *moreAppsNext = nullptr, *moreAppsPrev = nullptr;
  // The overlay.
  Control *pauseWindow = nullptr, *pauseBtn = nullptr;
  Control *recordNotice = nullptr, *recordNoticeText = nullptr, *recordNoticeWhere = nullptr,
          *recordNoticeOk = nullptr;

  // Binds every handle; throws std::logic_error naming a control the layout lacks.
  void bind(Stage& stage);
};

}  // namespace glintmoss
