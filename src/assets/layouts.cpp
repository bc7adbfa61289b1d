#include "assets/layouts.hpp"

#include "assets/progress_texts.hpp"
#include "assets/text_room.hpp"
#include "model/power_ups.hpp"
#include "model/shop_items.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace glintmoss {

const char* const kTitleLetters = "GLINTMOSSBRAMBLEY";

namespace {

using Align = Control::Align;

// The stage's shortest height: every layout is drawn for it, and a taller stage's room is shared
// out from there (`room`, the units a stage has over it).
constexpr double kShortest = Stage::kShortest;

double roomOf(const Stage& stage) { return stage.height() - kShortest; }

// On a phone-shaped stage (any taller than the shortest, 480 units on a screen about 360 pixels
// wide) the words of help, the shop, the results card and the power-up cards are set at least
// this large: 16 pixels where a unit is three quarters of one.
constexpr double kPhoneType = 22;
bool phone(double room) { return room > 0; }

// A share of the room, in whole units, at most `most`.
double share(double room, double part, double most = 1e9) {
  return std::min(std::round(room * part), most);
}

std::string numbered(const char* stem, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d", stem, n);
  return buf;
}

Control& box(Control& parent, const std::string& name, Kind kind, double x, double y, double w,
             double h) {
  return parent.add(name, kind).place(x, y, w, h);
}

Control& label(Control& parent, const std::string& name, double x, double y, double w, double h,
               double size, Align align, const std::string& style, const std::string& text = "") {
  Control& t = box(parent, name, Kind::Text, x, y, w, h);
  t.fontSize = size;
  t.align = align;
  t.style = style;
  t.text = text;
  return t;
}

// A button: takes taps; its caption lives in the child "textBox".
Control& button(Control& parent, const std::string& name, double x, double y, double w, double h,
                const std::string& caption, const std::string& style = "blue", double size = 18) {
  Control& b = box(parent, name, Kind::Button, x, y, w, h);
  b.takesTaps = true;
  b.style = style;
  label(b, "textBox", 0, 0, w, h, size, Align::Center, style == "gold" ? "dark" : "light", caption);
  return b;
}

Control& panel(Control& parent, const std::string& name, double x, double y, double w, double h,
               int looks = 1) {
  Control& p = box(parent, name, Kind::Panel, x, y, w, h);
  p.takesTaps = true;  // a card covers what lies beneath it
  p.lookCount = looks;
  p.style = "card";
  return p;
}

std::unique_ptr<Control> screen(const Stage& stage, const std::string& name) {
  auto root = std::make_unique<Control>(name);
  root->place(0, 0, kStageWidth, stage.height());
  Control& bg = box(*root, "bg", Kind::Image, 0, 0, kStageWidth, stage.height());
  bg.style = "background";
  return root;
}

Control& closeButton(Control& root, double room) {
  return button(root, "closeBtn", 404, 72, 64, 48, "X", "blue", phone(room) ? kPhoneType : 20);
}

Control& heading(Control& root, const std::string& text) {
  return label(root, "title", 12, 72, 380, 48, 28, Align::Left, "heading", text);
}

// The seven menu buttons share one column; a screen uses the first n of them. A taller stage
// makes them taller and spreads them.
void menuButtons(Control& root, int n, double top, double room) {
  const double tall = 56 + share(room, 0.1, 8), step = tall + 10 + share(room, 0.06, 14);
  for (int i = 1; i <= n; ++i)
    button(root, numbered("btn", i), 90, top + (i - 1) * step, 300, tall, "",
           i == 1 ? "gold" : "blue", 20);
}

// PREV and NEXT, at the foot of the screen.
void pagingButtons(Control& root, double foot) {
  const double type = phone(foot) ? kPhoneType : 18;
  button(root, "prevBtn", 24, 712 + foot, 120, 56, "PREV", "blue", type);
  button(root, "nextBtn", 336, 712 + foot, 120, 56, "NEXT", "blue", type);
}

void tileLooks(Control& t) {
  t.defineLook("hide", 1);
  t.defineLook("show", 2);
  t.defineLook("space", 3);
  t.lookCount = 3;
}

void buildMainMenu(Stage& stage) {
  auto root = screen(stage, "mainMenu");
  // The title: seventeen tiles in two rows.
  for (int i = 1; i <= 17; ++i) {
    bool top = i <= 9;
    int col = top ? i - 1 : i - 10;
    double x = top ? 42 + col * 44 : 64 + col * 44;
    Control& t = box(*root, numbered("tile", i), Kind::Tile, x, top ? 84 : 146, 40, 54);
    tileLooks(t);
    t.setLook("space");
    t.fontSize = 32;
  }
  const double room = roomOf(stage);
  // The column stands in the middle of the room it leaves.
  const double column =
      6 * (66 + share(room, 0.1, 8) + share(room, 0.06, 14)) + 56 + share(room, 0.1, 8);
  menuButtons(*root, 7, 222 + std::round((room - (column - 452)) / 2), room);
  button(*root, "fbBtn", 316, 700 + room, 152, 48, "FOLLOW US", "blue", 16);
  stage.addScreen(std::move(root));
}

// The menus reached from the main menu share one header: the control that leaves (BACK, or
// the close control where the screen has one) at the top left and the title centred. Their
// buttons spread down the screen, each with a line on what it does.
void menuHeader(Control& root, const std::string& leave, const std::string& text) {
  button(root, leave, 12, 72, 96, 48, "BACK", "blue", 18);
  label(root, "title", 120, 72, 240, 48, 28, Align::Center, "heading", text);
}

// The room a taller stage gives a choice's line: more height and a larger type.
double hintGrowth(double room) { return share(room, 0.06, 16); }

void menuChoice(Control& root, int n, double y, const std::string& hint, double room) {
  button(root, numbered("btn", n), 60, y, 360, 64, "", n == 1 ? "gold" : "blue", 22);
  label(root, numbered("hint", n), 40, y + 70, 400, 44 + hintGrowth(room),
        16 + share(room, 0.015, 3), Align::Center, "hint", hint);
}

void buildGameMode(Stage& stage) {
  auto root = screen(stage, "gameMode");
  const double room = roomOf(stage);
  menuChoice(*root, 1, 270 + share(room, 0.3),
             "Four rounds and a timed bonus round.\nYour winnings go to the bank.", room);
  menuChoice(*root, 2, 520 + share(room, 0.6),
             "Any kind of round, as often as you like.\nNothing goes to the bank.", room);
  // (After the choices, so that Tab reaches the first choice first.)
  menuHeader(*root, "closeBtn", "PLAY");
  stage.addScreen(std::move(root));
}

void buildPlayMenu(Stage& stage) {
  auto root = screen(stage, "playMenu");
  const double room = roomOf(stage);
  menuChoice(*root, 1, 200 + share(room, 0.25), "A new game from the first round.", room);
  menuChoice(*root, 2, 360 + share(room, 0.4), "Carry on where you left off.", room);
  // The saved game's summary, drawn as a card of its lines under CONTINUE.
  label(*root, "textBox", 90, 476 + share(room, 0.4) + hintGrowth(room), 300, 150, 20, Align::Left,
        "summary");
  // (After the choices, so that Tab reaches the first choice first.)
  menuHeader(*root, "backBtn", "ARCADE");
  stage.addScreen(std::move(root));
}

void buildFreePlay(Stage& stage) {
  auto root = screen(stage, "freePlay");
  const char* hints[4] = {"Spin, call and solve.", "Pick an envelope, then beat the clock.",
                          "A new wheel at every spin.", "Land on RESPIN for a multiplied spin."};
  const double room = roomOf(stage);
  for (int i = 1; i <= 4; ++i)
    menuChoice(*root, i, 160 + share(room, 0.15) + (i - 1) * (140 + share(room, 0.15)),
               hints[i - 1], room);
  // (After the choices, so that Tab reaches the first choice first.)
  menuHeader(*root, "backBtn", "FREE PLAY");
  stage.addScreen(std::move(root));
}

// The results card's lines, from its top: where each stands and the type it is set in. A phone
// sets every line in its body type at least, and the lines stand further apart for it.
struct ResultsLines {
  double type(double size) const { return std::max(size, least); }
  double least = 0;
  double round = 48, phrase = 74, phraseTall = 48, totalLabel = 124, totalLabelTall = 18;
  double total = 142, rows = 192, rowStep = 28, earned = 310, earnedTall = 36, earnedX = 56;
  double envelope = 350, hint = 440, hintTall = 40, tall = 424;
};

ResultsLines resultsLines(double room) {
  ResultsLines l;
  if (!phone(room)) return l;
  l.least = kPhoneType;
  // (The phrase takes up to three lines: the lead and a long phrase broken in two.)
  l.round = 50, l.phrase = 80, l.phraseTall = 84, l.totalLabel = 166, l.totalLabelTall = 28;
  l.total = 194, l.rows = 242, l.earned = 358, l.earnedTall = 56, l.earnedX = 16;
  l.envelope = 418, l.hint = 508, l.hintTall = 56;
  // Drawn, the card is never taller: the envelope and the phrase never show together.
  l.tall = 486;
  return l;
}

// The results panel, four looks. It leads with the round's total, large; the rows of the
// accounts follow. A line with nothing to say (the phrase on a card that is not out of lives,
// no power-up earned, no envelope) is left out when the card is drawn, and the card closes up
// around what it shows: drawn, it is never taller than the panel's box.
// (It stands over the picker, which it hides, as it is drawn no taller than it needs; on a
// phone, where its lines need more room, it stands higher, clear of the stage's foot.)
void buildResultsCard(Control& r, double room, double keyTall) {
  const ResultsLines l = resultsLines(room);
  const double over = 360 + room - 3 * (keyTall - 56);
  const double top = phone(room) ? std::min(over, kShortest + room - 8 - l.tall) : over;
  Control& card = panel(r, "gameOverBox", 8, top, 464, l.tall, 4);
  card.style = "results";
  const char* headlines[4] = {"ROUND SOLVED!", "WELL DONE!", "OUT OF TIME", "OUT OF LIVES"};
  const char* hints[4] = {"SWIPE DOWN FOR THE NEXT ROUND",
                          "SWIPE UP TO PLAY AGAIN\nSWIPE DOWN FOR THE MENU",
                          "SWIPE UP TO PLAY AGAIN\nSWIPE DOWN FOR THE MENU",
                          "SWIPE UP TO PLAY AGAIN\nSWIPE DOWN FOR THE MENU"};
  for (int i = 0; i < 4; ++i) {
    Control& look = box(card, "look" + std::to_string(i + 1), Kind::Group, 0, 0, 464, l.tall);
    label(look, "headline", 16, 12, 432, 36, 28, Align::Center, "headline", headlines[i]);
    label(look, "hint", 16, l.hint, 432, l.hintTall, l.type(15), Align::Center, "hint", hints[i]);
  }
  label(card, "currentRoundBox", 16, l.round, 432, phone(room) ? 28 : 24, l.type(18), Align::Center,
        "hint");
  // The phrase the player did not solve, on the out-of-lives card.
  label(card, "phraseBox", 16, l.phrase, 432, l.phraseTall, l.type(18), Align::Center, "dark");
  // The key figure.
  label(card, "roundTotalLabel", 16, l.totalLabel, 432, l.totalLabelTall, l.type(14), Align::Center,
        "hint", "ROUND TOTAL");
  label(card, "roundTotalBox", 16, l.total, 432, 46, 42, Align::Center, "darkMoney");
  // (Tagged for the picture: the card that ends a game leads with the game's total.)
  card.child("roundTotalLabel")->picture = card.child("roundTotalBox")->picture = "roundTotal";
  const char* rows[4][2] = {{"roundLabel", "ROUND CASH"},
                            {"lifeBonusLabel", "LIFE BONUS"},
                            {"gameTotalLabel", "GAME TOTAL"},
                            {"totalLabel", "BANK"}};
  const char* fields[4] = {"roundBox", "lifeBonusBox", "gameTotalBox", "totalBox"};
  for (int i = 0; i < 4; ++i) {
    const double y = l.rows + i * l.rowStep;
    label(card, rows[i][0], 48, y, 190, l.rowStep, l.type(16), Align::Left, "dark", rows[i][1]);
    label(card, fields[i], 232, y, 184, l.rowStep, l.type(18), Align::Right, "darkMoney");
  }
  card.child("gameTotalLabel")->picture = card.child("gameTotalBox")->picture = "gameTotal";
  // An earned power-up, under the figures: its message says what it is, and nothing shows when
  // nothing was earned.
  label(card, "earnedBox", l.earnedX, l.earned, 464 - 2 * l.earnedX, l.earnedTall, l.type(14),
        Align::Center, "earned");
  Control& env = box(card, "bonusEnvelope", Kind::Clip, 152, l.envelope, 160, 86);
  env.timeline.totalMarks = 42;
  env.style = "envelopeReveal";
  label(env, "textBox", 0, 4, 160, 40, 32, Align::Center, "dark");
  label(env, "valueBox", 0, 48, 160, 36, 24, Align::Center, "darkMoney");
}

void buildGame(Stage& stage) {
  auto root = screen(stage, "game");
  Control& r = *root;
  // The header and the board keep to the top, the spin and solve rows and the picker to the
  // foot; the wheel grows into the room between, and the cards stand in its middle.
  const double room = roomOf(stage), mid = share(room, 0.5), foot = room;
  // Header: category, round and type, lives, round cash, spin value and bank, at the header
  // size, in four snug rows above the board.
  label(r, "levelBox", 12, 63, 456, 24, 20, Align::Center, "category");
  label(r, "roundBox", 12, 87, 300, 23, 18, Align::Left, "header");
  label(r, "lifeBox", 312, 87, 156, 23, 18, Align::Right, "lives");
  label(r, "currentCashLabel", 12, 110, 150, 22, 18, Align::Left, "caption", "CASH");
  label(r, "spinLabel", 165, 110, 150, 22, 18, Align::Center, "caption", "SPIN");
  label(r, "totalCashLabel", 318, 110, 150, 22, 18, Align::Right, "caption", "BANK");
  label(r, "currentCashBox", 12, 131, 150, 25, 20, Align::Left, "money");
  label(r, "spinBox", 165, 131, 150, 25, 20, Align::Center, "money");
  label(r, "totalCashBox", 318, 131, 150, 25, 20, Align::Right, "money");
  // The board: 3 rows of 12 tiles, 36 x 48 with 2-unit gaps.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col) {
      Control& t = box(r, numbered("tile", row * 12 + col + 1), Kind::Tile, 13 + col * 38,
                       158 + row * 50, 36, 48);
      tileLooks(t);
      t.setLook("space");
      t.fontSize = 32;
    }
  // The game's messages: on a taller stage in a larger type, with the room for two lines of it.
  label(r, "feedbackBox", 12, 310, 456, 44 + share(room, 0.06, 14), 17 + share(room, 0.02, 4),
        Align::Center, "feedback");
  // The wheel, as large as the space allows, pointer at the top.
  const double across = 340 + 2 * share(room, 0.2, 50);  // even: the hub stays on whole units
  const double wheelY = 360 + std::round((room - (across - 340)) / 2);
  Control& wheel = box(r, "wheel", Kind::Wheel, (480 - across) / 2, wheelY, across, across);
  wheel.lookCount = 5;
  wheel.defineLook("bankrupt", 2);
  wheel.defineLook("respin", 3);
  wheel.defineLook("increase", 4);
  wheel.defineLook("decrease", 5);
  label(wheel, "textBox", 0, 0, 0, 0, 18, Align::Center, "hidden");
  for (int i = 1; i <= 18; ++i) box(wheel, numbered("slot", i), Kind::Group, 0, 0, 0, 0);
  // The letter picker takes the wheel's place: a three-row keyboard Q-P, A-L, Z-M.
  // On a taller stage it stands nearer the foot, its keys taller.
  const double keyTall = 56 + share(room, 0.08, 12), rowStep = keyTall + 8;
  Control& picker = box(r, "letterPicker", Kind::Group, 0, 384 + foot - 3 * (keyTall - 56), 480,
                        196 + 3 * (keyTall - 56));
  const int rowStart[3] = {0, 10, 19}, rowLen[3] = {10, 9, 7};
  for (int row = 0; row < 3; ++row) {
    double width = rowLen[row] * 42 + (rowLen[row] - 1) * 4;
    double x0 = (480 - width) / 2;
    for (int k = 0; k < rowLen[row]; ++k)
      button(picker, numbered("btn", rowStart[row] + k + 1), x0 + k * 46, 8 + row * rowStep, 42,
             keyTall, "", "key", 24);
  }
  // The spin controls: four in the row at the bottom, and the spin button as the wheel's hub,
  // so that tapping the wheel spins it.
  // Each is as wide as its caption needs (the long two wider, QUIT narrower), so that no
  // caption wraps whatever the window's pixel size.
  const char* spinNames[4] = {"powerUpsBtn", "closeBtn", "buyVowelBtn", "solveBtn"};
  const char* spinCaptions[4] = {"POWER UPS", "QUIT", "BUY VOWEL", "SOLVE"};
  const double spinX[4] = {12, 144, 240, 372}, spinW[4] = {124, 88, 124, 96};
  for (int i = 0; i < 4; ++i)
    button(r, spinNames[i], spinX[i], 712 + foot, spinW[i], 72, spinCaptions[i], "blue", 16);
  Control& hub = button(r, "spinBtn", 186, wheelY + across / 2 - 54, 108, 108, "", "hub", 22);
  hub.lookCount = 3;
  // Look 1 ready, 2 turning, 3 turning in a normal round (a tap stops it). The wheel draws the
  // hub at its centre, and at home the whole wheel is the button's tap area.
  hub.tapDisc = &wheel;
  label(hub, "look1", 0, 0, 108, 108, 24, Align::Center, "dark", "SPIN");
  label(hub, "look2", 0, 0, 108, 108, 17, Align::Center, "light", "GOOD\nLUCK!");
  label(hub, "look3", 0, 0, 108, 108, 24, Align::Center, "dark", "STOP");
  // Solve entry's controls take the same row.
  // BACK stands in the middle, as it also stands alone under the vowel picker; ENTER, the
  // entry's main action, is the wide gold one.
  const char* solveNames[4] = {"deleteBtn", "backBtn", "enterBtn", "resetBtn"};
  const char* solveCaptions[4] = {"DELETE", "BACK", "ENTER", "CLEAR"};
  const double solveX[4] = {12, 186, 300, 106}, solveW[4] = {88, 108, 168, 74};
  for (int i = 0; i < 4; ++i)
    button(r, solveNames[i], solveX[i], 712 + foot, solveW[i], 72, solveCaptions[i],
           i == 2 ? "gold" : "blue", 18);
  // The power-up panel takes the place of the wheel and the spin row: four cards in two rows
  // where the wheel stands, each with its picture, its name, a line on what it does and its
  // count as a badge, and the close button in the spin row.
  // On a phone the cards are taller, for a line on two lines of the phone's type.
  const bool onPhone = phone(room);
  const double cardTall = onPhone ? 164 : 148, cardStep = onPhone ? 176 : 164;
  const double cardType = onPhone ? kPhoneType : 20, hintType = onPhone ? kPhoneType : 13;
  for (const PowerUpKind* k : powerUpsByPlace()) {
    const int column = k->place % 2, row = k->place / 2;  // two cards a row
    const double x = 16 + column * 232, y = 372 + mid + row * cardStep;
    Control& b = button(r, k->button, x, y, 216, cardTall, "", "power", cardType);
    b.picture = k->picture;
    Control& count = *b.child("textBox");
    count.place(166, 8, 42, 36);
    label(b, "caption", 8, 84, 200, onPhone ? 28 : 26, cardType, Align::Center, "light",
          k->caption);
    label(b, "hint", 8, 112, 200, onPhone ? 50 : 22, hintType, Align::Center, "light", k->hint);
  }
  button(r, "closePowerUpsBtn", 140, 712 + foot, 200, 72, "CLOSE", "blue",
         onPhone ? kPhoneType : 20);
  // The bonus round's envelopes.
  for (int i = 1; i <= 5; ++i)
    button(r, numbered("bonus", i), 16 + (i - 1) * 92, 560 + mid, 80, 104, "", "envelope", 36);
  // The round notice: look 1 the bonus round, 2 the crazy wheel, 3 respin.
  Control& notice = panel(r, "gameNotice", 40, 356 + mid, 400, 188, 3);
  const double bodyType = 16 + share(room, 0.01, 2);  // a taller stage, a larger type
  notice.style = "dialog";  // it holds play up: the screen is dimmed behind it
  Control& n1 = box(notice, "look1", Kind::Group, 0, 0, 400, 188);
  label(n1, "title", 16, 16, 368, 36, 28, Align::Center, "headline", "BONUS ROUND");
  label(n1, "body", 16, 60, 368, 112, bodyType, Align::Center, "dark",
        "Pick an envelope for your prize.\nR S T L N E are shown for you.\nChoose five consonants "
        "and a vowel,\nthen solve before the time runs out.");
  Control& n2 = box(notice, "look2", Kind::Group, 0, 0, 400, 188);
  label(n2, "title", 16, 16, 368, 36, 28, Align::Center, "headline", "CRAZY WHEEL");
  label(n2, "body", 16, 60, 368, 84, bodyType, Align::Center, "dark",
        "The wheel is made anew at every spin. INCREASE and DECREASE\nslots push the next "
        "values up or down.");
  label(n2, "hint", 16, 148, 368, 28, 16, Align::Center, "hint", "SWIPE UP TO BEGIN");
  Control& n3 = box(notice, "look3", Kind::Group, 0, 0, 400, 188);
  label(n3, "title", 16, 16, 368, 36, 28, Align::Center, "headline", "RESPIN ROUND");
  label(n3, "body", 16, 60, 368, 84, bodyType, Align::Center, "dark",
        "Land on RESPIN and the wheel spins again by itself,\nmultiplying the value it stops on.");
  label(n3, "hint", 16, 148, 368, 28, 16, Align::Center, "hint", "SWIPE UP TO BEGIN");
  // The results panel, four looks. It leads with the round's total, large; the rows of the
  // accounts follow. A line with nothing to say (the phrase on a card that is not out of lives,
  // no power-up earned, no envelope) is left out when the card is drawn, and the card closes up
  // around what it shows: drawn, it is never taller than the panel's box.
  // (It stands over the picker, which it hides, as it is drawn no taller than it needs.)
  buildResultsCard(r, room, keyTall);
  // A spared last life.
  Control& notifier = box(r, "notifier", Kind::Clip, 40, 300 + share(room, 0.25), 400, 64);
  notifier.timeline.totalMarks = 90;
  notifier.style = "notifier";
  label(notifier, "textBox", 0, 0, 400, 64, 22, Align::Center, "notice",
        "LUCKY! YOUR LAST LIFE WAS SPARED");
  // The quit dialog.
  Control& quit = panel(r, "confirmQuitWindow", 60, 140 + mid, 360, 220);
  quit.style = "dialog";
  label(quit, "title", 16, 16, 328, 36, 26, Align::Center, "headline", "QUIT THIS GAME?");
  label(quit, "body", 16, 56, 328, 60, 15 + share(room, 0.015, 3), Align::Center, "dark",
        "An unfinished arcade round is kept\nfor CONTINUE on the ARCADE menu.");
  // "YES" leaves the game: the safe "NO" is the gold one.
  button(quit, "btn01", 24, 132, 148, 64, "", "blue", 20);
  button(quit, "btn02", 188, 132, 148, 64, "", "gold", 20);
  quit.visible = false;
  stage.addScreen(std::move(root));
}

void buildOptions(Stage& stage) {
  auto root = screen(stage, "options");
  const double down = share(roomOf(stage), 0.25);
  heading(*root, "OPTIONS");
  closeButton(*root, roomOf(stage));
  label(*root, "audioLabel", 60, 230 + down, 220, 56, 20, Align::Left, "light", "SOUND EFFECTS");
  label(*root, "musicLabel", 60, 310 + down, 220, 56, 20, Align::Left, "light", "MUSIC");
  for (const char* name : {"audioBtn", "audioBtn2"}) {
    Control& sw = button(*root, name, 300, (name[8] ? 310 : 230) + down, 120, 56, "", "switch", 18);
    sw.lookCount = 2;
    sw.defineLook("on", 1);
    sw.defineLook("off", 2);
  }
  button(*root, "resetBtn", 90, 460 + down, 300, 56, "RESET", "blue", 20);
  stage.addScreen(std::move(root));
}

void buildReset(Stage& stage) {
  auto root = screen(stage, "reset");
  // A card over a dimmed screen; the safe answer is the gold one.
  // A taller stage gives the question more room and a larger type.
  const double room = roomOf(stage), grow = 2 * share(room, 0.25, 60);
  const double top = 200 + share(room, 0.5) - grow / 2;
  Control& veil = box(*root, "veil", Kind::Image, 0, 0, kStageWidth, stage.height());
  veil.style = "veil";
  Control& card = panel(*root, "card", 32, top, 416, 300 + grow);
  label(card, "title", 16, 20, 384, 36, 26, Align::Center, "headline", "RESET PROGRESS?");
  label(card, "question", 16, 64, 384, 120 + grow, 16 + share(room, 0.015, 3), Align::Center,
        "dark",
        "Your bank and statistics will be cleared, and the gift-shop items will go back on "
        "sale. The extra lives, wheel values, lucky chances, bonus seconds and life bonus they "
        "gave stay until you buy such an item again; cheaper vowels and sooner power ups last "
        "until the game is next started.\nYour power ups, sound settings and a saved game stay.");
  button(*root, "btn01", 56, top + 204 + grow, 176, 64, "", "danger", 20);
  button(*root, "btn02", 248, top + 204 + grow, 176, 64, "", "gold", 20);
  stage.addScreen(std::move(root));
}

// A row of the shop's items for a help picture: a line each, the item's picture key and the
// figure on its tag.
std::string shopRow(std::initializer_list<std::size_t> items) {
  std::string row;
  for (std::size_t item : items) {
    if (!row.empty()) row += '\n';
    row += std::string(kShopItems[item].picture) + " " + kShopItems[item].tag;
  }
  return row;
}

// The picture under each help page's words, by the skin's key, with the pictures it shows in a
// row where it shows some.
struct HelpPicture {
  const char* key;
  std::string row;
};
std::vector<HelpPicture> helpPictures() {
  return {
      {"help.board", ""},
      {"help.wheel", ""},
      {"help.lives", ""},
      {"help.rounds", ""},
      {"help.envelopes", ""},
      {"help.powerUps", "powerUp.freeVowel\npowerUp.letterFill\npowerUp.noLoss\npowerUp.autoSolve"},
      {"help.giftShop", shopRow({0, 4, 8, 20, 26})},
      {"help.freePlay", ""},
      {"help.keys", ""}};
}

// Where a phone's help page puts its parts, in the page's own units.
struct PhoneHelpRoom {
  explicit PhoneHelpRoom(double room)
      : pageTall(568 + room), numberTop(532 + room), pictureTop(414 + room) {}
  double pageTall, numberTop, pictureTop;
  double wordsTop = 54, wide = 416;
  // The fee line: above the picture where the first page has one, else above the number.
  double feeTop(bool picture) const { return (picture ? pictureTop : numberTop) - 52; }
  // The words' height: down to what stands under them, less a gap.
  double wordsTall(bool picture, bool first) const {
    const double under = first ? feeTop(picture) : picture ? pictureTop : numberTop;
    return under - 8 - wordsTop;
  }
};

// One help page of a phone: its words in the phone's type, the topic's picture under the words of
// its last page, the vowel-fee line under the first page's words and the page's number at its
// foot.
struct PhonePage {
  const char* title;
  std::string words;
  const HelpPicture* picture;  // on the last page of a topic
};

// A topic's words cut into pages, the last leaving room for its picture: as few pages as that
// takes, the words shared out evenly among them rather than a paragraph left alone on the last.
std::vector<std::string> cutTopic(const std::string& body, const PhoneHelpRoom& at, bool first,
                                  double lastTall) {
  auto tall = [&](const std::string& words) {
    return linesTall(wrapLines(words, at.wide, kPhoneType, false).size(), kPhoneType);
  };
  const double firstRoom = at.wordsTall(false, first), room = at.wordsTall(false, false);
  std::vector<std::string> cut = cutIntoPages(body, at.wide, firstRoom, room, kPhoneType, false);
  if (tall(cut.back()) <= lastTall) return cut;
  const std::size_t n = cut.size() + 1, lines = wrapLines(body, at.wide, kPhoneType, false).size();
  for (std::size_t each = (lines + n - 1) / n;; ++each) {
    const double cap = linesTall(each, kPhoneType);
    std::vector<std::string> even = cutIntoPages(body, at.wide, std::min(firstRoom, cap),
                                                 std::min(room, cap), kPhoneType, false);
    if (even.size() <= n && tall(even.back()) <= lastTall) return even;
    if (cap >= room) break;
  }
  // The last page's words, cut again to leave the picture its room.
  std::vector<std::string> again =
      cutIntoPages(cut.back(), at.wide, lastTall, lastTall, kPhoneType, false);
  cut.pop_back();
  cut.insert(cut.end(), again.begin(), again.end());
  return cut;
}

// The help topics cut into the pages a phone's stage holds. The first topic's closing line leads
// to the vowel-fee line; when the topic takes more than one page the fee line stands alone on the
// first, where it says what it is.
std::vector<PhonePage> phoneHelpPages(double room, const std::vector<HelpPicture>& pictures) {
  const PhoneHelpRoom at(room);
  std::vector<PhonePage> pages;
  for (std::size_t i = 0; i < kHelpPages.size(); ++i) {
    const bool first = i == 0;
    const HelpPicture* picture = i < pictures.size() ? &pictures[i] : nullptr;
    const double lastTall = at.wordsTall(picture != nullptr, first);
    std::string body = kHelpPages[i].body;
    std::vector<std::string> cut = {body};
    if (linesTall(wrapLines(body, at.wide, kPhoneType, false).size(), kPhoneType) > lastTall) {
      if (first) body = body.substr(0, body.rfind("\n\n"));
      cut = cutTopic(body, at, first, lastTall);
    }
    for (std::size_t k = 0; k < cut.size(); ++k)
      pages.push_back({kHelpPages[i].title, cut[k], k + 1 == cut.size() ? picture : nullptr});
  }
  return pages;
}

void buildPhoneHelp(Control& contents, double room, const std::vector<HelpPicture>& pictures) {
  const PhoneHelpRoom at(room);
  const std::vector<PhonePage> pages = phoneHelpPages(room, pictures);
  contents.lookCount = static_cast<int>(pages.size());
  double feeTop = at.feeTop(pages.front().picture);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Control& page =
        box(contents, "look" + std::to_string(i + 1), Kind::Group, 0, 0, 448, at.pageTall);
    label(page, "title", 16, 12, 416, 36, 22, Align::Left, "headline", pages[i].title);
    // The picture follows the words closely, past the first page, where the fee line comes
    // between them.
    double wordsTall = at.wordsTall(pages[i].picture, i == 0), pictureTop = at.pictureTop;
    const double set =
        linesTall(wrapLines(pages[i].words, at.wide, kPhoneType, false).size(), kPhoneType);
    if (pages[i].picture && i > 0) {
      pictureTop = std::min(pictureTop, at.wordsTop + set + 24);
      wordsTall = pictureTop - 8 - at.wordsTop;
    }
    if (i == 0 && !pages[i].picture) {
      feeTop = std::min(feeTop, at.wordsTop + set + 24);
      wordsTall = feeTop - 8 - at.wordsTop;
    }
    label(page, "body", 16, at.wordsTop, at.wide, wordsTall, kPhoneType, Align::Left, "light",
          pages[i].words);
    if (const HelpPicture* p = pages[i].picture) {
      Control& picture = box(page, "picture", Kind::Image, 16, pictureTop, 416, 110);
      picture.style = "helpPicture";
      picture.picture = p->key;
      picture.text = p->row;
    }
    label(page, "page", 16, at.numberTop, 416, 28, kPhoneType, Align::Right, "caption",
          std::to_string(i + 1) + " / " + std::to_string(pages.size()));
  }
  label(contents, "textBox", 16, feeTop, 416, 44, 22, Align::Center, "fee");
}

void buildHelp(Stage& stage) {
  auto root = screen(stage, "help");
  heading(*root, "HELP");
  closeButton(*root, roomOf(stage));
  // A taller stage gives the page its room: the words more, the picture and the page number
  // lower.
  const double room = roomOf(stage), foot = room;
  Control& contents = box(*root, "contents", Kind::Clip, 16, 132, 448, 568 + room);
  contents.style = "helpPage";
  const std::vector<HelpPicture> pictures = helpPictures();
  if (phone(room)) {
    buildPhoneHelp(contents, room, pictures);
    pagingButtons(*root, foot);
    stage.addScreen(std::move(root));
    return;
  }
  contents.lookCount = static_cast<int>(kHelpPages.size());
  for (std::size_t i = 0; i < kHelpPages.size(); ++i) {
    Control& page =
        box(contents, "look" + std::to_string(i + 1), Kind::Group, 0, 0, 448, 568 + room);
    label(page, "title", 16, 12, 416, 36, 22, Align::Left, "headline", kHelpPages[i].title);
    label(page, "body", 16, 54, 416, 500 + room, 15, Align::Left, "light", kHelpPages[i].body);
    Control& picture = box(page, "picture", Kind::Image, 16, 408 + share(room, 0.6), 416, 110);
    picture.style = "helpPicture";
    if (i < pictures.size()) {
      picture.picture = pictures[i].key;
      picture.text = pictures[i].row;
    }
    label(page, "page", 16, 536 + room, 416, 24, 13, Align::Right, "caption",
          std::to_string(i + 1) + " / " + std::to_string(kHelpPages.size()));
  }
  // The first page's vowel-fee line, written by the help screen.
  label(contents, "textBox", 16, 340 + share(room, 0.6), 416, 44, 22, Align::Center, "fee");
  pagingButtons(*root, foot);
  stage.addScreen(std::move(root));
}

void buildStats(Stage& stage) {
  auto root = screen(stage, "stats");
  heading(*root, "STATISTICS");
  closeButton(*root, roomOf(stage));
  const char* labels[11] = {"ROUNDS PLAYED",
                            "TOTAL WINNINGS",
                            "AVERAGE ROUND",
                            "BEST ROUND",
                            "BEST GAME",
                            "BONUS ROUNDS WON",
                            "QUICKEST BONUS WIN",
                            "ROUNDS TO FREE VOWEL",
                            "ROUNDS TO LETTER FILL",
                            "ROUNDS TO NO LOSS",
                            "ROUNDS TO AUTO-SOLVE"};
  const double step = 52 + share(roomOf(stage), 0.06, 20);
  for (int i = 1; i <= 11; ++i) {
    label(*root, numbered("statsLabel", i), 24, 140 + (i - 1) * step, 250, 44, 16, Align::Left,
          "light", labels[i - 1]);
    label(*root, numbered("statsBox", i), 274, 140 + (i - 1) * step, 182, 44, 20, Align::Right,
          "money");
  }
  stage.addScreen(std::move(root));
}

void buildGiftShop(Stage& stage) {
  auto root = screen(stage, "giftShop");
  heading(*root, "GIFT SHOP");
  closeButton(*root, roomOf(stage));
  const double room = roomOf(stage);
  const bool onPhone = phone(room);
  label(*root, "cashBox", 12, 124, 456, 28, onPhone ? kPhoneType : 20, Align::Center, "bankMoney");
  // Pages of four items from the shop's table: each row a picture, the item's name and what it
  // does, and its buy button with the price.
  // A taller stage spreads the rows.
  // On a phone the four rows keep their page: the name and the buy button share the row's top
  // line, and the words wrap under the name beside a smaller picture, across the row.
  // A phone's rows take what room the page has above PREV and NEXT, for three lines of words.
  const double spread = 134 + share(room, 0.12, 40);
  const double pitch =
      onPhone ? std::max(spread, std::min(148.0, 136 + std::floor(room / 4))) : spread;
  const double pageTall = 536 + 4 * (pitch - 134);
  Control& contents = box(*root, "contents", Kind::Clip, 12, 160, 456, pageTall);
  contents.style = "shopPage";
  contents.lookCount = static_cast<int>(shopPages());
  for (std::size_t item = 0; item < kShopItems.size(); ++item) {
    const std::size_t p = item / kShopItemsPerPage, row = item % kShopItemsPerPage;
    Control& page =
        row == 0 ? box(contents, "look" + std::to_string(p + 1), Kind::Group, 0, 0, 456, pageTall)
                 : *contents.child("look" + std::to_string(p + 1));
    const double y = static_cast<double>(row) * pitch;
    const int i = static_cast<int>(row) + 1;
    Control& pic = onPhone ? box(page, numbered("picture", i), Kind::Image, 10, y + 62, 52, 52)
                           : box(page, numbered("picture", i), Kind::Image, 10, y + 29, 64, 64);
    pic.style = "shopItem";
    pic.picture = kShopItems[item].picture;
    pic.text = kShopItems[item].tag;
    if (onPhone) {
      label(page, numbered("name", i), 14, y + 18, 266, 28, kPhoneType, Align::Left, "itemName",
            kShopItems[item].name);
      label(page, numbered("item", i), 72, y + 58, 376, pitch - 62, kPhoneType, Align::Left,
            "itemText", kShopItems[item].words);
      continue;
    }
    label(page, numbered("name", i), 84, y + 10, 236, 22, 15, Align::Left, "itemName",
          kShopItems[item].name);
    label(page, numbered("item", i), 84, y + 34, 236, 90, 15, Align::Left, "itemText",
          kShopItems[item].words);
  }
  for (int i = 1; i <= static_cast<int>(kShopItemsPerPage); ++i) {
    const double y = (i - 1) * pitch;
    Control& b =
        onPhone ? button(contents, numbered("btn", i), 284, y + 8, 162, 48, "", "buy", kPhoneType)
                : button(contents, numbered("btn", i), 326, y + 35, 122, 64, "", "buy", 17);
    b.lookCount = 2;
    b.defineLook("forSale", 1);
    b.defineLook("owned", 2);
  }
  pagingButtons(*root, room);
  stage.addScreen(std::move(root));
}

void buildMoreApps(Stage& stage) {
  auto root = screen(stage, "moreApps");
  heading(*root, "MORE APPS");
  closeButton(*root, roomOf(stage));
  const double room = roomOf(stage), step = 180 + share(room, 0.2);
  for (int i = 1; i <= 6; ++i) {
    int col = (i - 1) % 2, row = (i - 1) / 2;
    Control& b = button(*root, numbered("btn", i), 40 + col * 212,
                        150 + share(room, 0.2) + row * step, 188, 160, "", "app", 16);
    b.lookCount = 45;
  }
  pagingButtons(*root, room);
  stage.addScreen(std::move(root));
}

void buildOverlay(Stage& stage) {
  Control& o = stage.overlay();
  const double h = stage.height(), mid = share(roomOf(stage), 0.5);
  // (The advert service puts its banner and its full-screen card first on the overlay.)
  Control& pause = panel(o, "pauseWindow", 0, 0, kStageWidth, h);
  pause.style = "pause";
  label(pause, "title", 40, 300 + mid, 400, 48, 32, Align::Center, "headline", "PAUSED");
  button(pause, "btn01", 120, 380 + mid, 240, 64, "", "gold", 22);
  pause.visible = false;
  // The pause window holds the game still: a swipe under it reaches no handler, as a tap
  // reaches no control.
  pause.takesSwipes = true;
  // The card that tells the player a damaged save was set aside: over the whole stage like the
  // pause window, so the screen beneath waits until it is dismissed.
  Control& notice = panel(o, "recordNotice", 0, 0, kStageWidth, h);
  notice.style = "pause";
  label(notice, "title", 40, 250 + mid, 400, 44, 28, Align::Center, "headline", "SAVED PROGRESS");
  label(notice, "textBox", 50, 306 + mid, 380, 84, 20, Align::Center, "dark");
  label(notice, "where", 40, 392 + mid, 400, 40, 11, Align::Center, "dark");
  button(notice, "okBtn", 140, 446 + mid, 200, 60, "OK", "gold", 22);
  notice.visible = false;
  // The bursts go off above every screen but beneath the advert service's banner and card,
  // which stand for the platform's advert views over the game, and beneath the pause window.
  auto bursts = std::make_unique<Control>("particles", Kind::Group);
  o.addBeneath(std::move(bursts)).place(0, 0, kStageWidth, h);
}

// The digit keys: 1 to 9 tap the numbered menu buttons and envelopes (btn01, bonus01...), not
// the letter picker's keys.
void giveDigitShortcuts(Control& root) {
  root.forEach([](Control& c) {
    for (const Control* p = c.parent(); p; p = p->parent())
      if (p->name() == "letterPicker") return;
    for (int n = 1; n <= 9; ++n)
      if (c.name() == numbered("btn", n) || c.name() == numbered("bonus", n))
        c.shortcut = std::to_string(n);
  });
}

}  // namespace

const std::vector<std::string>& keyTargets(const std::string& key) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> targets = {
      {"space", {"spinBtn", "pauseWindow.btn01"}},
      {"enter", {"enterBtn", "pauseWindow.btn01"}},
      {"backspace", {"deleteBtn"}},
      // A full-screen advert that is up closes first; the screen's own close control is under it.
      // The quit dialog closes by its NO, staying in the game.
      {"escape",
       {"interstitial.card.closeBtn", "confirmQuitWindow.btn02", "closeBtn", "closePowerUpsBtn",
        "backBtn"}}};
  static const std::vector<std::string> none;
  for (const auto& [name, paths] : targets)
    if (name == key) return paths;
  return none;
}

namespace {

void buildAll(Stage& stage) {
  buildMainMenu(stage);
  buildGameMode(stage);
  buildPlayMenu(stage);
  buildFreePlay(stage);
  buildGame(stage);
  buildOptions(stage);
  buildReset(stage);
  buildHelp(stage);
  buildStats(stage);
  buildGiftShop(stage);
  buildMoreApps(stage);
  buildOverlay(stage);
  for (const std::string& name : stage.screenNames()) giveDigitShortcuts(*stage.screen(name));
  giveDigitShortcuts(stage.overlay());
}

// Moves every control of `live` by what the layout changed between the two heights: its layout
// place, its place (a control the game has moved keeps its offset from home), its size and its
// type.
// Anything the game set for itself (a text, a look, a size of its own) stays.
void moveBy(Control& live, const Control& before, const Control& after) {
  const std::size_t lead = live.path().empty() ? 0 : live.path().size() + 1;
  live.forEach([&](Control& c) {
    const bool top = &c == &live;
    const std::string below = top ? "" : c.path().substr(lead);
    const Control* was = top ? &before : before.find(below);
    const Control* is = top ? &after : after.find(below);
    if (!was || !is) return;
    c.layoutX += is->layoutX - was->layoutX;
    c.layoutY += is->layoutY - was->layoutY;
    c.x += is->x - was->x;
    c.y += is->y - was->y;
    c.width += is->width - was->width;
    c.height += is->height - was->height;
    c.fontSize += is->fontSize - was->fontSize;
  });
}

// Help's pages are cut to the stage's height, so another height may give another number of
// them: the live screen takes the new height's pages whole, and keeps its fee line.
void refitHelpPages(Stage& stage, Stage& after) {
  Control* help = stage.screen("help");
  Control* live = help ? help->child("contents") : nullptr;
  Control* fresh = after.screen("help") ? after.screen("help")->child("contents") : nullptr;
  if (!live || !fresh) return;
  std::vector<std::string> old, made;
  for (const auto& c : live->children())
    if (c->name().starts_with("look")) old.push_back(c->name());
  for (const auto& c : fresh->children())
    if (c->name().starts_with("look")) made.push_back(c->name());
  for (const std::string& name : old) live->remove(name);
  std::unique_ptr<Control> fee = live->remove("textBox");
  for (const std::string& name : made) live->add(fresh->remove(name));
  if (fee) live->add(std::move(fee));
  live->lookCount = fresh->lookCount;
  live->setLook(1);
}

// The stage took another height: the layouts for the old and the new one, side by side, say
// where each control goes.
void refit(Stage& stage, double oldHeight) {
  Stage before(stage.width(), oldHeight), after(stage.width(), stage.height());
  buildAll(before);
  buildAll(after);
  for (const std::string& name : stage.screenNames())
    if (const Control* b = before.screen(name))
      moveBy(*stage.screen(name), *b, *after.screen(name));
  for (const auto& child : stage.overlay().children())
    if (const Control* b = before.overlay().child(child->name()))
      moveBy(*child, *b, *after.overlay().child(child->name()));
  refitHelpPages(stage, after);
}

// A control's box where its layout puts it, in stage units.
struct Box {
  Control* control;
  double x0, y0, x1, y1;
  double growX = 0, growY = 0;  // what the tap area adds on each side
};

Box homeBox(Control& c) {
  double x = 0, y = 0;
  for (const Control* p = &c; p && p->parent(); p = p->parent()) {
    x += p->layoutX;
    y += p->layoutY;
  }
  return Box{&c, x, y, x + c.width, y + c.height};
}

bool related(const Control& a, const Control& b) {
  for (const Control* p = a.parent(); p; p = p->parent())
    if (p == &b) return true;
  for (const Control* p = b.parent(); p; p = p->parent())
    if (p == &a) return true;
  return false;
}

// The gap between two boxes along one axis: negative where they overlap along it.
double gap(double a0, double a1, double b0, double b1) { return std::max(b0 - a1, a0 - b1); }

// Two boxes that do not overlap keep their tap areas apart: where the grown areas would meet,
// both give way to half the gap between the boxes, along the axis that parts them most. (Boxes
// that overlap are never shown together: the spin row and the solve row.)
void partTapAreas(Box& a, Box& b) {
  const double gx = gap(a.x0, a.x1, b.x0, b.x1), gy = gap(a.y0, a.y1, b.y0, b.y1);
  if (gx < 0 && gy < 0) return;
  const bool meetX = gx < a.growX + b.growX, meetY = gy < a.growY + b.growY;
  if (!meetX || !meetY) return;
  if (gx >= gy) {
    a.growX = std::min(a.growX, gx / 2);
    b.growX = std::min(b.growX, gx / 2);
  } else {
    a.growY = std::min(a.growY, gy / 2);
    b.growY = std::min(b.growY, gy / 2);
  }
}

void fitTapAreasOf(Control& root, double unitsPerPixel) {
  std::vector<Box> boxes;
  root.forEach([&](Control& c) {
    c.hitWidth = c.hitHeight = 0;
    if (!c.takesTaps) return;
    Box b = homeBox(c);
    if (c.kind() == Kind::Button) {
      const bool key = c.style == "key";
      const double wide = (key ? 34 : 44) * unitsPerPixel, tall = 44 * unitsPerPixel;
      b.growX = std::max(0.0, (wide - c.width) / 2);
      b.growY = std::max(0.0, (tall - c.height) / 2);
    }
    boxes.push_back(b);
  });
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (!related(*boxes[i].control, *boxes[j].control)) partTapAreas(boxes[i], boxes[j]);
  for (const Box& b : boxes)
    if (b.growX > 0 || b.growY > 0) {
      b.control->hitWidth = b.control->width + 2 * b.growX;
      b.control->hitHeight = b.control->height + 2 * b.growY;
    }
}

}  // namespace

void fitTapAreas(Stage& stage) {
  const double unitsPerPixel = 1 / stage.pixelsPerUnit();
  for (const std::string& name : stage.screenNames())
    fitTapAreasOf(*stage.screen(name), unitsPerPixel);
  fitTapAreasOf(stage.overlay(), unitsPerPixel);
}

void buildScreens(Stage& stage) {
  buildAll(stage);
  auto height = std::make_shared<double>(stage.height());
  stage.onRefit([height](Stage& s) {
    refit(s, *height);
    *height = s.height();
  });
}

void restoreLayout(Control& root) {
  root.forEach([](Control& c) {
    c.x = c.layoutX;
    c.y = c.layoutY;
  });
}

}  // namespace glintmoss
