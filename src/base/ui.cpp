/*
 * Finds the layout's controls by name and stores their pointers in the Ui structures, so that play
 * code reads a handle instead of searching. Ui::bind works from each screen's root down into its
 * panels, and a panel has to be bound before anything is sought inside it. The first missing name
 * throws and leaves the handles after it unset. The structures do not own the controls, which must
 * outlive them.
 */
#include "base/ui.hpp"

#include <cstdio>
#include <stdexcept>


namespace glintmoss {

namespace {

// A null root counts as a missing control and throws as well. The search starts at the root passed
// in, which keeps apart names such as btn01 that several panels use.
Control* need(Control* root, const std::string& path) {
  Control* c = root ? root->find(path) : nullptr;
  if (!c) throw std::logic_error("the layout has no control " + path);
  return c;
}

// Pads the number to two digits: "btn" with 3 gives "btn03", with 12 "btn12". The buffer holds 31
// characters, and snprintf cuts off a longer name.
std::string numbered(const char* stem, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", stem, i);
  return name;
}

Control* screenRoot(Stage& stage, const std::string& name) {
  Control* root = stage.screen(name);
  if (!root) throw std::logic_error("the layout has no screen " + name);
  return root;
}

// A close or back button that is not asked for stays null, so callers must not use it for that
// screen.
MenuUi menu(Stage& stage, const std::string& name, int buttons, bool close, bool back) {
  MenuUi m;
  m.root = screenRoot(stage, name);
  for (int i = 1; i <= buttons; ++i) m.buttons.push_back(need(m.root, numbered("btn", i)));
  if (close) m.closeBtn = need(m.root, "closeBtn");
  if (back) m.backBtn = need(m.root, "backBtn");
  return m;
}

// The arrays count from 0 and the layout's names from 1, so tiles[0] is tile01 and tiles[35] is
// tile36. GameScreenUi::tile reads the array as rows of 12: row 1, column 2 is tiles[14], the
// control named tile15.
void bindBoardAndWheel(GameScreenUi& g) {
  for (int i = 0; i < 36; ++i)
    g.tiles[static_cast<std::size_t>(i)] = need(g.root, numbered("tile", i + 1));
  g.wheel = need(g.root, "wheel");
  g.wheelText = need(g.wheel, "textBox");
  for (int i = 0; i < 18; ++i)
    g.slots[static_cast<std::size_t>(i)] = need(g.wheel, numbered("slot", i + 1));
  g.letterPicker = need(g.root, "letterPicker");
  // The order matters, because a key's index is also used to pick its letter from the alphabet:
  // btn03 becomes keys[2] and stands for the third letter.
  for (int i = 0; i < 26; ++i)
    g.keys[static_cast<std::size_t>(i)] = need(g.letterPicker, numbered("btn", i + 1));
}

void bindRows(GameScreenUi& g) {
  g.powerUpsBtn = need(g.root, "powerUpsBtn");
  g.closeBtn = need(g.root, "closeBtn");
  g.buyVowelBtn = need(g.root, "buyVowelBtn");
  g.solveBtn = need(g.root, "solveBtn");
  g.spinBtn = need(g.root, "spinBtn");
  g.deleteBtn = need(g.root, "deleteBtn");
  g.backBtn = need(g.root, "backBtn");
  g.enterBtn = need(g.root, "enterBtn");
  g.resetBtn = need(g.root, "resetBtn");
  g.closePowerUpsBtn = need(g.root, "closePowerUpsBtn");
  // Emptied first, so that binding again does not append a second set. The buttons follow the
  // table's order, which powerUpBtn relies on to match them by index.
  g.powerUpBtns.clear();
  for (const PowerUpKind& k : powerUpTable()) g.powerUpBtns.push_back(need(g.root, k.button));
}

void bindPanels(GameScreenUi& g) {
  for (int i = 0; i < 5; ++i)
    g.envelopes[static_cast<std::size_t>(i)] = need(g.root, numbered("bonus", i + 1));
  g.gameNotice = need(g.root, "gameNotice");
  g.notifier = need(g.root, "notifier");
  g.gameOverBox = need(g.root, "gameOverBox");
  // The envelope is sought in the results panel and its two texts in the envelope, so these three
  // lines must keep their order.
  g.bonusEnvelope = need(g.gameOverBox, "bonusEnvelope");
  g.envelopeText = need(g.bonusEnvelope, "textBox");
  g.envelopeValue = need(g.bonusEnvelope, "valueBox");
  g.currentRoundBox = need(g.gameOverBox, "currentRoundBox");
  g.overRoundBox = need(g.gameOverBox, "roundBox");
  g.lifeBonusBox = need(g.gameOverBox, "lifeBonusBox");
  g.roundTotalBox = need(g.gameOverBox, "roundTotalBox");
  g.gameTotalBox = need(g.gameOverBox, "gameTotalBox");
  g.totalBox = need(g.gameOverBox, "totalBox");
  g.earnedBox = need(g.gameOverBox, "earnedBox");
  g.phraseBox = need(g.gameOverBox, "phraseBox");
  g.confirmQuitWindow = need(g.root, "confirmQuitWindow");
  // Sought from the dialog, since the letter picker has a btn01 and btn02 of its own.
  g.quitYes = need(g.confirmQuitWindow, "btn01");
  g.quitNo = need(g.confirmQuitWindow, "btn02");
}

void bindGame(Stage& stage, GameScreenUi& g) {
  // Set first, because the lookups and the three helpers below all start from this root.
  g.root = screenRoot(stage, "game");
  g.levelBox = need(g.root, "levelBox");
  g.roundBox = need(g.root, "roundBox");
  g.lifeBox = need(g.root, "lifeBox");
  g.currentCashBox = need(g.root, "currentCashBox");
  g.spinBox = need(g.root, "spinBox");
  g.totalCashBox = need(g.root, "totalCashBox");
  g.feedbackBox = need(g.root, "feedbackBox");
  bindBoardAndWheel(g);
  bindRows(g);
  bindPanels(g);
}

void bindProgress(Stage& stage, ProgressUi& u) {
  Control* shop = screenRoot(stage, "giftShop");
  u.shopContents = need(shop, "contents");
  for (int i = 0; i < 4; ++i)
    u.shopButtons[static_cast<std::size_t>(i)] = need(u.shopContents, numbered("btn", i + 1));
  u.shopNext = need(shop, "nextBtn");
  u.shopPrev = need(shop, "prevBtn");
  u.cashBox = need(shop, "cashBox");
  Control* stats = screenRoot(stage, "stats");
  for (int i = 0; i < 11; ++i)
    u.statsBoxes[static_cast<std::size_t>(i)] = need(stats, numbered("statsBox", i + 1));
  Control* options = screenRoot(stage, "options");
  u.audioBtn = need(options, "audioBtn");
  u.audioBtn2 = need(options, "audioBtn2");
  u.resetBtn = need(options, "resetBtn");
  Control* reset = screenRoot(stage, "reset");
  u.resetYes = need(reset, "btn01");
  u.resetNo = need(reset, "btn02");
  Control* help = screenRoot(stage, "help");
  u.helpContents = need(help, "contents");
  u.helpFee = need(u.helpContents, "textBox");
  u.helpNext = need(help, "nextBtn");
  u.helpPrev = need(help, "prevBtn");
}

}  // namespace

// Walks the table and the buttons side by side and stops at the end of the shorter, so an id
// without a bound button gives null.
Control* GameScreenUi::powerUpBtn(PowerUp id) const {
  const auto& table = powerUpTable();
  for (std::size_t i = 0; i < table.size() && i < powerUpBtns.size(); ++i)
    if (table[i].id == id) return powerUpBtns[i];
  return nullptr;
}

// Compares addresses, not names, so a btn01 from another panel is not taken for a key. Callers
// must check for -1 before using the result as an index.
int GameScreenUi::keyIndex(const Control& key) const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == &key) return static_cast<int>(i);
  return -1;
}

void Ui::bind(Stage& stage) {
  bindGame(stage, game);
  mainMenu = menu(stage, "mainMenu", 7, false, false);
  gameMode = menu(stage, "gameMode", 2, true, false);
  playMenu = menu(stage, "playMenu", 2, false, true);
  freePlay = menu(stage, "freePlay", 4, false, true);
  // The lookups from here on use the menu roots, so the menus above must be bound first.
  fbBtn = need(mainMenu.root, "fbBtn");
  menuBackground = need(mainMenu.root, "bg");
  for (int i = 0; i < 17; ++i)
    titleTiles[static_cast<std::size_t>(i)] = need(mainMenu.root, numbered("tile", i + 1));
  playSummary = need(playMenu.root, "textBox");
  optionsClose = need(screenRoot(stage, "options"), "closeBtn");
  helpClose = need(screenRoot(stage, "help"), "closeBtn");
  statsClose = need(screenRoot(stage, "stats"), "closeBtn");
  giftShopClose = need(screenRoot(stage, "giftShop"), "closeBtn");
  // The menu call below binds the same control again as moreApps.closeBtn.
  moreAppsClose = need(screenRoot(stage, "moreApps"), "closeBtn");
  moreApps = menu(stage, "moreApps", 6, true, false);
  moreAppsNext = need(moreApps.root, "nextBtn");
  moreAppsPrev = need(moreApps.root, "prevBtn");
  bindProgress(stage, progress);
  // The overlay is reached directly and not by a screen name, so screenRoot is not used here.
  pauseWindow = need(&stage.overlay(), "pauseWindow");
  pauseBtn = need(pauseWindow, "btn01");
  recordNotice = need(&stage.overlay(), "recordNotice");
  recordNoticeText = need(recordNotice, "textBox");
  recordNoticeWhere = need(recordNotice, "where");
  recordNoticeOk = need(recordNotice, "okBtn");
}

}  // namespace glintmoss
