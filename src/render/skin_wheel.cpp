// The prize wheel: its turning face, its wedges, the hub and the pointer.
#include "render/skin.hpp"
#include "render/skin_parts.hpp"

namespace glintmoss {

using namespace skin_parts;

// Where the wheel's picture stands: it follows the slot under the pointer, turning smoothly.
Skin::WheelMotion& Skin::followWheel(const Control& ctl) {
  int target = static_cast<int>(std::lround(ctl.value)) % kSlots;
  if (target < 0) target += kSlots;
  WheelMotion& m = wheels_[&ctl];
  if (!animate_ || !m.seen) {
    m = WheelMotion{};
    m.from = m.to = target;
    m.last = target;
    m.seen = true;
    m.lastChange = now_;
  } else if (target != m.last) {
    int delta = ((target - m.last) % kSlots + kSlots) % kSlots;
    double shown = m.shownAt(now_);
    if (delta >= 1 && delta <= 4) {
      double since = now_ - m.lastChange;
      m.ticks = since > 2000 ? 1 : m.ticks + 1;
      m.restY = ctl.y;
      double dur = since > 500 ? 75 : std::clamp(since, 40.0, 360.0);
      m.from = shown;
      m.to = m.to + delta;
      m.start = now_;
      m.duration = dur * delta;
    } else {
      m.from = m.to = target;
      m.duration = 0;
      m.ticks = 0;
    }
    m.last = target;
    m.lastChange = now_;
  }
  return m;
}

namespace {

// The kept picture's key of a wheel's face: its size and its slots. Only the slots are on the
// face (the amount under the pointer is drawn apart, and changes at every tick).
std::string wheelFaceKey(const Control& ctl, double R) {
  std::string key = "wheel";
  appendFixed(key, R, 100);
  for (const auto& slot : ctl.children()) {
    if (slot->kind() != Kind::Group) continue;
    key += '|';
    appendInt(key, slot->look());
    key += slot->text;
  }
  return key;
}

}  // namespace

bool Skin::landingShows(const WheelMotion& m) const {
  // Two ticks in a row make a spin (a new deal or a new round moves the wheel at once); a
  // spin the player stops early has only a few.
  const double rest = now_ - m.lastChange;
  return animate_ && m.ticks >= 2 && rest >= kWheelRestMs && rest < kLandingMs;
}

bool Skin::wheelMarksShow(const Control& wheel) const {
  auto it = wheels_.find(&wheel);
  return it != wheels_.end() && landingShows(it->second);
}

void Skin::paintWheel(Canvas& c, const Control& ctl) {
  const double w = ctl.width, h = ctl.height;
  const double R = std::min(w, h) / 2 - 4;
  const double cx = w / 2, cy = h / 2 + 2;

  WheelMotion& m = followWheel(ctl);
  double shown = m.shownAt(now_);
  if (m.to > 1000) {  // keep the numbers small on long sessions
    double k = std::floor(m.to / kSlots) * kSlots;
    m.to -= k;
    m.from -= k;
    shown -= k;
  }
  const double slotAngle = 2 * kPi / kSlots;

  paintWheelFaces(c, ctl, m, R, shown, cx, cy);

  // Bulbs on the rim.
  for (int i = 0; i < kSlots; ++i) {
    double a = (i + 0.5) * slotAngle;
    double bx = cx + (R - 6) * std::sin(a), by = cy - (R - 6) * std::cos(a);
    c.fillCircle(bx, by, 3.2, i % 2 ? rgb(0xFFF6D5) : rgb(0xFFFFFF));
  }
  // The hub: the spin button where the wheel has one, else a plain boss.
  // A spin that has come to rest shows what it landed on, large over the hub, for a while.
  const bool landed = landingShows(m);
  if (const Control* hub = hubOfWheel(ctl)) {
    paintHub(c, *hub, cx, cy);
    paintHubMarks(c, ctl, *hub, m, landed, R, cx, cy);
  } else {
    c.fillCircle(cx, cy + 2, R * 0.17, rgb(0x000000, 90), 4);
    c.fillCircle(cx, cy, R * 0.17, rgb(palette::gold));
    c.fillCircle(cx, cy, R * 0.17 - 4, rgb(palette::night));
    c.fillCircle(cx, cy, R * 0.05, rgb(palette::gold));
  }

  // The pointer at the top, over the rim.
  const double pw = 17, ph = 30;
  c.fillPolygon({{cx - pw - 2, -1}, {cx + pw + 2, -1}, {cx, ph + 3}}, rgb(0x000000, 110));
  c.fillPolygon({{cx - pw, 0}, {cx + pw, 0}, {cx, ph}}, kWhite);
  c.fillPolygon({{cx - pw + 4, 2.5}, {cx + pw - 4, 2.5}, {cx, ph - 6}}, rgb(0xE94F37));
}

// The turning face (rim, wedges, words) is one kept picture: turned as a whole while the wheel
// moves, and kept as it stands, crisp, while it rests; a new deal fades in over the old one.
void Skin::paintWheelFaces(Canvas& c, const Control& ctl, WheelMotion& m, double R, double shown,
                           double cx, double cy) {
  const double slotAngle = 2 * kPi / kSlots;
  std::string key = wheelFaceKey(ctl, R);
  if (m.faceKey.empty() || !animate_) {
    m.faceKey = key;
    m.faces = slotFaces(ctl);
  } else if (key != m.faceKey) {
    m.oldKey = std::move(m.faceKey);
    m.oldFaces = std::move(m.faces);
    m.faceKey = key;
    m.faces = slotFaces(ctl);
    m.redealAt = now_;
  }
  constexpr double kRedealMs = 280;
  const double redeal = moving() ? (now_ - m.redealAt) / kRedealMs : 1;
  const bool resting = !animate_ || (std::abs(shown - m.to) < 1e-9 && redeal >= 1 &&
                                     now_ - m.lastChange >= kWheelRestMs);
  // A face kept as it stands at this angle, crisp, and drawn again without turning it.
  const auto standingFace = [&](const std::string& faceKey, const std::vector<SlotFace>& faces) {
    std::string at = faceKey + "|at";
    appendFixed(at, std::fmod(shown + kSlots * 64, kSlots), 1000);
    c.picture(at, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] {
      c.rotate(shown * slotAngle);
      paintWheelFace(c, faces, R);
    });
  };
  c.save();
  c.translate(cx, cy);
  if (resting) {
    standingFace(key, m.faces);
  } else if (redeal < 1) {
    // The old deal under the new one as it fades in; on a wheel that had come to rest both
    // are kept at their angle (the old one is the picture it rested as), so the fade turns
    // nothing. (Just after a tick the wheel still counts as turning, and so does its fade.)
    const bool still = std::abs(shown - m.to) < 1e-9 && now_ - m.lastChange >= kWheelRestMs;
    const double k = std::clamp(redeal, 0.0, 1.0);
    const double fade = k * k * (3 - 2 * k);
    if (still) {
      standingFace(m.oldKey, m.oldFaces);
      const double a = c.alpha();
      c.setAlpha(a * fade);
      standingFace(m.faceKey, m.faces);
      c.setAlpha(a);
    } else {
      // Both faces turned alike: the canvas may lay them on in one pass.
      c.save();
      c.rotate(shown * slotAngle);
      c.pictureFade(
          m.oldKey, [&] { paintWheelFace(c, m.oldFaces, R); }, m.faceKey,
          [&] { paintWheelFace(c, m.faces, R); }, fade, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2);
      c.restore();
    }
  } else {
    paintTurningFace(c, m.faceKey, m.faces, R, shown);
  }
  c.restore();
}

// Over the hub: what a spin that has come to rest landed on, the prompt after a cash landing,
// and a respin chain's multiplier.
void Skin::paintHubMarks(Canvas& c, const Control& ctl, const Control& hub, WheelMotion& m,
                         bool landed, double R, double cx, double cy) {
  const double rest = now_ - m.lastChange;
  if (landed) {
    const std::vector<SlotFace> faces = slotFaces(ctl);
    // Bankrupt flashes the whole stage once, as the spin comes to rest on it.
    const double restedAt = m.lastChange + kWheelRestMs;
    if (faces[static_cast<std::size_t>(m.last % kSlots)].kind == 2 && bustAt_ != restedAt)
      bustAt_ = restedAt;
    // It stays where the hub came to rest while the wheel slides away under it.
    paintLanding(c, faces[static_cast<std::size_t>(m.last % kSlots)], cx, cy + m.restY - ctl.y,
                 std::min(hub.width, hub.height) / 2 + 4, rest - kWheelRestMs);
    // Cash: the prompt to call a consonant, where the letter picker is on its way to,
    // standing still while the wheel slides away under it.
    const double since = rest - kWheelRestMs;
    if (faces[static_cast<std::size_t>(m.last % kSlots)].kind == 1 && since >= kPromptFromMs &&
        since < kPromptToMs)
      paintConsonantPrompt(c, cx, m.restY + 96 - ctl.y, since - kPromptFromMs);
  }
  // A respin chain's multiplier, stamped on the wheel's shoulder until its spin has landed.
  if (animate_) {
    const Control* tb = ctl.child("textBox");
    const int mult = tb ? static_cast<int>(std::lround(tb->value)) : 1;
    if (mult > m.mult) {
      m.multAt = now_;
      m.mult = mult;
      m.multEnd = 1e18;
    } else if (mult < m.mult && m.multEnd >= 1e17) {
      m.multEnd = now_ + kLandingMs;
    }
    if (mult < m.mult && now_ >= m.multEnd) m.mult = mult;
    const double fade = std::clamp((m.multEnd - now_) / 300, 0.0, 1.0);
    if (m.mult >= 2 && fade > 0)
      paintMultiplierStamp(c, m.mult, cx + R * 0.78, cy - R * 0.80, now_ - m.multAt, fade);
  }
}

const Control* Skin::wheelOfHub(const Control& hub) {
  if (hub.kind() != Kind::Button || hub.style != "hub" || !hub.parent()) return nullptr;
  for (const auto& sib : hub.parent()->children())
    if (sib->kind() == Kind::Wheel) return sib.get();
  return nullptr;
}

const Control* Skin::hubOfWheel(const Control& wheel) {
  if (!wheel.parent()) return nullptr;
  for (const auto& sib : wheel.parent()->children())
    if (sib->kind() == Kind::Button && sib->style == "hub") return sib.get();
  return nullptr;
}

void Skin::paintHub(Canvas& c, const Control& hub, double cx, double cy) {
  if (!hub.visible) return;
  const bool pressed = pressed_ == &hub;
  const double rr = std::min(hub.width, hub.height) / 2 - 6;
  const double dy = pressed ? 1.5 : 0;
  // Look 2 (turning, taps do nothing) is a calm blue boss; looks 1 and 3 are the gold knob
  // that a tap works, look 3 with a red ring for the stop.
  const int look = hub.look();
  const bool turning = look == 2;
  Color face = turning ? rgb(0x1E3566) : rgb(palette::gold);
  if (pressed) face = darker(face, 0.12);
  const Color ring = look == 3 ? rgb(0xE94F37) : kWhite;
  c.fillCircle(cx, cy + 3, rr + 4, rgb(0x000000, 110), 4);
  // A disabled button is dimmed over a solid boss, so the wedges never show through it.
  c.fillCircle(cx, cy + dy, rr + 4, rgb(palette::night));
  const double a = c.alpha();
  c.setAlpha(a * hub.opacity);
  c.fillCircle(cx, cy + dy, rr + 4, ring);
  c.fillCircle(cx, cy + dy, rr, darker(face, 0.25));
  c.fillCircle(cx, cy + dy - 2, rr - 1, face);
  if (!turning) c.fillCircle(cx, cy + dy - rr * 0.45, rr * 0.55, rgb(0xFFFFFF, 40));
  // The caption of the look shown, centred on the hub.
  Frame f;
  f.alpha = c.alpha();
  for (const auto& ch : hub.children()) {
    if (ch->kind() != Kind::Text || !ch->visible || !ch->shownByParentLook()) continue;
    TextStyle st = textStyle(*ch, f, &hub);
    if (turning) st.color = rgb(palette::gold);
    paintTextIn(c, ch->text, cx - hub.width / 2 + ch->x + 6, cy + dy - hub.height / 2 + ch->y,
                ch->width - 12, ch->height, ch->fontSize, Control::Align::Center, st, false);
  }
  c.setAlpha(a);
}

void Skin::paintLanding(Canvas& c, const SlotFace& face, double cx, double cy, double r,
                        double since) {
  // It pops in a little larger than the hub and settles; near its end it fades. Cash brings
  // the letter picker in over where it stands: it is gone before the picker arrives.
  const double t = std::clamp(since / 220, 0.0, 1.0);
  const double pop = reduced_ ? 1.12 : 1 + 0.35 * (1 - t) * (1 - t) + 0.12 * t;
  const double shows = face.kind == 1 ? kCashLandingMs : kLandingMs - kWheelRestMs;
  const double fade = std::clamp((shows - since) / 300, 0.0, 1.0);
  Color disc = rgb(palette::gold), rim = kWhite, ink = kOnGold;
  std::string word = face.text;
  switch (face.kind) {
    case 2:  // bankrupt: black with a red rim, white letters
      disc = rgb(0x000000), rim = rgb(0xE94F37), ink = kWhite;
      if (word.empty()) word = "BUST";
      break;
    case 3:  // respin
      disc = rgb(palette::respin), rim = rgb(0xFFE0EA), ink = kWhite;
      if (word.empty()) word = "RESPIN";
      break;
    case 4:  // increase
      disc = rgb(0x118A11), rim = rgb(0xBFF5BF), ink = kWhite;
      break;
    case 5:  // decrease
      disc = rgb(palette::decrease), rim = rgb(0xFFC2C2), ink = kWhite;
      break;
    default:
      break;
  }
  const double a = c.alpha();
  c.save();
  c.setAlpha(a * fade * std::min(1.0, since / 90 + 0.3));
  c.translate(cx, cy);
  c.scale(pop, pop);
  c.fillCircle(0, 0, r + 10, rgb(palette::gold, 90), 10);
  c.fillCircle(0, 3, r + 2, rgb(0x000000, 110), 4);
  c.fillCircle(0, 0, r + 2, rim);
  c.fillCircle(0, 0, r - 2, disc);
  TextStyle st{ink, FontWeight::Bold, false};
  paintTextIn(c, word, -r + 4, -r * 0.45, 2 * r - 8, r * 0.9, word.size() > 5 ? 22 : 30,
              Control::Align::Center, st, false);
  c.restore();
  c.setAlpha(a);
}

void Skin::paintMultiplierStamp(Canvas& c, int mult, double cx, double cy, double since,
                                double fade) {
  // It lands like a rubber stamp: large and faint, then hard and a little tilted.
  const double t = std::clamp(since / 180, 0.0, 1.0);
  const double s = 1 + 0.8 * (1 - t) * (1 - t);
  const double a = c.alpha();
  c.save();
  c.setAlpha(a * fade * (0.35 + 0.65 * t));
  c.translate(cx, cy);
  c.rotate(-0.22);
  c.scale(s, s);
  const double r = 31;
  c.fillCircle(0, 3, r + 2, rgb(0x000000, 110), 4);
  c.fillCircle(0, 0, r + 2, kWhite);
  c.fillCircle(0, 0, r - 1, rgb(palette::respin));
  c.fillCircle(0, 0, r - 5, rgb(0xFFFFFF, 70));
  c.fillCircle(0, 0, r - 7, rgb(palette::respin));
  const std::string word = "x" + std::to_string(mult);
  TextStyle st{kWhite, FontWeight::Bold, false};
  paintTextIn(c, word, -r, -r * 0.6, 2 * r, r * 1.2, 28, Control::Align::Center, st, false);
  c.restore();
  c.setAlpha(a);
}

void Skin::paintConsonantPrompt(Canvas& c, double cx, double cy, double since) {
  // A gold pill that rises a little into place and fades as the picker arrives over it.
  const double in = std::clamp(since / 160, 0.0, 1.0);
  const double out = std::clamp((kPromptToMs - kPromptFromMs - since) / 250, 0.0, 1.0);
  const double a = c.alpha();
  c.save();
  c.setAlpha(a * in * out);
  c.translate(cx, cy + 10 * (1 - in));
  const double w = 300, h = 50;
  c.fillRoundRect(-w / 2 - 6, -h / 2 - 6, w + 12, h + 12, h / 2 + 6, rgb(palette::gold, 70), 8);
  c.fillRoundRect(-w / 2, -h / 2 + 3, w, h, h / 2, rgb(0x000000, 110), 4);
  c.fillRoundRect(-w / 2, -h / 2, w, h, h / 2, rgb(palette::gold));
  TextStyle st{kOnGold, FontWeight::Bold, false};
  paintTextIn(c, "PICK A CONSONANT", -w / 2 + 10, -h / 2, w - 20, h, 24, Control::Align::Center,
              st, false);
  c.restore();
  c.setAlpha(a);
}

// The wheel's face around its centre, slot 1 under the pointer: the gold rim, eighteen wedges
// coloured by kind and the words along them.
namespace {

// The colour of a wedge by the slot's kind; cash wedges take turns through the cash colours.
Color wedgeColor(int kind, int& cashIndex) {
  switch (kind) {
    case 2:
      return rgb(palette::bust);
    case 3:
      return rgb(palette::respin);
    case 4:
      return rgb(palette::increase);
    case 5:
      return rgb(palette::decrease);
    default:
      return cashColor(cashIndex++);
  }
}

// A wedge of the face between two angles, out to radius Rin, with a light band along its rim
// end that gives it some depth.
void paintWedge(Canvas& c, double a0, double a1, double Rin, Color col) {
  const int arc = 6;
  std::vector<Point> wedge;
  wedge.reserve(arc + 2);
  wedge.push_back({0, 0});
  for (int k = 0; k <= arc; ++k) {
    double a = a0 + (a1 - a0) * k / arc;
    wedge.push_back({Rin * std::sin(a), -Rin * std::cos(a)});
  }
  c.fillPolygon(wedge, col);
  std::vector<Point> band;
  for (int k = 0; k <= arc; ++k) {
    double a = a0 + (a1 - a0) * k / arc;
    band.push_back({Rin * std::sin(a), -Rin * std::cos(a)});
  }
  for (int k = arc; k >= 0; --k) {
    double a = a0 + (a1 - a0) * k / arc;
    band.push_back({(Rin - 10) * std::sin(a), -(Rin - 10) * std::cos(a)});
  }
  c.fillPolygon(band, rgb(0xFFFFFF, 34));
}

// The words of a wedge by its kind: the amount, or the slot's name. An increase or decrease
// says so in words, since an arrow reads the other way round on the lower half of the wheel.
std::string wedgeLabel(int kind, const std::string& amount) {
  switch (kind) {
    case 1:
      return amount;
    case 2:
      return "BUST";
    case 3:
      return "RESPIN";
    case 4:
      return "INCREASE";
    case 5:
      return "DECREASE";
    default:
      return "";
  }
}

// The star wedge: night blue with a gold star near the rim and a thin gold edge.
void paintStarWedge(Canvas& c, double mid, double slotAngle, double Rin) {
  paintWedge(c, mid - slotAngle / 2, mid + slotAngle / 2, Rin, rgb(palette::space));
  c.save();
  c.rotate(mid);
  const double sy = -Rin + 34, ro = 13, ri = 5.5;
  std::vector<Point> star;
  for (int k = 0; k < 10; ++k) {
    const double a = k * kPi / 5;
    const double r = k % 2 ? ri : ro;
    star.push_back({r * std::sin(a), sy - r * std::cos(a)});
  }
  // Drawn as five convex kites around the centre.
  for (int k = 0; k < 10; k += 2) {
    c.fillPolygon({{0, sy}, star[(k + 9) % 10], star[k], star[k + 1]}, rgb(palette::gold));
  }
  c.fillCircle(0, -Rin * 0.5, 3, rgb(palette::gold, 200));
  c.fillCircle(0, -Rin * 0.62, 2.2, rgb(palette::gold, 160));
  c.restore();
}

// What a wedge says, along it from the rim toward the hub (the canvas turned to the wedge).
void paintWedgeMark(Canvas& c, int kind, const std::string& label, double Rin, bool onGold) {
  if (!label.empty()) {
    // Clear of the hub; an increase or decrease leaves room for its badge at the rim end.
    const bool badge = kind == 4 || kind == 5;
    const double start = badge ? 32 : 12;
    const double len = Rin * 0.56 - (start - 12);
    double size = 19;
    double tw = c.measureText(label, size, FontWeight::Bold);
    if (tw > len) size = std::max(kMinTextSize, size * len / tw);
    c.save();
    c.translate(0, -Rin + start);
    c.rotate(kPi / 2);
    c.text(label, 0, 0, size, FontWeight::Bold, onGold ? rgb(0x2A1C00) : kWhite, TextAlign::Left);
    c.restore();
  }
  if (kind == 4 || kind == 5) {
    // A plus or minus badge by the hub end of the words, the same whichever way it is turned.
    const double by = -Rin + 19;
    c.fillCircle(0, by, 9, kWhite);
    const Color ink = rgb(kind == 4 ? palette::increase : palette::decrease);
    // The minus lies along the words, so it reads as a minus whichever way they run.
    c.fillRect(-1.5, by - 5, 3, 10, ink);
    if (kind == 4) c.fillRect(-5, by - 1.5, 10, 3, ink);
  }
}

}  // namespace

std::vector<Skin::SlotFace> Skin::slotFaces(const Control& wheel) {
  std::vector<SlotFace> faces(kSlots);
  for (int i = 0; i < kSlots; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "slot%02d", i + 1);
    if (const Control* slot = wheel.child(name))
      faces[static_cast<std::size_t>(i)] = {slot->look(), slot->text};
  }
  return faces;
}

void Skin::paintTurningFace(Canvas& c, const std::string& key, const std::vector<SlotFace>& faces,
                            double R, double shown) {
  c.save();
  c.rotate(shown * 2 * kPi / kSlots);
  c.picture(key, -R - 1, -R - 1, 2 * R + 2, 2 * R + 2, [&] { paintWheelFace(c, faces, R); });
  c.restore();
}

void Skin::paintWheelFace(Canvas& c, const std::vector<SlotFace>& faces, double R) {
  // The gold rim. (No wheel-sized soft shadow: on the CPU canvas it would cost every frame a
  // whole disc of blended pixels.)
  c.fillCircle(0, 0, R, rgb(palette::gold));
  const double Rin = R - 12;
  const double slotAngle = 2 * kPi / kSlots;
  // Slot i sits counter-clockwise of slot i-1, so that as the slot under the pointer counts
  // up the wheel turns clockwise.
  int cashIndex = 0;
  for (int i = 0; i < kSlots; ++i) {
    const SlotFace& slot = faces[static_cast<std::size_t>(i)];
    const int kind = slot.kind;
    double mid = -i * slotAngle;
    if (kind == 1 && slot.text.empty()) {
      // A wheel of fewer amounts than wedges leaves a cash wedge with none: it is drawn as
      // the wheel's star wedge, a piece of the design rather than a missing label.
      paintStarWedge(c, mid, slotAngle, Rin);
      continue;
    }
    paintWedge(c, mid - slotAngle / 2, mid + slotAngle / 2, Rin, wedgeColor(kind, cashIndex));
    // The second of the four cash colours is a light amber: dark words on it.
    const bool onGold = kind == 1 && (cashIndex - 1) % 4 == 1;
    c.save();
    c.rotate(mid);
    paintWedgeMark(c, kind, wedgeLabel(kind, slot.text), Rin, onGold);
    c.restore();
  }
  // Dividers between the wedges.
  for (int i = 0; i < kSlots; ++i) {
    double a = -i * slotAngle + slotAngle / 2;
    c.line(0, 0, Rin * std::sin(a), -Rin * std::cos(a), 1.6, rgb(0xFFFFFF, 150));
  }
}

}  // namespace glintmoss
