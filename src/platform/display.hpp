#pragma once
// The display tree as the game sees it: a stage of named screens plus an overlay layer, each a
// tree of named controls. Controls carry geometry, opacity, a numbered look (named looks map to
// numbers), a text, tap handlers attached by name, and for clips a timeline of marks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glintmoss {

class Scheduler;
class Stage;
struct Tap;

// What a control is, for the skin: only the skin paints by it; the game's rules never ask.
enum class Kind { Group, Clip, Button, Text, Tile, Panel, Wheel, Image };

class Control {
 public:
  using TapHandler = std::function<void(Control&)>;

  explicit Control(std::string name, Kind kind = Kind::Group);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  Control* parent() const { return parent_; }
  // Dotted path from the screen root ("letterPicker.btn07"); empty for a root.
  std::string path() const;

  // Geometry in the parent's units; x, y is the top-left corner.
  double x = 0, y = 0, width = 0, height = 0;
  double scaleX = 1, scaleY = 1;
  double opacity = 1;
  bool visible = true;
  bool takesTaps = false;  // a control that takes taps also covers what lies beneath it
  // A shown control of the overlay that takes swipes takes every swipe: none reaches a handler
  // while it is up (a full-screen advert).
  bool takesSwipes = false;
  // While this control and `tapDisc` both stand at their layout places, the disc inscribed in
  // `tapDisc`'s box is this control's tap area as well as its own box (a wheel's hub whose
  // whole wheel can be tapped).
  const Control* tapDisc = nullptr;
  // A tap area larger than the control's box, centred on it, for a control too small for a
  // thumb on the screen it is shown on; 0 where the box is the tap area.
  double hitWidth = 0, hitHeight = 0;
  std::optional<std::uint32_t> tint;  // 0xRRGGBB
  std::string text;
  // Hints for the skin: a style name ("gold", "blue", "panel", "header"...), the size of the
  // text in stage units and its alignment.
  std::string style;
  // The picture the skin paints for the control, by a key the layout gives it ("shop.respin",
  // "powerUp.noLoss"); empty for none. The skin never tells controls apart by their names.
  std::string picture;
  enum class Align { Left, Center, Right };
  double fontSize = 18;
  Align align = Align::Center;
  // Where the screen's layout puts the control (set by the layouts, restored on entry).
  double layoutX = 0, layoutY = 0;
  // Puts the control at x, y, which becomes its layout place too, at a size of w by h.
  Control& place(double x, double y, double w, double h);
  // The key of the keyboard that taps it ("Q", "1"), given by whoever gives it its caption or
  // place; empty for none.
  std::string shortcut;
  // A number the skin reads where a look is not enough (the wheel: the slot under the pointer).
  double value = 0;

  // A child named "look<N>" belongs to look N of its parent: it is drawn and takes taps only
  // while the parent shows that look.
  bool shownByParentLook() const;

  // Looks: numbered from 1; named looks ("hide", "show", "space") are aliases of numbers.
  int look() const { return look_; }
  void setLook(int n) { look_ = n; }
  bool setLook(const std::string& name);  // false (and no change) for an unknown name
  void defineLook(const std::string& name, int number) { lookNames_[name] = number; }
  std::string lookName() const;  // the name of the current look, or its number as text
  int lookCount = 1;

  // Children, in paint order (later ones on top).
  Control& add(std::unique_ptr<Control> child);
  Control& add(const std::string& name, Kind kind = Kind::Group);
  // A child painted beneath the children already there (it covers none of them).
  Control& addBeneath(std::unique_ptr<Control> child);
  Control* child(const std::string& name) const;
  // Takes a child off the tree (its tweens and clip end when it is destroyed); nullptr when
  // there is no such child.
  std::unique_ptr<Control> remove(const std::string& name);
  // Dotted lookup below this control.
  Control* find(const std::string& dottedPath);
  const Control* find(const std::string& dottedPath) const;
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

  // Stage position and effective scale (product of the ancestors').
  double stageX() const;
  double stageY() const;
  double stageScaleX() const;
  double stageScaleY() const;
  bool visibleOnStage() const;  // this and every ancestor visible
  double stageOpacity() const;

  // Tap handlers by name: attaching a name that is attached changes nothing.
  void attach(const Tap& tap);
  void detach(const Tap& tap) { offTap(tapName(tap)); }
  bool has(const Tap& tap) const { return hasTap(tapName(tap)); }
  void onTap(const std::string& name, TapHandler fn);
  void offTap(const std::string& name);
  bool hasTap(const std::string& name) const;
  std::vector<std::string> taps() const;
  bool hasAnyTap() const { return !taps_.empty(); }
  // Runs the attached handlers in attachment order; false when none is attached.
  bool deliverTap();
  void clearTaps() { taps_.clear(); }

  // Clip timeline: marks numbered 1..totalMarks; play() advances one mark per frame.
  struct Timeline {
    int totalMarks = 1;
    int current = 1;
    bool playing = false;
    std::function<void(int)> onMark;  // called on reaching each mark while playing
  };
  Timeline timeline;
  void gotoAndStop(int mark);
  void gotoAndPlay(int mark);
  void stopClip() { timeline.playing = false; }
  void advanceClip();  // one frame of the timeline

  // A token that expires when the control is destroyed: motions and clips hold it, not the
  // control, so they end with it.
  std::weak_ptr<const void> life() const { return life_; }

  // Visit this control and every descendant, parents first.
  void forEach(const std::function<void(Control&)>& fn);
  void forEach(const std::function<void(const Control&)>& fn) const;

 private:
  friend class Stage;
  void setStage(Stage* s);
  static const std::string& tapName(const Tap& tap);
  std::string name_;
  Kind kind_;
  Control* parent_ = nullptr;
  Stage* stage_ = nullptr;
  int look_ = 1;
  std::map<std::string, int> lookNames_;
  std::vector<std::unique_ptr<Control>> children_;
  std::map<std::string, Control*> byName_;
  std::vector<std::pair<std::string, TapHandler>> taps_;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// A tap handler under its name, as a facet keeps it: others attach it to their controls by the
// object, never by writing its name.
struct Tap {
  std::string name;
  Control::TapHandler fn;
};

struct TapResult {
  bool handled = false;
  Control* target = nullptr;  // the control that received the tap, or none
};

// A swipe handler under its name, kept by the facet it belongs to.
struct Swipe {
  std::string name;
  std::function<void(int dx, int dy)> fn;
};

// The stage keeps one handler group a screen: every tap handler on a screen's controls, and
// every swipe handler attached while that screen shows, belong to it, and leaving the screen
// detaches the group whole. Handlers on the overlay, and the deactivate handlers, belong to no
// screen.
class Stage {
 public:
  using SwipeHandler = std::function<void(int dx, int dy)>;

  Stage(double width, double height);
  double width() const { return width_; }
  double height() const { return height_; }

  // The screen's shape: the stage keeps its width and takes the height the screen's aspect
  // asks for, but only when `fitScreen` is called (at start-up and at each main-menu entry),
  // so that a stage on show never changes its height beneath the game.
  // `cssWidth` x `cssHeight` is the screen in the device's own pixels (CSS pixels in a browser).
  void setScreen(double cssWidth, double cssHeight);
  double screenWidth() const { return screenW_; }
  double screenHeight() const { return screenH_; }
  // The height the screen's aspect asks for, within the stage's tallest and shortest shapes.
  double wantedHeight() const;
  // Device pixels a stage unit, as the stage is shown at its present height.
  double pixelsPerUnit() const;
  // Takes the wanted height; on a change, every listener hears of it (the layouts move their
  // controls, the adverts their card). True when the height changed.
  bool fitScreen();
  void onRefit(std::function<void(Stage&)> fn) { refits_.push_back(std::move(fn)); }
  static constexpr double kShortest = 800, kTallest = 1120;

  Control& addScreen(std::unique_ptr<Control> root);
  Control* screen(const std::string& name) const;
  std::vector<std::string> screenNames() const;
  // Shows a screen; the screen left behind loses its handler group. Unknown names change nothing.
  void show(const std::string& name);
  const std::string& showing() const { return showing_; }
  Control* showingScreen() const { return screen(showing_); }
  Control& overlay() { return *overlay_; }
  const Control& overlay() const { return *overlay_; }

  // Dotted path on the showing screen, else on the overlay.
  Control* find(const std::string& path) const;
  // The topmost visible control at a stage point that takes taps (overlay above the screen).
  Control* hitTest(double x, double y) const;
  TapResult tapAt(double x, double y);

  void attach(const Swipe& s) { onSwipe(s.name, s.fn); }
  void detach(const Swipe& s) { offSwipe(s.name); }
  bool has(const Swipe& s) const;
  void onSwipe(const std::string& name, SwipeHandler fn);
  void offSwipe(const std::string& name);
  std::vector<std::string> swipes() const;
  void swipe(int dx, int dy);

  void onDeactivate(const std::string& name, std::function<void()> fn);
  void offDeactivate(const std::string& name);
  void deactivate();

  // Runs clip timelines of every control on every frame.
  void attachClock(Scheduler& s);

 private:
  friend class Control;
  double width_, height_;
  double screenW_, screenH_;
  std::vector<std::function<void(Stage&)>> refits_;
  std::vector<Control*> playing_;
  std::vector<std::unique_ptr<Control>> screens_;
  std::unique_ptr<Control> overlay_;
  std::string showing_;
  struct SwipeEntry {
    std::string name;
    SwipeHandler fn;
    std::string group;  // the screen showing when it was attached
  };
  void detachGroup(const std::string& screen);
  std::vector<SwipeEntry> swipes_;
  std::vector<std::pair<std::string, std::function<void()>>> deactivates_;
};

}  // namespace glintmoss
