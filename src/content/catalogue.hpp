#pragma once
// The built-in puzzle catalogue: categories with their phrase lists, the bonus puzzles, and the
// six puzzle packs that join the pool at start-up. Content is compiled in from the plain data
// files under content/data.
#include <string>
#include <utility>
#include <vector>

namespace glintmoss {

using PuzzlePair = std::pair<std::string, std::string>;  // (category text, phrase)

struct Catalogue {
  // Entry 0: the category names; entry i (from 1): the phrases of the category named at
  // position i - 1 of entry 0.
  std::vector<std::vector<std::string>> puzzles;
  std::vector<PuzzlePair> bonusPuzzles;
  std::vector<std::string> puzzlePacks;
  std::vector<std::vector<std::string>> puzzlePack;
  std::vector<std::vector<PuzzlePair>> bonusPuzzlePack;

  // The seventeen categories, the bonus list and the six packs, before any pack is added.
  static Catalogue builtIn();
  // Adds a pack to the pool; a name already among the categories changes nothing.
  void addPuzzles(const std::string& name);
};

}  // namespace glintmoss
