#include "canvas2d.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// clang-format off
// Plays a frame's list (`count` words at `words`) on the context, over the region (x, y, w, h)
// of the canvas, which is cleared to the letterbox colour first (page/app.js, Module.gmPlay).
EM_JS(void, gm_play, (const double* words, int count, int w, int h, double rx, double ry, double rw, double rh, int layer), {
  Module.gmPlay(HEAPF64.subarray(words >> 3, (words >> 3) + count), w, h, rx, ry, rw, rh, UTF8ToString, layer);
});
// Shows the turning layer: `count` numbers, the pictures' box of the stage (x, y, w, h) under a
// transform (six numbers, to canvas pixels), the box the canvas above it covers (x0, y0, x1, y1
// in canvas pixels), then each picture's id and alpha, bottom first; none: hidden.
EM_JS(void, gm_turning, (const double* shown, int count), {
  Module.gmTurning(HEAPF64.slice(shown >> 3, (shown >> 3) + count));
});
// Makes picture `id`: the list played on a transparent canvas of w x h pixels of its own.
EM_JS(void, gm_picture_make, (int id, const double* words, int count, int w, int h), {
  Module.gmPicture(id, HEAPF64.subarray(words >> 3, (words >> 3) + count), w, h, UTF8ToString);
});
EM_JS(void, gm_pictures_forget, (), { Module.gmPicturesForget(); });
EM_JS(double, gm_measure, (const char* s, double size, int bold), {
  const ctx = Module.gmCtx;
  ctx.font = Module.gmFont(size, bold);
  return ctx.measureText(UTF8ToString(s)).width;
});
// clang-format on

namespace glintmoss {

namespace {

// The words of the list: an opcode, its count of words, then its arguments (page/app.js reads
// the same numbers).
enum Code : int {
  kFillRect = 1, kRoundRect, kCircle, kPolygon, kLine, kText, kClip, kAlpha, kSave, kRestore,
  kTranslate, kScale, kRotate, kBase, kSkip, kImage
};

double pack(Color c) {
  return static_cast<double>((static_cast<unsigned>(c.r) << 24) |
                             (static_cast<unsigned>(c.g) << 16) |
                             (static_cast<unsigned>(c.b) << 8) | c.a);
}

std::array<double, 2> apply(const std::array<double, 6>& m, double x, double y) {
  return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// The canvas box of a stage box under a transform.
std::array<double, 4> mapped(const std::array<double, 6>& m, double x0, double y0, double x1,
                             double y1) {
  std::array<double, 4> box{1e18, 1e18, -1e18, -1e18};
  const double xs[2] = {x0, x1};
  const double ys[2] = {y0, y1};
  for (double px : xs)
    for (double py : ys) {
      const auto p = apply(m, px, py);
      box = {std::min(box[0], p[0]), std::min(box[1], p[1]), std::max(box[2], p[0]),
             std::max(box[3], p[1])};
    }
  return box;
}

bool meets(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

void grow(std::array<double, 4>& into, const std::array<double, 4>& box) {
  into[0] = std::min(into[0], box[0]);
  into[1] = std::min(into[1], box[1]);
  into[2] = std::max(into[2], box[2]);
  into[3] = std::max(into[3], box[3]);
}

}  // namespace

void Canvas2D::beginFrame(int pixelW, int pixelH, double scale, double offX, double offY) {
  std::swap(now_, last_);
  now_.words.clear();
  now_.keys.clear();
  now_.ops.clear();
  now_.texts.clear();
  if (pixelW != last_.w || pixelH != last_.h) {
    fresh_ = true;  // the turning layer is placed again too
  }
  now_.w = pixelW;
  now_.h = pixelH;
  stack_.clear();
  state_ = State{};
  state_.m = {scale, 0, 0, scale, offX, offY};
  base_ = state_.m;
  emit({kBase, scale, offX, offY});
}

std::vector<std::size_t> Canvas2D::facesForLayer() const {
  // The picture for the layer: a square one, whose drawing is round (the wheel's face: what it
  // shows lies within the circle inside its square at any angle), turned, or at rest if it is
  // large (the face stays on its layer while what lands on it plays over it).
  // Two or more go there together when they are drawn one after the other in the same place
  // (a new deal fading in over the old one).
  std::vector<std::size_t> faces;
  std::size_t drawn = 0, lastDrawn = 0;  // drawing ops seen; the index among them of the last face
  for (std::size_t i = 0; i < now_.ops.size(); ++i) {
    const Op& op = now_.ops[i];
    if (!op.draws) continue;
    ++drawn;
    if (!op.turned) continue;
    const double* key = &now_.keys[op.keyAt];
    const bool rotated = std::abs(key[8]) > 1e-9 || std::abs(key[9]) > 1e-9;
    if (!rotated && op.box[2] - op.box[0] < 0.4 * now_.w) continue;
    if (!faces.empty()) {
      const double* first = &now_.keys[now_.ops[faces.front()].keyAt];
      // key[3..6]: x, y, w, h; key[7..12]: the transform.
      if (drawn != lastDrawn + 1 || !std::equal(key + 3, key + 13, first + 3)) return {};
    }
    faces.push_back(i);
    lastDrawn = drawn;
  }
  return faces;
}

void Canvas2D::sortLayers() {
  lastOver_ = over_;
  over_ = {};
  const std::vector<std::size_t> faces = facesForLayer();
  for (Op& op : now_.ops) op.layer = 0;
  if (faces.empty()) return;
  const std::size_t turning = faces.back();
  const double* key = &now_.keys[now_.ops[turning].keyAt];
  // The canvas above it: that square, upright, grown by what is drawn over it. What is drawn
  // after the picture goes there where it meets that canvas (in the order drawn, so nothing on
  // the stage's canvas is drawn after something above that it covers) and stays on the stage's
  // canvas elsewhere. A canvas above grown much larger than the picture: painted flat.
  const std::array<double, 6> m{key[7], key[8], key[9], key[10], key[11], key[12]};
  const auto centre = apply(m, key[3] + key[5] / 2, key[4] + key[6] / 2);
  const double half = std::hypot(m[0], m[1]) * key[5] / 2 + 2;
  std::array<double, 4> over{std::floor(centre[0] - half), std::floor(centre[1] - half),
                             std::ceil(centre[0] + half), std::ceil(centre[1] + half)};
  for (std::size_t i = turning + 1; i < now_.ops.size(); ++i) {
    Op& op = now_.ops[i];
    if (!op.draws || !meets(op.box, over)) continue;
    op.layer = 1;
    grow(over, {std::floor(op.box[0]) - 1, std::floor(op.box[1]) - 1, std::ceil(op.box[2]) + 1,
                std::ceil(op.box[3]) + 1});
  }
  if (over[2] - over[0] > 3 * half || over[3] - over[1] > 3 * half) {
    for (Op& op : now_.ops) op.layer = 0;
    return;
  }
  for (std::size_t i : faces) now_.ops[i].layer = 2;
  over_ = over;
}

std::array<double, 4> Canvas2D::changed(int layer) const {
  if (layer == 1) {
    if (over_[2] <= over_[0]) return {1e18, 1e18, -1e18, -1e18};
    if (fresh_ || over_ != lastOver_) return over_;
  }
  if (fresh_) return {0, 0, static_cast<double>(now_.w), static_cast<double>(now_.h)};
  std::vector<const Op*> a, b;
  for (const Op& op : last_.ops)
    if (op.draws && op.layer == layer) a.push_back(&op);
  for (const Op& op : now_.ops)
    if (op.draws && op.layer == layer) b.push_back(&op);
  return differing(a, b);
}

std::array<double, 4> Canvas2D::differing(const std::vector<const Op*>& a,
                                          const std::vector<const Op*>& b) const {
  // The boxes of the drawing primitives that differ, old and new. The lists are matched from
  // both ends; between, everything counts as changed.
  std::array<double, 4> dirty{1e18, 1e18, -1e18, -1e18};
  if (a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(last_, *a[i], now_, *b[i])) {
        grow(dirty, a[i]->box);
        grow(dirty, b[i]->box);
      }
    return dirty;
  }
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && same(last_, *a[head], now_, *b[head])) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         same(last_, *a[a.size() - 1 - tail], now_, *b[b.size() - 1 - tail]))
    ++tail;
  for (std::size_t i = head; i < a.size() - tail; ++i) grow(dirty, a[i]->box);
  for (std::size_t i = head; i < b.size() - tail; ++i) grow(dirty, b[i]->box);
  return dirty;
}

bool Canvas2D::showTurning() {
  // The pictures' place (x, y, w, h, the transform), the canvas above (x0, y0, x1, y1), then each
  // picture's id and alpha; nothing for none.
  std::vector<double> shown;
  for (const Op& op : now_.ops) {
    if (op.layer != 2) continue;
    // Its key: the image's words (code, count, id, x, y, w, h), transform, clip, alpha.
    const double* key = &now_.keys[op.keyAt];
    if (shown.empty()) {
      shown.insert(shown.end(), key + 3, key + 13);
      shown.insert(shown.end(), over_.begin(), over_.end());
    }
    shown.push_back(key[2]);
    shown.push_back(key[17]);
  }
  if (shown == turning_ && !fresh_) return false;
  turning_ = shown;
  gm_turning(shown.data(), static_cast<int>(shown.size()));
  return true;
}

bool Canvas2D::playLayer(int layer, const std::array<double, 4>& box) {
  // Whole pixels, on the canvas.
  // On the canvas above the turning picture, within its square.
  const std::array<double, 4> within =
      layer == 1 ? over_
                 : std::array<double, 4>{0, 0, static_cast<double>(now_.w), static_cast<double>(now_.h)};
  const std::array<double, 4> dirty{
      std::max(within[0], std::floor(box[0]) - 1), std::max(within[1], std::floor(box[1]) - 1),
      std::min(within[2], std::ceil(box[2]) + 1), std::min(within[3], std::ceil(box[3]) + 1)};
  if (dirty[2] <= dirty[0] || dirty[3] <= dirty[1]) return false;
  // What lies outside the region or on another layer is not played (its state changes still
  // are).
  for (const Op& op : now_.ops)
    if (op.draws && (op.layer != layer || !meets(op.box, dirty))) now_.words[op.at] = kSkip;
  gm_play(now_.words.data(), static_cast<int>(now_.words.size()), now_.w, now_.h, dirty[0],
          dirty[1], dirty[2] - dirty[0], dirty[3] - dirty[1], layer);
  for (const Op& op : now_.ops)
    if (op.draws) now_.words[op.at] = now_.keys[op.keyAt];
  painted_ = {dirty[0], dirty[1], dirty[2] - dirty[0], dirty[3] - dirty[1]};
  return true;
}

bool Canvas2D::endFrame() {
  sortLayers();
  const std::array<double, 4> below = changed(0);
  const std::array<double, 4> above = changed(1);
  // The layers placed first: the canvas above may move.
  bool painted = showTurning();
  fresh_ = false;
  painted = playLayer(0, below) || painted;
  return playLayer(1, above) || painted;
}

bool Canvas2D::same(const Frame& fa, const Op& x, const Frame& fb, const Op& y) const {
  if (x.keyCount != y.keyCount) return false;
  if (std::memcmp(&fa.keys[x.keyAt], &fb.keys[y.keyAt], x.keyCount * sizeof(double)) != 0)
    return false;
  if (fa.words[x.at] == static_cast<double>(kText)) {
    // A text's words hold its index among the frame's texts.
    const auto ia = static_cast<std::size_t>(fa.words[x.at + 2]);
    const auto ib = static_cast<std::size_t>(fb.words[y.at + 2]);
    return fa.texts[ia] == fb.texts[ib];
  }
  return true;
}

void Canvas2D::emit(std::initializer_list<double> words) {
  Op op;
  op.at = now_.words.size();
  op.count = words.size() + 1;
  auto it = words.begin();
  now_.words.push_back(*it++);
  now_.words.push_back(static_cast<double>(op.count));
  for (; it != words.end(); ++it) now_.words.push_back(*it);
  now_.ops.push_back(op);
}

void Canvas2D::draw(std::initializer_list<double> words, double x0, double y0, double x1,
                    double y1, double grow) {
  emit(words);
  Op& op = now_.ops.back();
  op.draws = true;
  x0 -= grow, y0 -= grow, x1 += grow, y1 += grow;
  const std::array<double, 4> box = mapped(state_.m, x0, y0, x1, y1);
  op.box = {std::max(box[0], state_.clip[0]), std::max(box[1], state_.clip[1]),
            std::min(box[2], state_.clip[2]), std::min(box[3], state_.clip[3])};
  op.turned = layerable(words, x0, y0, x1, y1);
  if (op.box[2] < op.box[0]) op.box[2] = op.box[0];
  if (op.box[3] < op.box[1]) op.box[3] = op.box[1];
  op.keyAt = now_.keys.size();
  now_.keys.insert(now_.keys.end(), now_.words.begin() + static_cast<std::ptrdiff_t>(op.at),
                   now_.words.end());
  now_.keys.insert(now_.keys.end(), state_.m.begin(), state_.m.end());
  now_.keys.insert(now_.keys.end(), state_.clip.begin(), state_.clip.end());
  now_.keys.push_back(state_.alpha);
  op.keyCount = now_.keys.size() - op.keyAt;
}

bool Canvas2D::layerable(std::initializer_list<double> words, double x0, double y0, double x1,
                         double y1) const {
  // A square picture (an image's words: the code, its id, x, y, w, h) turned and scaled alike
  // both ways, whose round drawing (the circle inside its square) the clip leaves whole.
  const double* w = words.begin();
  if (w[0] != static_cast<double>(kImage) || std::abs(w[4] - w[5]) > 1e-9) return false;
  const auto& m = state_.m;
  const double s = std::hypot(m[0], m[1]);
  if (std::abs(s - std::hypot(m[2], m[3])) > 1e-6 * s || std::abs(m[0] * m[2] + m[1] * m[3]) > 1e-6 * s * s)
    return false;
  const auto c = apply(m, (x0 + x1) / 2, (y0 + y1) / 2);
  const double half = s * (x1 - x0) / 2;
  const auto& clip = state_.clip;
  return c[0] - half >= clip[0] && c[1] - half >= clip[1] && c[0] + half <= clip[2] &&
         c[1] + half <= clip[3];
}

void Canvas2D::fillRect(double x, double y, double w, double h, Color c) {
  if (c.a == 0 || w <= 0 || h <= 0) return;
  draw({kFillRect, x, y, w, h, pack(c)}, x, y, x + w, y + h, 0);
}

void Canvas2D::fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                             double soft) {
  if (c.a == 0 || w <= 0 || h <= 0) return;
  draw({kRoundRect, x, y, w, h, radius, pack(c), soft}, x, y, x + w, y + h, 2 * soft);
}

void Canvas2D::fillCircle(double cx, double cy, double r, Color c, double soft) {
  if (c.a == 0 || r <= 0) return;
  draw({kCircle, cx, cy, r, pack(c), soft}, cx - r, cy - r, cx + r, cy + r, 2 * soft);
}

void Canvas2D::fillPolygon(const std::vector<Point>& points, Color c) {
  if (c.a == 0 || points.size() < 3) return;
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  draw({kPolygon, pack(c), static_cast<double>(points.size())}, x0, y0, x1, y1, 1);
  // The points follow the polygon's words (its count covers them).
  Op& op = now_.ops.back();
  const std::size_t keyTail = now_.keys.size() - 11;  // transform, clip and alpha
  std::vector<double> tail(now_.keys.begin() + static_cast<std::ptrdiff_t>(keyTail), now_.keys.end());
  now_.keys.resize(keyTail);
  for (const Point& p : points) {
    now_.words.push_back(p.x);
    now_.words.push_back(p.y);
    now_.keys.push_back(p.x);
    now_.keys.push_back(p.y);
  }
  now_.keys.insert(now_.keys.end(), tail.begin(), tail.end());
  op.count += 2 * points.size();
  now_.words[op.at + 1] = static_cast<double>(op.count);
  now_.keys[op.keyAt + 1] = static_cast<double>(op.count);
  op.keyCount = now_.keys.size() - op.keyAt;
}

void Canvas2D::line(double x0, double y0, double x1, double y1, double width, Color c) {
  if (c.a == 0 || width <= 0) return;
  draw({kLine, x0, y0, x1, y1, width, pack(c)}, std::min(x0, x1), std::min(y0, y1),
       std::max(x0, x1), std::max(y0, y1), width);
}

void Canvas2D::text(const std::string& utf8, double x, double y, double size, FontWeight weight,
                    Color c, TextAlign align) {
  if (utf8.empty() || c.a == 0 || size <= 0) return;
  // Its box, wide enough for the widest capitals (no glyph of the fonts is wider than its size).
  std::size_t chars = 0;
  for (unsigned char ch : utf8) chars += (ch & 0xC0) != 0x80 ? 1 : 0;
  const double w = static_cast<double>(chars) * size * 1.05;
  const double left = align == TextAlign::Left ? x : align == TextAlign::Center ? x - w / 2 : x - w;
  const double index = static_cast<double>(now_.texts.size());
  now_.texts.push_back(utf8);
  draw({kText, index, x, y, size, weight == FontWeight::Bold ? 1.0 : 0.0, pack(c),
        align == TextAlign::Left ? 0.0 : align == TextAlign::Center ? 1.0 : 2.0},
       left, y - size, left + w, y + size * 0.6, 2);
  now_.keys[now_.ops.back().keyAt + 2] = 0;  // texts compare by their characters
  // The page reads a text's characters from the module's memory: its address.
  now_.words.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(now_.texts.back().c_str())));
  Op& op = now_.ops.back();
  op.count += 1;
  now_.words[op.at + 1] = static_cast<double>(op.count);
}

double Canvas2D::measureText(const std::string& utf8, double size, FontWeight weight) {
  if (utf8.empty() || size <= 0) return 0;
  return gm_measure(utf8.c_str(), size, weight == FontWeight::Bold ? 1 : 0);
}

void Canvas2D::clipRect(double x, double y, double w, double h) {
  w = w < 0 ? 0 : w;
  h = h < 0 ? 0 : h;
  emit({kClip, x, y, w, h});
  const std::array<double, 4> box = mapped(state_.m, x, y, x + w, y + h);
  state_.clip = {std::max(box[0], state_.clip[0]), std::max(box[1], state_.clip[1]),
                 std::min(box[2], state_.clip[2]), std::min(box[3], state_.clip[3])};
}

void Canvas2D::setAlpha(double alpha) {
  state_.alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
  emit({kAlpha, state_.alpha});
}

void Canvas2D::save() {
  stack_.push_back(state_);
  emit({kSave});
}

void Canvas2D::restore() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
  emit({kRestore});
}

void Canvas2D::translate(double dx, double dy) {
  auto& m = state_.m;
  m[4] += m[0] * dx + m[2] * dy;
  m[5] += m[1] * dx + m[3] * dy;
  emit({kTranslate, dx, dy});
}

void Canvas2D::scale(double sx, double sy) {
  auto& m = state_.m;
  m[0] *= sx, m[1] *= sx, m[2] *= sy, m[3] *= sy;
  emit({kScale, sx, sy});
}

void Canvas2D::rotate(double radians) {
  auto& m = state_.m;
  const double c = std::cos(radians), s = std::sin(radians);
  const std::array<double, 6> r{m[0] * c + m[2] * s, m[1] * c + m[3] * s, m[2] * c - m[0] * s,
                                m[3] * c - m[1] * s, m[4], m[5]};
  m = r;
  emit({kRotate, radians});
}

void Canvas2D::picture(const std::string& key, double x, double y, double w, double h,
                       const std::function<void()>& paint) {
  if (w <= 0 || h <= 0) return;
  // Its pixels at the scale the stage is shown at now (a new scale makes it again).
  const double s = std::hypot(base_[0], base_[1]);
  const std::string full = key + "@" + std::to_string(std::lround(s * 1000));
  auto it = pictures_.find(full);
  if (it == pictures_.end()) {
    if (pictures_.size() >= 512) {
      pictures_.clear();
      gm_pictures_forget();
    }
    const int id = nextPicture_++;
    Frame frame;
    std::swap(frame, now_);
    State state = state_;
    std::vector<State> stack;
    std::swap(stack, stack_);
    state_ = State{};
    state_.m = {s, 0, 0, s, -x * s, -y * s};
    emit({kBase, s, -x * s, -y * s});
    paint();
    gm_picture_make(id, now_.words.data(), static_cast<int>(now_.words.size()),
                    static_cast<int>(std::ceil(w * s)), static_cast<int>(std::ceil(h * s)));
    std::swap(frame, now_);
    std::swap(stack, stack_);
    state_ = state;
    it = pictures_.emplace(full, id).first;
  }
  draw({kImage, static_cast<double>(it->second), x, y, w, h}, x, y, x + w, y + h, 0);
}

}  // namespace glintmoss
