#include "content/catalogue.hpp"

#include <algorithm>

#include "content/content_data.hpp"

namespace glintmoss {

namespace {

std::vector<std::string> phraseList(const content_data::PhraseList& list) {
  std::vector<std::string> out;
  out.reserve(list.count);
  for (const char* p : content_data::phrases(list)) out.emplace_back(p);
  return out;
}

std::vector<PuzzlePair> pairList(const content_data::PhraseList& list) {
  std::vector<PuzzlePair> out;
  out.reserve(list.count);
  for (const char* p : content_data::phrases(list)) out.emplace_back(list.name, p);
  return out;
}

}  // namespace

Catalogue Catalogue::builtIn() {
  using content_data::ListKind;
  Catalogue c;
  c.puzzles.emplace_back();  // entry 0: the category names
  // The packs first, so that each pack's bonus list lands at its pack's position whatever the
  // order of the lists in the content.
  for (const content_data::PhraseList& l : content_data::lists()) {
    if (l.kind != ListKind::Pack) continue;
    c.puzzlePacks.emplace_back(l.name);
    c.puzzlePack.push_back(phraseList(l));
  }
  c.bonusPuzzlePack.resize(c.puzzlePacks.size());
  for (const content_data::PhraseList& l : content_data::lists()) {
    switch (l.kind) {
      case ListKind::Category:
        c.puzzles[0].emplace_back(l.name);
        c.puzzles.push_back(phraseList(l));
        break;
      case ListKind::Bonus: {
        std::vector<PuzzlePair> run = pairList(l);
        c.bonusPuzzles.insert(c.bonusPuzzles.end(), run.begin(), run.end());
        break;
      }
      case ListKind::Pack:
        break;
      case ListKind::PackBonus: {
        const auto at = std::find(c.puzzlePacks.begin(), c.puzzlePacks.end(), l.name);
        if (at != c.puzzlePacks.end()) c.bonusPuzzlePack[at - c.puzzlePacks.begin()] = pairList(l);
        break;
      }
    }
  }
  return c;
}

void Catalogue::addPuzzles(const std::string& name) {
  if (puzzles.empty()) puzzles.emplace_back();
  const std::vector<std::string>& names = puzzles[0];
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  const auto at = std::find(puzzlePacks.begin(), puzzlePacks.end(), name);
  if (at == puzzlePacks.end()) return;  // not a pack: there is no list to add
  const std::size_t k = static_cast<std::size_t>(at - puzzlePacks.begin());
  // The name and its list grow together: name n - 1 pairs with list n.
  puzzles[0].push_back(name);
  puzzles.push_back(k < puzzlePack.size() ? puzzlePack[k] : std::vector<std::string>{});
  if (k < bonusPuzzlePack.size())
    bonusPuzzles.insert(bonusPuzzles.end(), bonusPuzzlePack[k].begin(), bonusPuzzlePack[k].end());
}

}  // namespace glintmoss
