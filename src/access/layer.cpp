#include "access/layer.hpp"

#include "platform/display.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace glintmoss {

namespace {

using Role = AccessItem::Role;

// Clips that draw their words only part of the way through their timeline: the ribbon of a
// spared life while it plays, the prize envelope once it has opened.
bool clipShowsWords(const Control& clip) {
  const auto& tl = clip.timeline;
  const double p = static_cast<double>(tl.current - 1) / std::max(1, tl.totalMarks - 1);
  if (clip.style == "notifier") return tl.current > 1 && tl.current < tl.totalMarks;
  if (clip.style == "envelopeReveal") return p > 0.55;
  return true;
}

// A control is shown when it and every ancestor are visible and shown by their parent's look.
bool shown(const Control& c) {
  for (const Control* p = &c; p; p = p->parent())
    if (!p->visible || !p->shownByParentLook() || (p->kind() == Kind::Clip && !clipShowsWords(*p)))
      return false;
  return c.stageOpacity() > 0.01;
}

AccessRect boxOf(const Control& c) {
  return AccessRect{c.stageX(), c.stageY(), c.width * c.stageScaleX(), c.height * c.stageScaleY()};
}

bool onStage(const Stage& stage, double x, double y) {
  return x >= 0 && y >= 0 && x < stage.width() && y < stage.height();
}

bool isWithin(const Control* inner, const Control& outer) {
  for (const Control* p = inner; p; p = p->parent())
    if (p == &outer) return true;
  return false;
}

// The panel a control is drawn on, if any.
const Control* panelOf(const Control& c) {
  for (const Control* p = c.parent(); p; p = p->parent())
    if (p->kind() == Kind::Panel) return p;
  return nullptr;
}

// Nothing that takes taps lies over the control's middle but the control itself, one of its
// own children or one of its ancestors. A card's line placed past the stage's edge is drawn
// within its card (the card closes up around what it shows): the card's middle stands for it.
bool uncovered(const Stage& stage, const Control& c) {
  const AccessRect b = boxOf(c);
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  if (!onStage(stage, x, y)) {
    const Control* card = panelOf(c);
    if (!card) return false;
    const AccessRect p = boxOf(*card);
    x = p.x + p.width / 2;
    y = p.y + p.height / 2;
    if (!onStage(stage, x, y)) return false;
  }
  const Control* top = stage.hitTest(x, y);
  return !top || isWithin(top, c) || isWithin(&c, *top);
}

// A button that answers nothing among buttons that do (a key of the picker not open to this
// call): still there to find, dimmed. Buttons of a group that answers nothing at all (behind a
// dialog, on their way out) are not there.
bool idleAmongLive(const Control& c) {
  if (c.kind() != Kind::Button || !c.parent()) return false;
  for (const auto& sib : c.parent()->children())
    if (sib->kind() == Kind::Button && sib->takesTaps && sib->hasAnyTap()) return true;
  return false;
}

// A finger can tap it now: shown, on the stage, and the topmost control at its middle.
bool tappable(const Stage& stage, const Control& c) {
  if (!c.takesTaps || (!c.hasAnyTap() && !idleAmongLive(c)) || !shown(c)) return false;
  const AccessRect b = boxOf(c);
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  return onStage(stage, x, y) && stage.hitTest(x, y) == &c;
}

// Lines of a caption read as one: a line in capitals without its own stop gets one.
std::string captionLine(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) {
      if (!out.empty()) {
        const char last = out.back();
        const bool stopped =
            last == '.' || last == '!' || last == '?' || last == ':' || last == ',' || last == ';';
        const bool capitals = std::none_of(out.begin(), out.end(), [](char ch) {
          return std::islower(static_cast<unsigned char>(ch)) != 0;
        });
        out += stopped || !capitals ? " " : ". ";
      }
      out += line;
    }
    start = end + 1;
  }
  return out;
}

std::string captionOf(const Control& c) {
  if (!c.text.empty()) return captionLine(c.text);
  if (const Control* t = c.child("textBox"); t && !t->text.empty()) return captionLine(t->text);
  if (const Control* l = c.child("look" + std::to_string(c.look())); l && !l->text.empty())
    return captionLine(l->text);
  return "";
}

std::string titleCase(const std::string& caps) {
  std::string out = caps;
  bool first = true;
  for (char& ch : out) {
    if (!first) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    first = false;
  }
  return out;
}

// A text of the same screen beside the control, to its left on the same row (a switch's
// label).
const Control* labelBeside(const Control& c) {
  const Control* parent = c.parent();
  if (!parent) return nullptr;
  for (const auto& sib : parent->children())
    if (sib->kind() == Kind::Text && !sib->text.empty() && std::abs(sib->y - c.y) < 4 &&
        sib->x < c.x)
      return sib.get();
  return nullptr;
}

// The shop's buy button of row N: the item's name on the page that shows.
std::string shopItemName(const Control& button) {
  const Control* contents = button.parent();
  if (!contents) return "";
  const std::string suffix =
      button.name().size() >= 2 ? button.name().substr(button.name().size() - 2) : button.name();
  const Control* page = contents->child("look" + std::to_string(contents->look()));
  const Control* name = page ? page->child("name" + suffix) : nullptr;
  return name ? captionLine(name->text) : "";
}

bool used(const std::vector<std::string>& usedLetters, const std::string& letter) {
  return std::find(usedLetters.begin(), usedLetters.end(), letter) != usedLetters.end();
}

std::string hubName(const Control& c) {
  switch (c.look()) {
    case 1:
      return "Spin the wheel";
    case 3:
      return "Stop the wheel";
    default:
      return "The wheel is turning";
  }
}

std::string powerUpName(const Control& c) {
  const Control* caption = c.child("caption");
  std::string name = caption ? captionLine(caption->text) : captionOf(c);
  if (const Control* count = c.child("textBox"); count && !count->text.empty())
    name += ", " + count->text + " held";
  if (const Control* hint = c.child("hint"); hint && !hint->text.empty())
    name += ": " + captionLine(hint->text);
  return name;
}

std::string buyName(const Control& c) {
  const std::string item = shopItemName(c);
  const std::string caption = captionOf(c);
  if (c.look() == 2) return item + ", owned";
  return "Buy " + item + (caption.empty() ? "" : ", " + caption);
}

std::string switchName(const Control& c) {
  const Control* label = labelBeside(c);
  const std::string what = label ? captionLine(label->text) : c.name();
  return what + (c.look() == 1 ? ": on" : ": off");
}

// The accessible name: the caption, or what the control's picture shows.
std::string nameOf(const Control& c, const std::vector<std::string>& usedLetters) {
  const std::string& style = c.style;
  std::string caption = captionOf(c);
  if (style == "hub") return hubName(c);
  if (style == "envelope") return "Envelope " + caption;
  if (style == "key") return "Letter " + caption + (used(usedLetters, caption) ? ", used" : "");
  if (style == "power") return powerUpName(c);
  if (style == "buy" || style == "buyDear") return buyName(c);
  if (style == "switch") return switchName(c);
  if (const Control* name = c.child("name"); name && !name->text.empty())
    return "Advert: " + captionLine(name->text);
  if (caption == "X") return "Close";
  if (!caption.empty()) return caption;
  return titleCase(c.name());
}

// Where a finger taps the control: its box, grown about its centre where the screen gives it
// a larger tap area (a thumb-sized one for a small key), or, where the control stands for a
// larger disc (the hub for its whole wheel, both at home), the disc's box.
AccessRect hitOf(const Control& c) {
  const Control* disc = c.tapDisc;
  const auto atHome = [](const Control& k) { return k.x == k.layoutX && k.y == k.layoutY; };
  if (disc && atHome(c) && atHome(*disc) && shown(*disc)) return boxOf(*disc);
  AccessRect r = boxOf(c);
  if (c.hitWidth > c.width) {
    const double grow = (c.hitWidth - c.width) * std::abs(c.stageScaleX());
    r.x -= grow / 2;
    r.width += grow;
  }
  if (c.hitHeight > c.height) {
    const double grow = (c.hitHeight - c.height) * std::abs(c.stageScaleY());
    r.y -= grow / 2;
    r.height += grow;
  }
  return r;
}

// The words of a text as read: a category says what it is.
std::string textWords(const Control& t) {
  std::string words = captionLine(t.text);
  if (t.style == "category") return "Category: " + words;
  return words;
}

// A caption of a button (or of an advert banner) is the button's name, not a text of its own.
bool insideButton(const Control& c) {
  for (const Control* p = c.parent(); p; p = p->parent())
    if (p->kind() == Kind::Button || p->kind() == Kind::Tile ||
        (p->kind() == Kind::Image && p->hasAnyTap()))
      return true;
  return false;
}

bool readable(const Stage& stage, const Control& t) {
  return t.kind() == Kind::Text && !t.text.empty() && t.style != "hidden" && shown(t) &&
         !insideButton(t) && uncovered(stage, t);
}

// A caption over its figure (CASH over $450), or a label and its figure on one row of a card
// (ROUND CASH ... $450): read as one text.
const Control* figureOf(const Control& label, const std::vector<const Control*>& texts) {
  const AccessRect a = boxOf(label);
  for (const Control* t : texts) {
    if (t == &label || t->parent() != label.parent()) continue;
    const AccessRect b = boxOf(*t);
    // (A figure tagged with its label's picture is that label's, as the results' key figure.)
    const bool tagged = !label.picture.empty() && t->picture == label.picture;
    const bool below = (label.style == "caption" || tagged) &&
                       std::abs(b.y - (a.y + a.height)) < 6 && b.x < a.x + a.width &&
                       a.x < b.x + b.width;
    // (A row's label and its figure: on a card, or a figure drawn as money, as the statistics.)
    const bool money = t->style == "money" || t->style.find("Money") != std::string::npos;
    const bool onCard = (label.parent() && label.parent()->kind() == Kind::Panel) || money;
    const bool beside = onCard && label.align == Control::Align::Left &&
                        t->align == Control::Align::Right && std::abs(b.y - a.y) < 2 && b.x > a.x;
    if (below || beside) return t;
  }
  return nullptr;
}

struct Board {
  std::vector<const Control*> tiles;  // the screen's tiles, in order
};

bool isBoard(const Board& b) { return b.tiles.size() == 36; }

std::string cellWord(const Control& tile) {
  if (tile.lookName() == "space") return "space";
  if (tile.lookName() == "hide" || tile.text.empty()) return "blank";
  return tile.text;
}

using Word = std::vector<std::string>;

// One row's cells as read, from its first cell of the phrase to its last; empty when the row
// holds none of it.
std::vector<std::string> rowCells(const Board& board, int row) {
  std::vector<std::string> cells;
  cells.reserve(12);
  for (std::size_t col = 0; col < 12; ++col)
    cells.push_back(cellWord(*board.tiles[static_cast<std::size_t>(row) * 12 + col]));
  const auto inPhrase = [](const std::string& w) { return w != "space"; };
  const auto first = std::find_if(cells.begin(), cells.end(), inPhrase);
  if (first == cells.end()) return {};
  const auto last = std::find_if(cells.rbegin(), cells.rend(), inPhrase).base();
  return {first, last};
}

// The row's cells added to the phrase's words (a space, and a row's end, end a word).
void addWords(const std::vector<std::string>& cells, std::vector<Word>& words) {
  for (const std::string& cell : cells) {
    if (cell != "space")
      words.back().push_back(cell);
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (!words.back().empty()) words.emplace_back();
}

std::string phrasePattern(std::vector<Word> words) {
  if (words.back().empty()) words.pop_back();
  std::string phrase =
      "The phrase, " + std::to_string(words.size()) + (words.size() == 1 ? " word." : " words.");
  for (std::size_t i = 0; i < words.size(); ++i) {
    phrase += " Word " + std::to_string(i + 1) + ", " + std::to_string(words[i].size()) +
              (words[i].size() == 1 ? " letter: " : " letters: ");
    for (std::size_t k = 0; k < words[i].size(); ++k) phrase += (k ? ", " : "") + words[i][k];
    phrase += ".";
  }
  return phrase;
}

void describeBoard(const Board& board, AccessDescription& d) {
  std::vector<Word> words(1);
  for (int row = 0; row < 3; ++row) {
    const std::vector<std::string> cells = rowCells(board, row);
    if (cells.empty()) continue;
    std::string text = "Row " + std::to_string(row + 1) + ":";
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? ", " : " ") + cells[i];
    d.rows.push_back(text);
    addWords(cells, words);
  }
  d.phrase = phrasePattern(std::move(words));
}

AccessRect unionOf(const std::vector<const Control*>& cs) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Control* c : cs) {
    const AccessRect b = boxOf(*c);
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.width);
    y1 = std::max(y1, b.y + b.height);
  }
  return AccessRect{x0, y0, x1 - x0, y1 - y0};
}

// Tiles that are not the game's board (the main menu's title): their letters, row by row.
std::string tileWords(const Board& b) {
  std::map<double, std::string> rows;
  for (const Control* t : b.tiles)
    if (!t->text.empty()) rows[t->y] += t->text;
  std::string out;
  for (const auto& [y, letters] : rows) out += (out.empty() ? "" : " ") + letters;
  return out;
}

class Describer {
 public:
  Describer(const Stage& stage, const std::vector<std::string>& usedLetters)
      : stage_(stage), used_(usedLetters) {}

  AccessDescription run() {
    d_.screen = stage_.showing();
    if (const Control* s = stage_.showingScreen()) walk(*s);
    walk(stage_.overlay());
    finishTiles();
    readingOrder();
    return std::move(d_);
  }

 private:
  void walk(const Control& root) {
    std::vector<const Control*> texts;
    root.forEach([&](const Control& c) {
      if (readable(stage_, c)) texts.push_back(&c);
    });
    std::vector<const Control*> paired;
    root.forEach([&](const Control& c) { visit(c, texts, paired); });
  }

  void visit(const Control& c, const std::vector<const Control*>& texts,
             std::vector<const Control*>& paired) {
    if (c.kind() == Kind::Tile) {
      if (c.visible && shown(c)) noteTile(c);
      return;
    }
    if (tappable(stage_, c)) {
      const bool dimmed = c.stageOpacity() < 0.5 || !c.hasAnyTap();
      AccessItem item{Role::Button, nameOf(c, used_), c.path(), dimmed, boxOf(c), hitOf(c)};
      d_.items.push_back(std::move(item));
      return;
    }
    if (std::find(texts.begin(), texts.end(), &c) == texts.end()) return;
    if (std::find(paired.begin(), paired.end(), &c) != paired.end()) return;
    std::string words = textWords(c);
    AccessRect box = boxOf(c);
    if (const Control* figure = figureOf(c, texts)) {
      paired.push_back(figure);
      words += ": " + captionLine(figure->text);
      box = unionOf({&c, figure});
    }
    // A line that asks for a swipe is read as the button that makes it.
    if (stage_.swipes().empty() || !swipesOf(c, box))
      d_.items.push_back(AccessItem{Role::Text, words, "", false, box, box});
  }

  // Each line of a text that asks for a swipe ("SWIPE DOWN FOR THE MENU") while the stage
  // takes swipes: a button that makes it. True when there was one.
  bool swipesOf(const Control& t, const AccessRect& box) {
    bool made = false;
    static const struct {
      const char* words;
      int dx, dy;
    } kWays[] = {
        {"SWIPE UP", 0, -1}, {"SWIPE DOWN", 0, 1}, {"SWIPE LEFT", -1, 0}, {"SWIPE RIGHT", 1, 0}};
    std::size_t start = 0;
    while (start < t.text.size()) {
      std::size_t end = t.text.find('\n', start);
      if (end == std::string::npos) end = t.text.size();
      const std::string line = t.text.substr(start, end - start);
      for (const auto& way : kWays)
        if (line.rfind(way.words, 0) == 0) {
          AccessItem item{Role::Swipe, titleCase(captionLine(line)), "", false, box, box};
          item.dx = way.dx;
          item.dy = way.dy;
          d_.items.push_back(std::move(item));
          made = true;
        }
      start = end + 1;
    }
    return made;
  }

  // Top to bottom, a row at a time, each row left to right (the layouts list some controls
  // out of that order, for the keyboard's focus).
  void readingOrder() {
    const auto band = [](const AccessItem& i) { return std::floor(i.box.y / 12); };
    std::stable_sort(d_.items.begin(), d_.items.end(),
                     [&](const AccessItem& a, const AccessItem& b) {
                       if (band(a) != band(b)) return band(a) < band(b);
                       return a.box.x < b.box.x;
                     });
  }

  void noteTile(const Control& t) {
    if (board_.tiles.empty()) boardAt_ = d_.items.size();
    board_.tiles.push_back(&t);
  }

  // The board (or the title's tiles) takes the place of its first tile in the reading order.
  void finishTiles() {
    if (board_.tiles.empty()) return;
    const AccessRect box = unionOf(board_.tiles);
    AccessItem item{Role::Board, "Board", "", false, box, box};
    if (isBoard(board_)) {
      const Control& middle = *board_.tiles[18];
      if (!uncovered(stage_, middle) && !uncovered(stage_, *board_.tiles[0])) return;
      describeBoard(board_, d_);
    } else {
      item.role = Role::Text;
      item.name = tileWords(board_);
      if (item.name.empty()) return;
    }
    d_.items.insert(d_.items.begin() + static_cast<std::ptrdiff_t>(boardAt_), std::move(item));
  }

  const Stage& stage_;
  const std::vector<std::string>& used_;
  AccessDescription d_;
  Board board_;
  std::size_t boardAt_ = 0;
};

void quoted(std::string& out, const std::string& s) {
  out += '"';
  for (const char ch : s) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Stage units to a tenth: enough for a CSS pixel on any phone.
void number(std::string& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", std::round(v * 10) / 10 + 0.0);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "-0") s = "0";
  out += s;
}

void rect(std::string& out, const char* key, const AccessRect& r) {
  out += '"';
  out += key;
  out += "\":{\"x\":";
  number(out, r.x);
  out += ",\"y\":";
  number(out, r.y);
  out += ",\"width\":";
  number(out, r.width);
  out += ",\"height\":";
  number(out, r.height);
  out += '}';
}

const char* roleName(Role r) {
  switch (r) {
    case Role::Button:
      return "button";
    case Role::Board:
      return "board";
    case Role::Swipe:
      return "swipe";
    default:
      return "text";
  }
}

void item(std::string& out, const AccessItem& it) {
  out += "{\"role\":\"";
  out += roleName(it.role);
  out += "\",\"name\":";
  quoted(out, it.name);
  if (it.role == Role::Button) {
    out += ",\"path\":";
    quoted(out, it.path);
    out += it.disabled ? ",\"disabled\":true," : ",\"disabled\":false,";
    rect(out, "hit", it.hit);
  }
  if (it.role == Role::Swipe) {
    out += ",\"dx\":" + std::to_string(it.dx) + ",\"dy\":" + std::to_string(it.dy);
  }
  out += ',';
  rect(out, "box", it.box);
  out += '}';
}

}  // namespace

AccessDescription describeStage(const Stage& stage, const std::vector<std::string>& usedLetters) {
  return Describer(stage, usedLetters).run();
}

std::string accessJson(const AccessDescription& d) {
  std::string out = "{\"screen\":";
  quoted(out, d.screen);
  out += ",\"items\":[";
  for (std::size_t i = 0; i < d.items.size(); ++i) {
    if (i) out += ',';
    item(out, d.items[i]);
  }
  out += "],\"rows\":[";
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    if (i) out += ',';
    quoted(out, d.rows[i]);
  }
  out += "],\"phrase\":";
  quoted(out, d.phrase);
  out += '}';
  return out;
}

bool AccessLayer::update(const Stage& stage, const std::vector<std::string>& usedLetters) {
  AccessDescription now = describeStage(stage, usedLetters);
  // Compared as written (places to a tenth of a unit), so a control at rest keeps its number.
  std::string body = accessJson(now);
  if (described_ && body == body_) return false;
  description_ = std::move(now);
  body_ = std::move(body);
  described_ = true;
  ++generation_;
  json_ = "{\"generation\":" + std::to_string(generation_) + "," + body_.substr(1);
  return true;
}

}  // namespace glintmoss
