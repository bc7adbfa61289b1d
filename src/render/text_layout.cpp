/*
 * Turns a text and a box into measured lines. layoutText splits the text into paragraphs once,
 * then wraps them greedily at smaller and smaller sizes until width and height both fit or the
 * floor size is reached. A result of two to four lines that fits is wrapped again at narrower
 * widths to even it out, and the final lines are measured last. The helpers keep no state; line
 * widths come from the canvas passed in.
 */
#include "render/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace glintmoss {

namespace {

// The last piece is pushed even when empty, so an empty text gives one empty paragraph and a
// closing "\n" gives an extra one. Dropping '\r' makes "\r\n" act like "\n".
std::vector<std::string> splitParagraphs(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : text) {
    if (ch == '\n') {
      out.push_back(cur);
      cur.clear();
    } else if (ch != '\r') {
      cur += ch;
    }
  }
  out.push_back(cur);
  return out;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Splits a word too wide for the line at code-point boundaries.
std::vector<std::string> breakWord(Canvas& c, const std::string& word, double width, double size,
                                   FontWeight weight) {
  std::vector<std::string> parts;
  std::string cur;
  std::size_t i = 0;
  while (i < word.size()) {
    std::size_t len = 1;
    auto lead = static_cast<unsigned char>(word[i]);
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    std::string cp = word.substr(i, len);
    // A part takes at least one code point however narrow the width, so the loop moves on and no
    // empty part is made.
    if (!cur.empty() && c.measureText(cur + cp, size, weight) > width) {
      parts.push_back(cur);
      cur.clear();
    }
    cur += cp;
    i += len;
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Greedy wrapping of one paragraph, appending its lines; false when a line had to be forced
// past the width.
bool wrapParagraph(Canvas& c, const std::string& para, double width, double size, FontWeight weight,
                   std::vector<std::string>& lines) {
  bool ok = true;
  std::string line;
  std::size_t i = 0;
  bool any = false;
  // The bound is <= so that an empty paragraph or a closing blank still gives one last, empty
  // word.
  while (i <= para.size()) {
    std::size_t sp = para.find(' ', i);
    if (sp == std::string::npos) sp = para.size();
    std::string word = para.substr(i, sp - i);
    i = sp + 1;
    if (word.empty()) {
      // Leading blanks are dropped, and of a run between words one is lost: two blanks come out as
      // one, three as two.
      if (any) line += ' ';
      continue;
    }
    std::string candidate = line;
    if (!candidate.empty() && candidate.back() != ' ') candidate += ' ';
    candidate += word;
    if (c.measureText(rtrim(candidate), size, weight) <= width) {
      line = candidate;
      any = true;
      continue;
    }
    if (!rtrim(line).empty()) lines.push_back(rtrim(line));
    line.clear();
    if (c.measureText(word, size, weight) <= width) {
      line = word;
    } else {
      // The pieces may fit, but a broken word still counts as a failure, which makes layoutText
      // try a smaller size first.
      ok = false;
      auto parts = breakWord(c, word, width, size, weight);
      for (std::size_t k = 0; k + 1 < parts.size(); ++k) lines.push_back(parts[k]);
      line = parts.empty() ? "" : parts.back();
    }
    any = true;
  }
  // Pushed even when empty, so a blank paragraph keeps its line.
  lines.push_back(rtrim(line));
  return ok;
}

// Greedy wrapping of one size; false when a line had to be forced past the width.
bool wrap(Canvas& c, const std::vector<std::string>& paragraphs, double width, double size,
          FontWeight weight, std::vector<std::string>& lines) {
  bool ok = true;
  lines.clear();
  for (const std::string& para : paragraphs)
    if (!wrapParagraph(c, para, width, size, weight, lines)) ok = false;
  return ok;
}

double blockHeightOf(std::size_t n, double size) {
  // The last line adds only its size, not a full pitch: 3 lines at size 20 take 2 * 25 + 20 = 70.
  if (n == 0) return 0;
  return static_cast<double>(n - 1) * size * kLineSpacing + size;
}

}  // namespace

double TextLayout::blockHeight() const { return blockHeightOf(lines.size(), size); }

TextLayout layoutText(Canvas& canvas, const std::string& text, double boxWidth, double boxHeight,
                      double size, FontWeight weight) {
  TextLayout out;
  auto paragraphs = splitParagraphs(text);
  double s = std::max(size, 1.0);
  // A requested size under kMinTextSize is its own floor: 10 is tried once and never enlarged,
  // while 13.5 goes to 12.5 and then 12.
  const double floor = std::min(s, kMinTextSize);
  while (true) {
    bool widthOk = wrap(canvas, paragraphs, boxWidth, s, weight, out.lines);
    bool heightOk = blockHeightOf(out.lines.size(), s) <= boxHeight + 0.5;
    if ((widthOk && heightOk) || s <= floor) {
      out.size = s;
      out.fits = widthOk && heightOk;
      break;
    }
    s = std::max(floor, s - 1);
  }
  // Lines of a wrapped paragraph are balanced: the narrowest width that needs no more lines,
  // so a last line is not left with one word.
  if (out.fits && out.lines.size() >= 2 && out.lines.size() <= 4) {
    const std::size_t n = out.lines.size();
    double lo = 0, hi = boxWidth;
    std::vector<std::string> best = out.lines, trial;
    // Twelve halvings narrow a 400 wide box to about 0.1. A trial that breaks a word or needs more
    // lines raises the lower bound.
    for (int step = 0; step < 12; ++step) {
      double mid = (lo + hi) / 2;
      if (wrap(canvas, paragraphs, mid, out.size, weight, trial) && trial.size() == n) {
        hi = mid;
        best = trial;
      } else {
        lo = mid;
      }
    }
    out.lines = std::move(best);
  }
  out.widths.reserve(out.lines.size());
  for (const auto& l : out.lines) out.widths.push_back(canvas.measureText(l, out.size, weight));
  return out;
}

}  // namespace glintmoss
