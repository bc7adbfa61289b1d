#include "assets/text_room.hpp"

#include <algorithm>
#include <cstddef>

namespace glintmoss {

namespace {

// The faces' advances, printable ASCII from the blank, in thousandths of the size: the book
// face, then the bold.
constexpr int kBook[95] = {
    318, 400, 460, 838, 636, 950, 780, 274, 390, 390, 500, 838, 318, 360,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 336, 336, 838, 838, 838, 530, 1000, 684, 686, 698, 770, 632,
    575, 774, 752, 295, 298, 656, 557, 862, 748, 787, 602, 787, 694, 634,  612, 732, 684, 988, 685,
    612, 685, 390, 337, 390, 838, 501, 500, 612, 634, 550, 634, 615, 353,  634, 634, 278, 278, 579,
    278, 974, 634, 612, 634, 634, 412, 520, 392, 634, 592, 818, 592, 592,  524, 636, 336, 636, 838};
constexpr int kBold[95] = {348, 456, 520, 838, 696,  1002, 872, 306,  457, 457, 522, 838, 380, 415,
                           380, 366, 696, 696, 696,  696,  696, 696,  696, 696, 696, 696, 400, 400,
                           838, 838, 838, 580, 1000, 774,  762, 734,  830, 683, 683, 820, 836, 372,
                           375, 776, 637, 995, 836,  850,  732, 850,  770, 720, 682, 812, 774, 1102,
                           770, 725, 725, 457, 366,  457,  838, 500,  500, 674, 716, 592, 716, 678,
                           436, 716, 712, 342, 344,  666,  342, 1042, 712, 687, 716, 716, 493, 595,
                           478, 712, 652, 924, 645,  652,  582, 712,  365, 712, 838};

constexpr double kMargin = 1.01;  // a little over, for the font's own rounding
constexpr double kLineSpacing = 1.25;

void appendWrapped(const std::string& para, double width, double size, bool bold,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t i = 0;
  bool any = false;
  while (i <= para.size()) {
    std::size_t sp = para.find(' ', i);
    if (sp == std::string::npos) sp = para.size();
    const std::string word = para.substr(i, sp - i);
    i = sp + 1;
    if (word.empty()) continue;
    std::string candidate = line;
    if (!candidate.empty()) candidate += ' ';
    candidate += word;
    if (!any || roomAcross(candidate, size, bold) <= width) {
      line = candidate;
      any = true;
      continue;
    }
    lines.push_back(line);
    line = word;
  }
  lines.push_back(line);
}

}  // namespace

double roomAcross(const std::string& text, double size, bool bold) {
  double units = 0;
  for (unsigned char ch : text) {
    if (ch >= 0x80 && ch < 0xC0) continue;  // a continuation byte: counted with its lead
    units += ch >= 32 && ch < 127 ? (bold ? kBold : kBook)[ch - 32] : 1000;
  }
  return units / 1000 * size * kMargin;
}

std::vector<std::string> wrapLines(const std::string& text, double width, double size, bool bold) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    appendWrapped(text.substr(start, nl - start), width, size, bold, lines);
    start = nl + 1;
  }
  return lines;
}

double linesTall(std::size_t lines, double size) {
  return lines == 0 ? 0 : static_cast<double>(lines - 1) * size * kLineSpacing + size;
}

namespace {

// A text's lines as they will stand, each marked with whether it carries on the paragraph of
// the line before it (a page that ends there joins nothing with "\n").
struct Line {
  std::string words;
  bool continues;
};

std::vector<Line> linesOf(const std::string& text, double width, double size, bool bold) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::vector<std::string> wrapped;
    appendWrapped(text.substr(start, nl - start), width, size, bold, wrapped);
    for (std::size_t k = 0; k < wrapped.size(); ++k) lines.push_back({wrapped[k], k > 0});
    start = nl + 1;
  }
  return lines;
}

// Where a page that starts at `first` ends, in a room `tall` high: after as many lines as fit,
// or earlier at a paragraph's end in the page's later half.
std::size_t pageEnd(const std::vector<Line>& lines, std::size_t first, double tall, double size) {
  std::size_t end = first;
  while (end < lines.size() && linesTall(end - first + 1, size) <= tall + 0.5) ++end;
  if (end == first) return first + 1;  // a line always goes somewhere
  if (end == lines.size()) return end;
  for (std::size_t k = end; k > first; --k)
    if (lines[k - 1].words.empty()) return linesTall(k - 1 - first, size) >= tall / 2 ? k - 1 : end;
  return end;
}

// A page that would end inside a paragraph ends at a sentence instead, where one ends inside a
// line of the page's later half: the line and the place of its full stop. `line` is the lines'
// count where there is none.
struct Cut {
  std::size_t line, at;
};

Cut sentenceCut(const std::vector<Line>& lines, std::size_t first, std::size_t end, double tall,
                double size) {
  const Cut none{lines.size(), 0};
  if (end >= lines.size() || !lines[end].continues) return none;
  for (std::size_t k = end; k > first; --k) {
    if (linesTall(k - first, size) < tall / 2) return none;
    const std::string& words = lines[k - 1].words;
    if (words.empty()) return none;  // the paragraph's start
    const std::size_t at = words.back() == '.' ? words.size() - 1 : words.rfind(". ");
    if (at != std::string::npos) return Cut{k - 1, at};
  }
  return none;
}

std::string joined(const std::vector<Line>& lines, std::size_t first, std::size_t end) {
  std::string page;
  for (std::size_t k = first; k < end; ++k) {
    if (k > first) page += lines[k].continues ? ' ' : '\n';
    page += lines[k].words;
  }
  while (!page.empty() && page.back() == '\n') page.pop_back();
  return page;
}

}  // namespace

std::vector<std::string> cutIntoPages(const std::string& text, double width, double firstTall,
                                      double tall, double size, bool bold) {
  std::vector<std::string> pages;
  std::string rest = text;
  while (true) {
    const std::vector<Line> lines = linesOf(rest, width, size, bold);
    std::size_t first = 0;
    while (first < lines.size() && lines[first].words.empty()) ++first;  // no empty line leads
    if (first == lines.size()) break;
    const double room = pages.empty() ? firstTall : tall;
    const std::size_t end = pageEnd(lines, first, room, size);
    const Cut cut = sentenceCut(lines, first, end, room, size);
    if (cut.line == lines.size()) {
      pages.push_back(joined(lines, first, end));
      rest = joined(lines, end, lines.size());
      continue;
    }
    // The page ends with the sentence; the next starts with the one after it.
    const std::string& words = lines[cut.line].words;
    std::string page = joined(lines, first, cut.line);
    if (cut.line > first) page += lines[cut.line].continues ? ' ' : '\n';
    pages.push_back(page + words.substr(0, cut.at + 1));
    rest = cut.at + 2 < words.size() ? words.substr(cut.at + 2) : "";
    if (cut.line + 1 < lines.size())
      rest +=
          (lines[cut.line + 1].continues ? " " : "\n") + joined(lines, cut.line + 1, lines.size());
  }
  if (pages.empty()) pages.emplace_back();
  return pages;
}

}  // namespace glintmoss
