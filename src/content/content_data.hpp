#pragma once
// The puzzle content as compiled into the program: every list of the data files under
// content/data, in the order of their manifest. The tables are generated at build time by
// glintmoss-content-gen (tools/content_gen.cpp); nothing is read from disk at run time.
#include <cstddef>
#include <span>

namespace glintmoss::content_data {

enum class ListKind {
  Category,   // a category's phrase list; the name is the category name
  Bonus,      // a run of the built-in bonus list; the name is the run's category text
  Pack,       // a puzzle pack's phrase list; the name is the pack name
  PackBonus,  // a pack's bonus list; its pairs carry the pack name
};

struct PhraseList {
  ListKind kind;
  const char* name;
  const char* file;   // the data file, relative to content/data
  std::size_t first;  // index of the list's first phrase in the phrase table
  std::size_t count;
};

// Every list, in manifest order.
std::span<const PhraseList> lists();
// The phrases of one list, in file order.
std::span<const char* const> phrases(const PhraseList& list);
// All phrases of all lists together.
std::size_t phraseCount();

}  // namespace glintmoss::content_data
