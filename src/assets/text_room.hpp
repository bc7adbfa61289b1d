#pragma once
// How much room a text takes when the layouts set it, worked out before any font is loaded:
// the advance widths of the game's book face, rounded up a little, so that a text the layouts
// think fits does fit when the skin sets it in the real font. The layouts use it to cut a long
// text into pages.
#include <string>
#include <vector>

namespace glintmoss {

// The advance of a run at `size` units, never less than the real font's.
double roomAcross(const std::string& text, double size, bool bold);

// The lines a text breaks into in a box `width` wide: at "\n" and between words.
std::vector<std::string> wrapLines(const std::string& text, double width, double size, bool bold);

// The height `lines` lines take at `size`, from the first's top to the last's foot.
double linesTall(std::size_t lines, double size);

// A text cut into pages, each of whose lines fit in `width` and whose height fits in the room
// that page has (`firstTall` on the first page, `tall` on the rest). Pages end at a paragraph
// where one does, else between words; a page never starts with an empty line.
std::vector<std::string> cutIntoPages(const std::string& text, double width, double firstTall,
                                      double tall, double size, bool bold);

}  // namespace glintmoss
