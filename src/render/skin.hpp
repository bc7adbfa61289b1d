#pragma once
// The skin: paints the display tree of the stage through a Canvas. It reads the controls only
// (kind, geometry, looks, texts, styles, picture keys), never a control's name, and keeps no
// game state of its own; what it remembers between frames is purely visual: where each wheel's
// picture has turned to, which tiles are flashing, which control is held down or has the
// keyboard's focus.
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.hpp"
#include "render/canvas.hpp"
#include "render/text_layout.hpp"

namespace glintmoss {

namespace palette {
constexpr std::uint32_t night = 0x0E1A3A;
constexpr std::uint32_t nightLight = 0x2B4C9B;
constexpr std::uint32_t gold = 0xFFC83D;
constexpr std::uint32_t blue = 0x2C4A8C;
constexpr std::uint32_t teal = 0x1FA58A;
constexpr std::uint32_t tealRim = 0x6FE0C6;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t ink = 0x111827;
constexpr std::uint32_t space = 0x16244A;
constexpr std::uint32_t cash1 = 0xE94F37, cash2 = 0xF6AE2D, cash3 = 0x2E9A60, cash4 = 0x3E7CB1;
constexpr std::uint32_t bust = 0x000000, respin = 0xE0245A, increase = 0x006600,
                        decrease = 0x990000;
}  // namespace palette

// The icon of the maker's app numbered `app` (1 to 45, the looks of the app buttons), in a
// square of `size` units at x, y.
void paintAppIcon(Canvas& canvas, double x, double y, double size, int app);
// The game's own icon (the installed one's picture: a prize wheel behind a letter tile) in a
// square of `size` at the canvas's origin, on an opaque night-blue ground.
void paintGameIcon(Canvas& canvas, double size);

struct CardTotals;

class Skin {
 public:
  // With `animate` false every picture shows its settled state at once (offscreen shots).
  explicit Skin(bool animate = true) : animate_(animate) {}

  // Paints the showing screen, then the overlay, clipped to the stage. `nowMs` is a steady
  // clock for the skin's own motion (wheel turning between ticks, tile flashes).
  void paint(Canvas& canvas, const Stage& stage, double nowMs);

  // Makes the pictures of screen `name` ahead of its showing, within about `budgetMs`, while
  // another screen shows (on the canvases that keep pictures): so its first frame finds them
  // made. Shows nothing.
  void prepare(Canvas& canvas, const Stage& stage, const std::string& name, double nowMs,
               double budgetMs);

  // The opening sequence: a title card; `t` runs from 0 to 1 over about a second.
  void paintTitleCard(Canvas& canvas, double stageWidth, double stageHeight, double t);

  // Visual feedback of input (the front end sets them; null for none).
  void setPressed(const Control* c) { pressed_ = c; }
  void setFocus(const Control* c) { focus_ = c; }
  // The button under a mouse pointer (desktop), drawn lit; null for none.
  void setHover(const Control* c) { hover_ = c; }
  const Control* pressed() const { return pressed_; }

  // Reduced motion (the player's setting): the decorative motion is drawn reduced, with no
  // sparks' glow or rings, shakes, flashes, pops or decorative fades, and counting figures
  // shown at their final value. What the game moves (slides, its fades, the bursts' pieces,
  // their counts and delays) and every timing of the game stay as the game sets them.
  void setReducedMotion(bool on) { reduced_ = on; }
  bool reducedMotion() const { return reduced_; }
  const Control* focus() const { return focus_; }

  // The angle (in slots, 0..18) the wheel's picture stands at after the last paint.
  double wheelShownSlot(const Control& wheel) const;

  // Every text the skin would paint on the showing screen and the overlay that does not fit
  // its box even at the smallest size: "path: text". Empty when all fit.
  std::vector<std::string> overflowingTexts(Canvas& canvas, const Stage& stage);

  // The caption a button shows: its "textBox" child's text, else its own.
  static const std::string& caption(const Control& c);

 private:
  struct Frame {
    double ox = 0, oy = 0, sx = 1, sy = 1;  // stage transform of the control's parent
    double alpha = 1;
    bool onPanel = false;  // inside a white card: dark text by default
    bool cull = true;      // skip what lies off the stage (not inside a kept picture)
  };
  // What a wedge shows: its slot's look and amount.
  struct SlotFace {
    int kind = 1;
    std::string text;
  };
  struct WheelMotion {
    double from = 0, to = 0, start = 0, duration = 1;
    int last = 0;
    double lastChange = -1e9;
    bool seen = false;
    double shownAt(double now) const;
    // The face shown, and the one it is turning from: when the wheel's slots are dealt anew
    // (the reshuffle at each full turn, a new composition) the new face fades in over the
    // old while the wheel turns, instead of jumping.
    std::string faceKey, oldKey;
    std::vector<SlotFace> faces, oldFaces;
    double redealAt = -1e9;
    int ticks = 0;  // ticks of the spin under way (or the last one)
    double restY = 0;  // where the wheel stood while it turned
    // The respin multiplier stamped on it: the one shown, when it rose, when the chain ended.
    int mult = 1;
    double multAt = -1e9, multEnd = -1e9;
  };
  struct TileFlash {
    int look = 0;
    double since = -1e9;
    // The wrong answers checked on the tile (its `value`), and when the last one was.
    bool seen = false;
    double wrongs = 0, wrongAt = -1e9;
    bool entered = false;  // showing a letter typed into solve entry
    bool fromEntry = false;  // the pop under way is of a typed letter accepted: shown meanwhile
  };
  // A lives text's meter: the most lives seen since they last rose, and when one was lost.
  struct LivesMeter {
    int lives = -1, most = 0;
    double lostAt = -1e9;
  };
  struct TextStyle {
    Color color;
    FontWeight weight = FontWeight::Bold;
    bool hidden = false;
  };

  void paintControl(Canvas& c, const Control& ctl, const Frame& f);
  static Frame childFrame(const Control& ctl, const Frame& f);
  void paintChildren(Canvas& c, const Control& ctl, const Frame& f);
  // A card that holds play up (style "dialog") dims the stage beneath it; what stays live
  // under it (shown controls that take taps and have a handler) is painted again above the
  // dim, so the player sees at once what still answers. `before`: the card's elder siblings.
  void paintDimmer(Canvas& c, const Control& parent, const Frame& inner, std::size_t before);
  void paintLive(Canvas& c, const Control& ctl, const Frame& f);
  // A dialog shown on the stage (`f`: the frame of its parent).
  bool blocksPlay(const Control& ctl, const Frame& f) const;
  void paintBackground(Canvas& c, const Control& ctl);
  void paintBackgroundPicture(Canvas& c, const Control& ctl);
  static void pictureKey(const Control& c, std::string& out);
  void paintTile(Canvas& c, const Control& ctl);
  void paintTileFace(Canvas& c, const Control& ctl, Color face);
  static void paintNextTileMark(Canvas& c, double w, double h, double r);
  static void paintTileBack(Canvas& c, double w, double h);
  // The lives text's meter: a pip a life left of the text, the one just lost bursting red.
  void paintLivesMeter(Canvas& c, const Control& t, double textWidth);
  // The text a counting money figure shows now: the results card's figures count up from
  // nothing, the shop's bank counts down after a buy; the field's own text is final at once.
  std::string countedText(const Control& t);
  // A burst of gold rays and a ring around a shop button just bought.
  void paintBoughtSparkle(Canvas& c, const Control& b);
  // `inner`: the frame of the button's children.
  void paintButton(Canvas& c, const Control& ctl, const Frame& inner);
  void paintWheelFace(Canvas& c, const std::vector<SlotFace>& faces, double R);
  static std::vector<SlotFace> slotFaces(const Control& wheel);
  // The turning face at `shown` slots, from its kept picture.
  void paintTurningFace(Canvas& c, const std::string& key, const std::vector<SlotFace>& faces,
                        double R, double shown);
  void paintButtonFace(Canvas& c, const Control& ctl, bool pressed);
  // A power-up card's picture (by the card's picture key) and the badge behind its count.
  void paintPowerUpFace(Canvas& c, const Control& ctl, double top);
  // A power-up's picture by its key ("powerUp.noLoss"), on a card `w` wide from `top`.
  static void paintPowerUpPicture(Canvas& c, const std::string& key, double w, double top);
  // A gift-shop item's picture by its key ("shop.extraLife"), with `figure` on its tag.
  static void paintShopPicture(Canvas& c, const std::string& key, const std::string& figure,
                               double w, double h);
  // A help page's picture by the control's picture key; pictures shown in a row are listed
  // in its text.
  void paintHelpPicture(Canvas& c, const Control& ctl);
  void paintPanel(Canvas& c, const Control& ctl);
  // The results card: its lines with nothing to say are left out and the lines below close up
  // (the controls stay where they are; only the picture moves them).
  void paintResultsCard(Canvas& c, const Control& ctl, const Frame& f);
  // How far up a line at `y` of the results card is drawn, and the card's drawn height.
  static double resultsShift(const Control& card, double y);
  // The results card's children, a total standing in for the other where they trade places.
  const Control& resultsStandIn(const Control& ch, const CardTotals& totals);
  void paintResultsChild(Canvas& c, const Control& card, const Control& real, const Frame& fr,
                         const CardTotals& totals);
  static double resultsHeight(const Control& card);
  void paintWheel(Canvas& c, const Control& ctl);
  // Whether a spin's landing (and the prompt after cash) is on show, and so whether the wheel
  // is painted while it slides off the stage: what it lays over the hub stays behind.
  bool landingShows(const WheelMotion& m) const;
  bool wheelMarksShow(const Control& wheel) const;
  WheelMotion& followWheel(const Control& ctl);
  void paintWheelFaces(Canvas& c, const Control& ctl, WheelMotion& m, double R, double shown,
                       double cx, double cy);
  void paintHubMarks(Canvas& c, const Control& ctl, const Control& hub, WheelMotion& m,
                     bool landed, double R, double cx, double cy);
  // The spin button drawn as the wheel's hub at the wheel's centre (cx, cy), in its look.
  void paintHub(Canvas& c, const Control& hub, double cx, double cy);
  // The value a spin has landed on, large over the hub, `since` ms after the wheel came to
  // rest, in the look of its kind (cash, bust, respin, increase, decrease).
  void paintLanding(Canvas& c, const SlotFace& face, double cx, double cy, double r, double since);
  // The respin multiplier stamped on the wheel's shoulder, `since` ms after it rose.
  void paintMultiplierStamp(Canvas& c, int mult, double cx, double cy, double since, double fade);
  // The prompt to call a consonant, centred at (cx, cy), `since` ms after the landing.
  void paintConsonantPrompt(Canvas& c, double cx, double cy, double since);
  // The wheel that draws a hub-style button, and the hub a wheel draws (null for none).
  static const Control* wheelOfHub(const Control& hub);
  static const Control* hubOfWheel(const Control& wheel);
  void paintClip(Canvas& c, const Control& ctl, const Frame& f);
  void paintNotifier(Canvas& c, const Control& ctl, const Frame& inner);
  void paintEnvelopeReveal(Canvas& c, const Control& ctl, const Frame& inner);
  void paintImage(Canvas& c, const Control& ctl);
  // A piece of a burst (confetti, a ring, a spark) in its tint.
  void paintPiece(Canvas& c, const Control& ctl);
  void paintBanner(Canvas& c, const Control& ctl);

 public:
  // The advert banner of the overlay alone, as it shows over the opening title card.
  void paintBannerStrip(Canvas& c, const Stage& stage);

 private:
  void paintText(Canvas& c, const Control& ctl, const Frame& f, const Control* button);
  // A saved game's summary as a card: its first line as the title, the others ("Lives: 5")
  // as rows of a caption and a figure. The words are the text's own.
  void paintSummaryCard(Canvas& c, const Control& t);
  void paintCountdown(Canvas& c, const Control& t, const Frame& f, const TextStyle& st, double x,
                      double y, double w, double h);
  void paintTextIn(Canvas& c, const std::string& text, double x, double y, double w, double h,
                   double size, Control::Align align, const TextStyle& style, bool topAligned);
  TextStyle textStyle(const Control& t, const Frame& f, const Control* button) const;
  const TextLayout& layout(Canvas& c, const std::string& text, double w, double h, double size,
                           FontWeight weight);
  void collectOverflow(Canvas& c, const Control& ctl, const Frame& f,
                       std::vector<std::string>& out);

  bool animate_;
  bool reduced_ = false;
  // Whether decorative motion is drawn (neither a settled shot nor reduced motion).
  bool moving() const { return animate_ && !reduced_; }
  bool mutedFigures_ = false;  // painting a results card whose key figure is nothing
  // The results card's key figure on the stage, and when it was last painted; whether that
  // card is a won bonus round's; where the image being painted stands on the stage.
  struct StageRect {
    double x = 0, y = 0, w = 0, h = 0;
  };
  StageRect keyFigure_;
  double keyFigureAt_ = -1e9;
  bool bonusWon_ = false;
  Point pieceAt_{0, 0};
  // Stand-ins for the round's and the game's totals, swapped on the card that ends a game.
  std::array<std::unique_ptr<Control>, 4> standIns_;
  double now_ = 0;
  const Control* pressed_ = nullptr;
  const Control* hover_ = nullptr;
  const Control* focus_ = nullptr;
  // The stage's size as of the frame being painted.
  double stageW_ = 0, stageH_ = 0;
  std::unordered_map<const Control*, WheelMotion> wheels_;
  std::unordered_map<const Control*, TileFlash> tiles_;
  std::unordered_map<const Control*, LivesMeter> lives_;
  // A money figure counting to its text: the amounts from and to, and since when.
  struct Counter {
    std::string text;
    long long from = 0, to = 0;
    double since = -1e9;
    bool seen = false;
  };
  std::unordered_map<const Control*, Counter> counters_;
  // A shop button's look and page, to tell a buy from a turned page.
  struct BuyMark {
    int look = -1, page = -1;
    double boughtAt = -1e9;
  };
  std::unordered_map<const Control*, BuyMark> buys_;
  double bustAt_ = -1e9;
  // Tiles turned up in the same frame, to pop them in turn.
  double revealBatchAt_ = -1e9;
  int revealBatch_ = 0;  // when a spin last came to rest on bankrupt
  std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace glintmoss
