/*
 * Draws the canvas's shapes, text and kept pictures through an SDL renderer. Shapes are turned
 * into pixel outlines and then into feathered triangles, which gather in one batch until flush
 * sends them. Text comes from cached textures of whole runs, and larger pictures from textures
 * painted once and drawn again as quads. Whatever draws directly, or changes the clip or the
 * render target, has to flush first, or the batched shapes would land in the wrong order or place.
 * beginFrame sets the root transform that fonts and pictures are sized by, and endFrame sends the
 * last batch and ages the caches.
 */
#include "desktop/sdl_canvas.hpp"

#include <fontconfig/fontconfig.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glintmoss {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One face through fontconfig; the family must be DejaVu Sans (fontconfig always answers with
// some font, which would silently change the game's look).
std::optional<std::string> matchFace(FcConfig* config, const char* pattern, bool bold) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return std::nullopt;
  // FcFontMatch expects a pattern that has been through both substitutions, first the
  // configuration's rules and then the defaults.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return std::nullopt;
  std::optional<std::string> out;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int weight = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
    // The strings belong to `match`, so they are copied out before it is destroyed below.
    std::string fam = reinterpret_cast<const char*>(family);
    bool isBold = weight >= FC_WEIGHT_BOLD;
    // A near match is refused: another family, or the regular file offered in place of the bold
    // one, leaves `out` empty.
    if (fam == "DejaVu Sans" && isBold == bold) out = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(match);
  return out;
}

}  // namespace

std::optional<FontFiles> findFonts(std::string& error, const std::string& packagedDir) {
  // A packaged pair is taken only when both files are readable; with one missing, both faces come
  // from fontconfig, so the two are not mixed.
  if (!packagedDir.empty()) {
    FontFiles packaged{packagedDir + "/DejaVuSans.ttf", packagedDir + "/DejaVuSans-Bold.ttf"};
    if (::access(packaged.regular.c_str(), R_OK) == 0 && ::access(packaged.bold.c_str(), R_OK) == 0)
      return packaged;
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    error = "fontconfig could not be initialized";
    return std::nullopt;
  }
  auto regular = matchFace(config, "DejaVu Sans:style=Book", false);
  auto bold = matchFace(config, "DejaVu Sans:style=Bold", true);
  FcConfigDestroy(config);
  if (!regular || !bold) {
    // " (Bold)" is added only when the regular face was found and the bold one was not; otherwise
    // the whole family is reported missing.
    error = std::string("the DejaVu Sans font") + (!bold && regular ? " (Bold)" : "") +
            " was not found; install it with: sudo apt-get install fonts-dejavu-core";
    return std::nullopt;
  }
  return FontFiles{*regular, *bold};
}

// ---- FontSet ----

FontSet::~FontSet() {
  // Fonts close before the mappings go, because an open font still reads its outlines from the
  // mapped file. Entries may hold null where an open failed.
  for (auto& [k, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  for (const Mapped& m : mapped_)
    if (m.data) munmap(m.data, m.size);
}

// A face's file mapped into memory once for every size opened from it: a glyph rendered for the
// first time then reads the font's outlines from memory, without a seek and a read of the file
// each (which made the first frame of a new screen pay tens of system calls a text).
const FontSet::Mapped& FontSet::mapped(FontWeight weight) {
  Mapped& m = mapped_[weight == FontWeight::Bold ? 1 : 0];
  // Both outcomes are final: a mapping is shared by later sizes of the face, and a failed one is
  // not tried again, which leaves get to open the file by name.
  if (m.data || m.failed) return m;
  const std::string& file = weight == FontWeight::Bold ? files_.bold : files_.regular;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      m.data = p;
      m.size = static_cast<std::size_t>(st.st_size);
    }
  }
  // The mapping stays valid after its descriptor is closed.
  if (fd >= 0) ::close(fd);
  m.failed = !m.data;
  return m;
}

// A call for a new size can close a font handed out earlier, so the pointer is for use straight
// away and not for keeping.
TTF_Font* FontSet::get(FontWeight weight, int pixels) {
  auto key = std::make_pair(static_cast<int>(weight), pixels);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    it->second.lastAsked = ++asked_;
    return it->second.font;
  }
  if (fonts_.size() >= kOpenFonts) closeLongestUnasked();
  const Mapped& m = mapped(weight);
  TTF_Font* f = nullptr;
  if (m.data) {
    // The 1 lets SDL_ttf free the SDL_RWops along with the font; the mapped bytes stay with the
    // FontSet.
    if (SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size)))
      f = TTF_OpenFontRW(rw, 1, pixels);
  } else {
    const std::string& file = weight == FontWeight::Bold ? files_.bold : files_.regular;
    f = TTF_OpenFont(file.c_str(), pixels);
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  ++opened_;
  // A null font is stored as well, so a size that cannot be opened costs one attempt and not one
  // for each text.
  fonts_[key] = Open{f, ++asked_};
  return f;
}

// asked_ rises with each request, so the smallest lastAsked marks the font unused for longest: of
// entries stamped 7, 3 and 9, the one stamped 3 is closed.
void FontSet::closeLongestUnasked() {
  auto oldest = fonts_.begin();
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
    if (it->second.lastAsked < oldest->second.lastAsked) oldest = it;
  if (oldest == fonts_.end()) return;
  if (oldest->second.font) TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

// Gives the distance from the top of a rendered line down to the middle of a capital H, which text
// uses to centre a run on its y. With an ascent of 15 and an H 12 pixels tall it is 15 - 6 = 9. If
// H has no metrics, a share of the pixel size stands in, and with no font at all half the pixel
// size. The result is kept apart from the fonts, so it survives their closing.
int FontSet::capMiddle(FontWeight weight, int pixels) {
  auto key = std::make_pair(static_cast<int>(weight), pixels);
  auto it = capMiddle_.find(key);
  if (it != capMiddle_.end()) return it->second;
  int mid = pixels / 2;
  if (TTF_Font* f = get(weight, pixels)) {
    int minx, maxx, miny, maxy, adv;
    int ascent = TTF_FontAscent(f);
    if (TTF_GlyphMetrics(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0)
      mid = ascent - maxy / 2;
    else
      mid = ascent - static_cast<int>(pixels * 0.365);
  }
  capMiddle_[key] = mid;
  return mid;
}

// ---- TextCache ----

TextCache::~TextCache() { clear(); }

namespace {
// Passed to the run cache's clear and endFrame, since an entry owns a texture that has to be
// destroyed with it.
void destroyRun(TextCache::Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
}
}  // namespace

void TextCache::clear() { entries_.clear(destroyRun); }

// The weight is a single character and the first bar ends the size, so different requests cannot
// share a key even when the text holds digits or bars. Weight value 1 at 16 pixels with the text
// OK gives "116|OK".
std::string TextCache::key(const std::string& utf8, FontWeight weight, int pixels) {
  std::string k;
  k.reserve(utf8.size() + 8);
  k += static_cast<char>('0' + static_cast<int>(weight));
  k += std::to_string(pixels);
  k += '|';
  k += utf8;
  return k;
}

// Runs are rendered in white, so one texture serves every colour and alpha through the modulation
// set in text. A run that could not be rendered is stored without a texture and answers nullptr
// from then on, without a new attempt while the entry is kept.
const TextCache::Entry* TextCache::get(const std::string& utf8, FontWeight weight, int pixels) {
  std::string k = key(utf8, weight, pixels);
  if (const Entry* kept = entries_.find(k)) return kept->texture ? kept : nullptr;
  Entry e;
  if (TTF_Font* f = fonts_.get(weight, pixels)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterized_;
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.width = s->w;
      e.height = s->h;
      SDL_FreeSurface(s);
      if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        // Turned or scaled words (the wheel's amounts) are sampled smoothly; on whole pixels
        // at their own size this changes nothing.
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      }
    }
  }
  const Entry& kept = entries_.insert(std::move(k), e);
  return kept.texture ? &kept : nullptr;
}

// Measures without rendering, so laying out a text does not create a texture. Widths have a cache
// of their own, and a font that cannot be opened is remembered as width 0.
int TextCache::measure(const std::string& utf8, FontWeight weight, int pixels) {
  std::string k = key(utf8, weight, pixels);
  if (const int* kept = widths_.find(k)) return *kept;
  int w = 0, h = 0;
  if (TTF_Font* f = fonts_.get(weight, pixels)) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  widths_.insert(std::move(k), w);
  return w;
}

void TextCache::endFrame() {
  entries_.endFrame(destroyRun);
  widths_.endFrame();
}

bool rendersOnTheCpu(SDL_Renderer* renderer) {
  // The variable wins over detection: "cpu" and "shapes" settle the answer, and other values fall
  // through to the checks below.
  if (const char* asked = SDL_getenv("GLINTMOSS_CANVAS")) {
    if (std::string(asked) == "cpu") return true;
    if (std::string(asked) == "shapes") return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // rfind from position 0 tests the prefix, so "opengl" and "opengles2" both pass. Other drivers
  // have no GL string to ask for and count as not on the CPU.
  if (!info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
  // The renderer's GL context is the current one: its renderer string names the rasteriser.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  const std::string said(reinterpret_cast<const char*>(name));
  // The names are searched for anywhere in the string, because a driver may put further detail
  // around them.
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (said.find(soft) != std::string::npos) return true;
  return false;
}

// Takes over the renderer it is given: that one may be destroyed, along with its textures, so the
// caller must go on with the returned pointer and make canvases only afterwards. The result is
// null when neither the software renderer nor a replacement can be made.
SDL_Renderer* showOnTheWindowSurface(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
    return renderer;
  const Uint32 flags = info.flags & ~static_cast<Uint32>(SDL_RENDERER_SOFTWARE);
  // By its index: a renderer asked for by name (SDL_RENDER_DRIVER) would be made again.
  int software = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo driver{};
    if (SDL_GetRenderDriverInfo(i, &driver) == 0 && (driver.flags & SDL_RENDERER_SOFTWARE))
      software = i;
  }
  if (software < 0) return renderer;
  // A window can have only one renderer, so the old one has to go before the new one is tried.
  SDL_DestroyRenderer(renderer);
  if (SDL_Renderer* soft = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE)) return soft;
  return SDL_CreateRenderer(window, -1, flags);  // as it was, if the surface cannot be had
}

// ---- SdlCanvas ----

double SdlAffine::scale() const { return std::sqrt(std::abs(a * d - b * c)); }

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts), cache_(renderer, fonts) {
  // Room for a usual batch up front; flush clears the vectors without giving up their capacity.
  verts_.reserve(8192);
  indices_.reserve(16384);
}

// The textures belong to the renderer, so the canvas has to be destroyed while the renderer still
// exists.
SdlCanvas::~SdlCanvas() { dropPictures(); }

void SdlCanvas::dropPictures() {
  for (auto& [k, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pictures_.clear();
  pictureBytes_ = 0;
}

// Past a few frames' worth of texture memory, the pictures shown longest ago go, a few a frame.
void SdlCanvas::evictPictures() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The budget is two full outputs at four bytes a pixel, and at least 4 MiB. At 1920 by 1080 that
  // is 16,588,800 bytes; at 640 by 480 two outputs come to 2,457,600, so the 4 MiB minimum holds.
  const std::size_t budget =
      std::max<std::size_t>(4u << 20, 2u * static_cast<std::size_t>(w) * h * 4u);
  for (int dropped = 0; dropped < 3 && pictureBytes_ > budget; ++dropped) {
    auto oldest = pictures_.end();
    // endFrame has already advanced frame_, so a picture shown in the frame just ended has
    // lastUsed + 1 equal to frame_ and is passed over. With frame_ at 11, one last used in frame
    // 10 stays and one last used in frame 9 may go.
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
      if (it->second.lastUsed + 1 < frame_ &&
          (oldest == pictures_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == pictures_.end()) return;
    // The same product that picture added when it made the texture, so the running total stays
    // exact.
    pictureBytes_ -= static_cast<std::size_t>(oldest->second.width) * oldest->second.height * 4u;
    SDL_DestroyTexture(oldest->second.texture);
    pictures_.erase(oldest);
  }
}

void SdlCanvas::picture(const std::string& key, double x, double y, double w, double h,
                        const std::function<void()>& paint) {
  const double rs = rootScale_;
  // Rounded up, plus one spare pixel on each side: 100 units at a scale of 1.5 give 150 + 2 = 152.
  const int sw = static_cast<int>(std::ceil(w * rs)) + 2,
            sh = static_cast<int>(std::ceil(h * rs)) + 2;
  // A negative value means not yet tested. The probe runs once, and its answer holds for the life
  // of the canvas.
  if (picturesUsable_ < 0) {
    // Textures drawn into, composed as premultiplied colour: only where the renderer can.
    premultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    picturesUsable_ = 0;
    SDL_RendererInfo info{};
    if (SDL_RenderTargetSupported(renderer_) && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
      // Support for a custom blend mode differs between renderers, so it is tried on a small
      // texture before any picture depends on it.
      SDL_Texture* probe =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
      if (probe && SDL_SetTextureBlendMode(probe, premultiplied_) == 0) picturesUsable_ = 1;
      if (probe) SDL_DestroyTexture(probe);
    }
  }
  // A picture asked for inside another is painted straight into the outer one's texture. Empty or
  // oversized pictures are painted directly as well.
  if (picturesUsable_ != 1 || inPicture_ || w <= 0 || h <= 0 || sw > 2048 || sh > 2048) {
    paint();
    return;
  }
  std::string full = pictureKey(key, rs);
  auto it = pictures_.find(full);
  if (it == pictures_.end()) {
    // A texture is made for a picture asked for on two frames running, a few a frame: one
    // that changes every frame (a button sliding in) is just painted, and so is the first
    // frame of all, which shows as soon as it can.
    auto [asked, fresh] = askedAt_.try_emplace(full, frame_);
    // Asked for first in frame 7 and again in frame 8, a picture is steady, since 7 + 1 = 8. Asked
    // for in frames 7 and 9 it is not, and the count starts over from 9.
    const bool steady = !fresh && asked->second + 1 == frame_;
    asked->second = frame_;
    // The frame was noted just above, so a picture put off by the limit is still steady in the
    // next frame and gets another chance.
    if (!steady || madeThisFrame_ >= kMakesPerFrame) {
      paint();
      return;
    }
    askedAt_.erase(asked);
    ++madeThisFrame_;
    Picture pic;
    pic.width = sw;
    pic.height = sh;
    // makePicture fails only before it has called `paint`, so painting here does not run the
    // callback twice.
    if (!makePicture(pic, x, y, paint)) {
      paint();
      return;
    }
    pictureBytes_ += static_cast<std::size_t>(sw) * sh * 4u;
    it = pictures_.emplace(std::move(full), pic).first;
  }
  it->second.lastUsed = frame_;
  drawPicture(it->second, x, y);
}

// Paints a picture into a texture of its own at the frame's scale, with a spare pixel all
// round; blending onto the clear texture leaves premultiplied colour.
bool SdlCanvas::makePicture(Picture& pic, double x, double y, const std::function<void()>& paint) {
  pic.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  pic.width, pic.height);
  if (!pic.texture) return false;
  SDL_SetTextureBlendMode(pic.texture, premultiplied_);
  SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
  // Shapes already batched belong to the current target and must be drawn before the target
  // changes.
  flush();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, pic.texture) != 0) {
    SDL_DestroyTexture(pic.texture);
    pic.texture = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const State savedState = state_;
  std::vector<SdlDrawState> savedStack;
  // The painter starts with an empty stack and a fresh state, so the caller's transform, clip and
  // alpha are not baked into the texture; drawPicture applies them each time it is shown.
  savedStack.swap(stack_);
  const double rs = rootScale_;
  state_ = State{};
  // Moves the picture's corner to pixel (1, 1), inside the spare border. With rs = 2 and x = 30
  // the offset is 1 - 60 = -59, and 30 * 2 - 59 = 1.
  state_.m = Affine{{rs, 0, 0, rs, 1 - x * rs, 1 - y * rs}};
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipApplied_ = false;
  inPicture_ = true;
  paint();
  // The picture's own batch has to be sent while its texture is still the target.
  flush();
  inPicture_ = false;
  SDL_SetRenderTarget(renderer_, previous);
  state_ = savedState;
  stack_.swap(savedStack);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The renderer has no clip now even if the restored state wants one; saying so here makes the
  // next applyClip set it again.
  clipApplied_ = false;
  return true;
}

// The kept texture as a quad under the transform in force, faded by the alpha.
void SdlCanvas::drawPicture(const Picture& pic, double x, double y) {
  const auto a = static_cast<Uint8>(std::lround(state_.alpha * 255));
  if (a == 0) return;
  applyClip();
  // applyClip flushes only when the clip changes, so this flush is what keeps earlier shapes
  // beneath the picture.
  flush();
  // `u` is one pixel in stage units, the width of the spare border; the quad starts that much up
  // and left of the picture's corner.
  const double rs = rootScale_, u = 1 / rs;
  const Affine& m = state_.m;
  SDL_FPoint p0 = m.apply(x - u, y - u);
  // Moving a picture keeps it plain, while scaling, turning or mirroring does not.
  const bool plain = m.axisAligned() && std::abs(m.a - rs) < 1e-9 && std::abs(m.d - rs) < 1e-9;
  SDL_FPoint p1, p2, p3;
  if (plain) {
    // At its own scale onto whole pixels, as crisp as it was painted.
    p0.x = std::round(p0.x);
    p0.y = std::round(p0.y);
    p1 = {p0.x + pic.width, p0.y};
    p2 = {p0.x + pic.width, p0.y + pic.height};
    p3 = {p0.x, p0.y + pic.height};
  } else {
    // The size comes from the texture and not from the picture's own width, so the rounding up
    // does not stretch it. A width of 10.3 at scale 2 makes a texture of 21 + 2 = 23 pixels, drawn
    // 11.5 units wide.
    const double W = pic.width * u, H = pic.height * u;
    p1 = m.apply(x - u + W, y - u);
    p2 = m.apply(x - u + W, y - u + H);
    p3 = m.apply(x - u, y - u + H);
  }
  // With premultiplied colour a fade has to scale the colour along with the alpha: an alpha of 0.5
  // gives 128 in all four channels.
  const SDL_Color col{a, a, a, a};
  const SDL_Vertex quad[4] = {
      {p0, col, {0, 0}}, {p1, col, {1, 0}}, {p2, col, {1, 1}}, {p3, col, {0, 1}}};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, pic.texture, quad, 4, kQuad, 6);
  triangles_ += 2;
}

// Has to run before any drawing of the frame: fonts and pictures are sized by rootScale_, and
// leftover saved states or clips from the frame before are dropped here.
void SdlCanvas::beginFrame(double scale, double offsetX, double offsetY) {
  rootScale_ = scale;
  stack_.clear();
  state_ = State{};
  state_.m = Affine{{scale, 0, 0, scale, offsetX, offsetY}};
  clipApplied_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::endFrame() {
  // The last batch goes out first, before the caches are aged and textures may be destroyed.
  flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipApplied_ = false;
  cache_.endFrame();
  // Advanced before eviction, which relies on frame_ being one past the frame just drawn.
  ++frame_;
  madeThisFrame_ = 0;
  evictPictures();
  // Keys that change every frame would pile up here. Past 1024 entries, only those asked for in
  // the frame just ended stay, since only they can still become steady.
  if (askedAt_.size() > 1024)
    std::erase_if(askedAt_, [this](const auto& e) { return e.second + 1 < frame_; });
}

// Sends the batch as one untextured draw. Indices count from the start of the batch, so vertices
// and indices have to be cleared together.
void SdlCanvas::flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  triangles_ += indices_.size() / 3;
  verts_.clear();
  indices_.clear();
}

void SdlCanvas::applyClip() {
  bool want = state_.clipped;
  // The renderer is touched only when the wanted clip differs from the applied one, so shapes
  // under the same clip stay in one batch.
  if (want == clipApplied_ &&
      (!want || (appliedClip_.x == state_.clip.x && appliedClip_.y == state_.clip.y &&
                 appliedClip_.w == state_.clip.w && appliedClip_.h == state_.clip.h)))
    return;
  // The batched shapes were made under the old clip and must be drawn before it changes.
  flush();
  SDL_RenderSetClipRect(renderer_, want ? &state_.clip : nullptr);
  clipApplied_ = want;
  appliedClip_ = state_.clip;
}

SDL_Color SdlCanvas::color(Color c) const {
  // The state's alpha fades the colour's own: 200 at a state alpha of 0.5 gives 100.
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * state_.alpha))};
}

// Changes only the state; the renderer learns of it at the next applyClip. Edges are rounded
// outward so that partly covered pixels stay in: 10.2 to 20.6 becomes 10 to 21. Inside another
// clip the result is the overlap, and where the two do not meet the size is held at zero instead
// of turning negative.
void SdlCanvas::clipRect(double x, double y, double w, double h) {
  SDL_FPoint p0 = state_.m.apply(x, y), p1 = state_.m.apply(x + w, y + h);
  int x0 = static_cast<int>(std::floor(std::min(p0.x, p1.x)));
  int y0 = static_cast<int>(std::floor(std::min(p0.y, p1.y)));
  int x1 = static_cast<int>(std::ceil(std::max(p0.x, p1.x)));
  int y1 = static_cast<int>(std::ceil(std::max(p0.y, p1.y)));
  if (state_.clipped) {
    x0 = std::max(x0, state_.clip.x);
    y0 = std::max(y0, state_.clip.y);
    x1 = std::min(x1, state_.clip.x + state_.clip.w);
    y1 = std::min(y1, state_.clip.y + state_.clip.h);
  }
  state_.clipped = true;
  state_.clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Chooses how many straight pieces stand in for an arc. For a radius of 50 pixels the step is 2 *
// acos(0.995), about 0.2 radians, so a quarter circle takes 8 pieces. Arcs of half a pixel or less
// get a single piece.
int SdlCanvas::segmentsFor(double radiusPx, double arc) const {
  if (radiusPx <= 0.5) return 1;
  // Keep the chord within a quarter pixel of the arc.
  double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / radiusPx));
  int n = static_cast<int>(std::ceil(arc / std::max(step, 0.02)));
  return std::clamp(n, 2, 96);
}

namespace {

// What the ring building needs to know of a convex outline.
struct OutlineShape {
  double area = 0;  // signed: positive when clockwise on the y-down screen
  double perimeter = 0;
  double mx = 0, my = 0;  // the middle (mean of the vertices)
  // The starting value survives only when every edge was too short to measure; convexPixels looks
  // for that and draws nothing.
  double inradius = 1e9;  // the least distance from the middle to an edge
};

// The points must not be empty, as the means divide by their number. For the square (0,0), (2,0),
// (2,2), (0,2) the cross products add up to 8, so the area is +4, the middle is (1,1) and the
// inradius is 1.
OutlineShape shapeOf(const std::vector<SDL_FPoint>& pts) {
  OutlineShape o;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = pts[i];
    const auto& q = pts[(i + 1) % n];
    o.area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    o.perimeter += std::hypot(q.x - p.x, q.y - p.y);
  }
  o.area /= 2;
  for (const auto& p : pts) {
    o.mx += p.x;
    o.my += p.y;
  }
  o.mx /= static_cast<double>(n);
  o.my /= static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = pts[i];
    const auto& q = pts[(i + 1) % n];
    double ex = q.x - p.x, ey = q.y - p.y, el = std::hypot(ex, ey);
    if (el < 1e-6) continue;
    // The cross product over the edge's length is the distance from the middle to the line through
    // that edge.
    o.inradius = std::min(o.inradius, std::abs((o.mx - p.x) * ey - (o.my - p.y) * ex) / el);
  }
  return o;
}

// The outward miter vector at vertex p between the edges from prev and to next (`orient` +1
// for a clockwise outline).
SDL_FPoint miterAt(const SDL_FPoint& prev, const SDL_FPoint& p, const SDL_FPoint& next,
                   double orient) {
  // Both neighbours must differ from p, or the normals divide by zero; convexPixels drops repeated
  // points beforehand.
  double e0x = p.x - prev.x, e0y = p.y - prev.y;
  double e1x = next.x - p.x, e1y = next.y - p.y;
  double l0 = std::hypot(e0x, e0y), l1 = std::hypot(e1x, e1y);
  // On a clockwise outline the top edge runs to the right, (1, 0), and its normal comes out as (0,
  // -1), which is up and so outward.
  double n0x = orient * e0y / l0, n0y = -orient * e0x / l0;
  double n1x = orient * e1y / l1, n1y = -orient * e1x / l1;
  double mx = n0x + n1x, my = n0y + n1y;
  double ml = std::hypot(mx, my);
  // The two normals cancel where the outline turns straight back, so one of them is used alone.
  if (ml < 1e-6) {
    mx = n1x;
    my = n1y;
  } else {
    mx /= ml;
    my /= ml;
    // Stretches the vector so that moving the corner by d moves both edges by d. At a right angle
    // the cosine is 0.707 and the factor 1.414; the limit stops it at about 2.86.
    double cosHalf = mx * n1x + my * n1y;
    double k = 1 / std::max(cosHalf, 0.35);  // miter, limited at sharp corners
    mx *= k;
    my *= k;
  }
  return SDL_FPoint{static_cast<float>(mx), static_cast<float>(my)};
}

// Closer than a thousandth of a pixel on both axes counts as the same point.
bool apart(const SDL_FPoint& a, const SDL_FPoint& b) {
  return std::abs(a.x - b.x) > 1e-3f || std::abs(a.y - b.y) > 1e-3f;
}
bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
  return std::abs(a.x - b.x) <= 1e-3f && std::abs(a.y - b.y) <= 1e-3f;
}

}  // namespace

// The common end of the filled shapes, apart from upright rectangles. The points are in pixels and
// must form a convex outline, in either direction. `feather` is the full width of the fading edge,
// centred on the outline and at least one pixel. The triangles only join the batch here, so the
// caller must have applied its clip already.
void SdlCanvas::convexPixels(const std::vector<SDL_FPoint>& ptsIn, SDL_Color col, float feather) {
  if (col.a == 0) return;
  // Drop repeated points.
  scratch_.clear();
  for (const auto& p : ptsIn)
    if (scratch_.empty() || apart(p, scratch_.back())) scratch_.push_back(p);
  while (scratch_.size() > 1 && samePoint(scratch_.front(), scratch_.back())) scratch_.pop_back();
  const std::size_t n = scratch_.size();
  if (n < 3) return;
  const OutlineShape shape = shapeOf(scratch_);
  if (std::abs(shape.area) < 1e-4 || shape.perimeter <= 0) return;
  const double orient = shape.area > 0 ? 1 : -1;  // +1: clockwise on the y-down screen
  // How far the outline may move inward: the inradius.
  if (shape.inradius > 1e8) return;
  double half = std::max(0.5, static_cast<double>(feather) / 2);
  // The inward half stops at nine tenths of the inradius, so the inner ring does not cross the
  // middle. With a feather of 20 and an inradius of 5, the edge fades from 4.5 pixels inside to 10
  // outside.
  double in = std::min(half, shape.inradius * 0.9);
  double out = half;
  // A shape thinner than its fringe fades as a whole.
  double fade = shape.inradius < 0.5 ? shape.inradius / 0.5 : 1;

  inner_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    inner_[i] = miterAt(scratch_[(i + n - 1) % n], scratch_[i], scratch_[(i + 1) % n], orient);
  // Rings from the inset outline to the outset one; a wide fringe gets several, with the
  // alpha falling along a smooth curve, so soft shadows show no bands or rays.
  const int rings = std::clamp(static_cast<int>((in + out) / 3), 1, 12);
  // Other shapes may already be in the batch, so this one's indices start from its present size.
  const int base = static_cast<int>(verts_.size());
  pushRings(col, fade, in, out, rings, shape.mx, shape.my);
  pushRingIndices(base, static_cast<int>(n), rings);
  // Keeps a batch from growing without limit; it runs only once the shape's indices are complete.
  if (verts_.size() > 60000) flush();
}

// The vertices of the rings, from the outline moved `in` inward to the one moved `out`
// outward, and for a soft edge the middle after them. A wide fringe moves inward along the
// rays from the middle rather than along the normals: a long, thin shape (an ellipse) shrunk
// along its normals would fold over itself.
void SdlCanvas::pushRings(SDL_Color col, double fade, double in, double out, int rings, double mx0,
                          double my0) {
  // More than one ring needs a fringe of at least 6 pixels: a fringe of 1 pixel gets one ring, and
  // one of 20 gets six.
  const bool soft = rings > 1;
  const std::size_t n = scratch_.size();
  for (int k = 0; k <= rings; ++k) {
    double t = static_cast<double>(k) / rings;
    double offset = -in + (in + out) * t;
    // `t` runs from 0 on the innermost ring to 1 on the outermost. A single ring fades linearly;
    // several follow a smooth curve, so t = 0.25 gives 1 - 0.0625 * 2.5 = 0.84, not 0.75.
    double a = rings == 1 ? 1 - t : 1 - t * t * (3 - 2 * t);
    SDL_Color cc = col;
    cc.a = static_cast<Uint8>(std::lround(col.a * fade * a));
    for (std::size_t i = 0; i < n; ++i) {
      double dx = inner_[i].x, dy = inner_[i].y;
      if (soft && offset < 0) {
        // A unit vector pointing away from the middle, so the negative offset moves the point
        // towards it. A vertex is at least the inradius away, so the limited inset stops short of
        // the middle.
        double rx = scratch_[i].x - mx0, ry = scratch_[i].y - my0, rl = std::hypot(rx, ry);
        dx = rl > 1e-6 ? rx / rl : 0;
        dy = rl > 1e-6 ? ry / rl : 0;
      }
      SDL_FPoint v{static_cast<float>(scratch_[i].x + dx * offset),
                   static_cast<float>(scratch_[i].y + dy * offset)};
      // Pushed ring by ring, each in outline order; pushRingIndices works out its indices from
      // this layout.
      verts_.push_back(SDL_Vertex{v, cc, {0, 0}});
    }
  }
  if (soft) {
    SDL_Color cc = col;
    cc.a = static_cast<Uint8>(std::lround(col.a * fade));
    verts_.push_back(
        SDL_Vertex{SDL_FPoint{static_cast<float>(mx0), static_cast<float>(my0)}, cc, {0, 0}});
  }
}

// The triangles of the rings pushed from vertex `base`, ni vertices a ring: the inner ring
// fanned (from the middle, which follows the rings, when soft: it may not be convex), then
// each band between two rings.
void SdlCanvas::pushRingIndices(int base, int ni, int rings) {
  if (rings > 1) {
    // The middle is the vertex after all the rings: with 4 points and 6 rings there are 7 * 4 = 28
    // ring vertices, so it is base + 28.
    const int centre = base + (rings + 1) * ni;
    for (int i = 0; i < ni; ++i) {
      indices_.push_back(centre);
      indices_.push_back(base + i);
      indices_.push_back(base + (i + 1) % ni);
    }
  } else {
    for (int i = 1; i + 1 < ni; ++i) {
      indices_.push_back(base);
      indices_.push_back(base + i);
      indices_.push_back(base + i + 1);
    }
  }
  // Each side of a band becomes two triangles, and the wrap of j closes the ring. Four points with
  // one ring make 2 triangles for the fan and 8 for the band.
  for (int k = 0; k < rings; ++k) {
    const int r0 = base + k * ni, r1 = base + (k + 1) * ni;
    for (int i = 0; i < ni; ++i) {
      int j = (i + 1) % ni;
      indices_.push_back(r0 + i);
      indices_.push_back(r0 + j);
      indices_.push_back(r1 + j);
      indices_.push_back(r0 + i);
      indices_.push_back(r1 + j);
      indices_.push_back(r1 + i);
    }
  }
}

void SdlCanvas::fillRect(double x, double y, double w, double h, Color c) {
  if (w <= 0 || h <= 0) return;
  applyClip();
  SDL_Color col = color(c);
  if (col.a == 0) return;
  const Affine& m = state_.m;
  if (m.axisAligned()) {
    // Crisp, pixel-aligned rectangles go straight to the renderer.
    SDL_FPoint p0 = m.apply(x, y), p1 = m.apply(x + w, y + h);
    // A mirroring transform can swap the corners, so the smaller one is taken as the origin and
    // the size made positive.
    SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                std::abs(p1.y - p0.y)};
    // This rectangle is drawn at once, so the shapes batched before it must go first to stay
    // beneath it.
    flush();
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  std::vector<SDL_FPoint> pts{m.apply(x, y), m.apply(x + w, y), m.apply(x + w, y + h),
                              m.apply(x, y + h)};
  convexPixels(pts, col, 1);
}

void SdlCanvas::fillRoundRect(double x, double y, double w, double h, double radius, Color c,
                              double soft) {
  if (w <= 0 || h <= 0) return;
  applyClip();
  SDL_Color col = color(c);
  if (col.a == 0) return;
  // A radius over half the shorter side would make the corner arcs overlap; at exactly half, the
  // ends are full semicircles.
  double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  const Affine& m = state_.m;
  double px = m.scale();
  // Counted for the outer edge of the fade, which reaches half of `soft` beyond the outline and
  // shows its corners the most.
  int seg = segmentsFor((r + soft / 2) * px, kPi / 2);
  std::vector<SDL_FPoint> pts;
  pts.reserve(4 * (static_cast<std::size_t>(seg) + 1));
  // The corners go top right, bottom right, bottom left, top left, and each arc starts where the
  // last one's direction ended, so the outline runs clockwise on the screen.
  const double cx[4] = {x + w - r, x + w - r, x + r, x + r};
  const double cy[4] = {y + r, y + h - r, y + h - r, y + r};
  const double start[4] = {-kPi / 2, 0, kPi / 2, kPi};
  for (int k = 0; k < 4; ++k) {
    // A square corner is one point; the arc would only repeat it.
    if (r <= 0) {
      pts.push_back(m.apply(cx[k], cy[k]));
      continue;
    }
    for (int i = 0; i <= seg; ++i) {
      double a = start[k] + (kPi / 2) * i / seg;
      pts.push_back(m.apply(cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)));
    }
  }
  // `soft` is in stage units and becomes pixels here: 4 at a scale of 2 gives a fringe of 8. Below
  // one pixel the edge still gets one for smoothing.
  convexPixels(pts, col, static_cast<float>(std::max(1.0, soft * px)));
}

void SdlCanvas::fillCircle(double cx, double cy, double r, Color c, double soft) {
  if (r <= 0) return;
  applyClip();
  SDL_Color col = color(c);
  if (col.a == 0) return;
  const Affine& m = state_.m;
  // segmentsFor can answer 1 for a tiny radius, which is no outline, so a circle has at least 8
  // points. At a radius of 50 pixels without softness it has 32.
  int n = std::max(8, segmentsFor((r + soft) * m.scale(), 2 * kPi));
  std::vector<SDL_FPoint> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    pts.push_back(m.apply(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  convexPixels(pts, col, static_cast<float>(std::max(1.0, soft * m.scale())));
}

// The points go to convexPixels as they are, so the polygon must be convex; its direction does not
// matter.
void SdlCanvas::fillPolygon(const std::vector<Point>& points, Color c) {
  if (points.size() < 3) return;
  applyClip();
  SDL_Color col = color(c);
  if (col.a == 0) return;
  std::vector<SDL_FPoint> pts;
  pts.reserve(points.size());
  for (const auto& p : points) pts.push_back(state_.m.apply(p.x, p.y));
  convexPixels(pts, col, 1);
}

void SdlCanvas::line(double x0, double y0, double x1, double y1, double width, Color c) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len <= 0 || width <= 0) return;
  applyClip();
  SDL_Color col = color(c);
  if (col.a == 0) return;
  // Half the width along the line's normal. From (0,0) to (10,0) with width 4 this is (0, 2), so
  // the corners lie at y = 2 and y = -2. The ends are cut flat at the end points.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  std::vector<SDL_FPoint> pts{state_.m.apply(x0 + nx, y0 + ny), state_.m.apply(x1 + nx, y1 + ny),
                              state_.m.apply(x1 - nx, y1 - ny), state_.m.apply(x0 - nx, y0 - ny)};
  convexPixels(pts, col, 1);
}

// Uses the frame's scale and not the transform in force, so a text that grows or turns keeps one
// rasterised size and is scaled as a texture. Size 16 at a frame scale of 1.5 gives 24 pixels.
int SdlCanvas::fontPixels(double size) const {
  return static_cast<int>(std::lround(size * rootScale_));
}

double SdlCanvas::measureText(const std::string& utf8, double size, FontWeight weight) {
  int px = fontPixels(size);
  if (px <= 0 || utf8.empty()) return 0;
  // Divided back into stage units, so the width belongs to the same rounded pixel size that text
  // draws with.
  return cache_.measure(utf8, weight, px) / rootScale_;
}

void SdlCanvas::text(const std::string& utf8, double x, double y, double size, FontWeight weight,
                     Color c, TextAlign align) {
  if (utf8.empty()) return;
  int px = fontPixels(size);
  if (px <= 0) return;
  SDL_Color col = color(c);
  if (col.a == 0) return;
  applyClip();
  const TextCache::Entry* e = cache_.get(utf8, weight, px);
  if (!e) return;
  // The run is copied to the target at once, so pending shapes have to be drawn first.
  flush();
  // The run's box in stage units, relative to the anchor.
  double wS = e->width / rootScale_, hS = e->height / rootScale_;
  double left = align == TextAlign::Left ? x : align == TextAlign::Right ? x - wS : x - wS / 2;
  // `y` marks the middle of the capital letters, not the top or the baseline of the line.
  double top = y - fonts_.capMiddle(weight, px) / rootScale_;
  const Affine& m = state_.m;
  // Cached runs are shared between calls, so colour and alpha are set before each draw.
  SDL_SetTextureColorMod(e->texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(e->texture, col.a);
  SDL_FPoint p = m.apply(left, top);
  // How much the transform scales beyond the frame's own scale; 1 means the texture is shown at
  // the size it was rasterised at.
  double extra = m.scale() / rootScale_;
  if (m.axisAligned() && m.a > 0 && m.d > 0) {
    // Whole pixels keep the glyphs sharp when nothing scales them.
    float fx = p.x, fy = p.y;
    if (std::abs(extra - 1) < 1e-3) {
      fx = std::round(fx);
      fy = std::round(fy);
    }
    SDL_FRect dst{fx, fy, static_cast<float>(e->width * m.a / rootScale_),
                  static_cast<float>(e->height * m.d / rootScale_)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    return;
  }
  // SDL takes degrees, and the run turns about its top left corner, which is the point `p` already
  // transformed.
  double angle = std::atan2(m.b, m.a) * 180 / kPi;
  SDL_FRect dst{p.x, p.y, static_cast<float>(wS * m.scale()), static_cast<float>(hS * m.scale())};
  SDL_FPoint centre{0, 0};
  SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
}

}  // namespace glintmoss
