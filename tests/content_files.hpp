#pragma once
// The puzzle content as it stands in the data files of the source tree, read the plain way (for
// the content check and for comparing the compiled-in catalogue with its sources), and the
// table of lists the game is built with.
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content_files {

// The lists of the catalogue, in order: the seventeen categories, the runs of the built-in bonus
// list, then each pack's phrases and bonus pairs.
struct ExpectedList {
  const char* kind;  // category, bonus, pack, packbonus
  const char* name;
  std::size_t count;
};

inline const std::vector<ExpectedList> kExpected = {
    {"category", "FICTIONAL CHARACTER(S)", 101},
    {"category", "AROUND THE HOUSE", 72},
    {"category", "EVENT", 200},
    {"category", "BEFORE & AFTER", 200},
    {"category", "FOOD & DRINK", 120},
    {"category", "LIVING THING(S)", 200},
    {"category", "ON THE MAP", 193},
    {"category", "OCCUPATION(S)", 200},
    {"category", "PHRASE", 200},
    {"category", "RHYME TIME", 76},
    {"category", "WHAT ARE YOU DOING", 146},
    {"category", "MOVIE TITLE", 200},
    {"category", "FUN & GAMES", 62},
    {"category", "PLACE(S)", 211},
    {"category", "IN THE KITCHEN", 39},
    {"category", "BODY PART(S)", 56},
    {"category", "GAME SHOWS", 45},
    {"bonus", "THING", 200},
    {"bonus", "EVENT", 79},
    {"bonus", "OCCUPATION(S)", 38},
    {"bonus", "PHRASE", 83},
    {"bonus", "FOOD & DRINK", 100},
    {"bonus", "AROUND THE HOUSE", 63},
    {"bonus", "WHAT ARE YOU DOING", 49},
    {"bonus", "FUN & GAMES", 16},
    {"bonus", "IN THE KITCHEN", 43},
    {"bonus", "BODY PART(S)", 29},
    {"bonus", "GAME SHOWS", 8},
    {"pack", "SPORTS", 100},
    {"packbonus", "SPORTS", 50},
    {"pack", "PEOPLE", 100},
    {"packbonus", "PEOPLE", 50},
    {"pack", "VACATION", 100},
    {"packbonus", "VACATION", 50},
    {"pack", "CLASSIC TV", 100},
    {"packbonus", "CLASSIC TV", 50},
    {"pack", "MUSICIANS & POP STARS", 100},
    {"packbonus", "MUSICIANS & POP STARS", 50},
    {"pack", "MYTHOLOGICAL CREATURE(S)", 86},
    {"packbonus", "MYTHOLOGICAL CREATURE(S)", 15},
};

inline std::vector<std::string> expectedNames(const std::string& kind) {
  std::vector<std::string> out;
  for (const ExpectedList& e : kExpected)
    if (kind == e.kind) out.push_back(e.name);
  return out;
}

// One list as the manifest names it, with the lines of its data file.
struct DataList {
  std::string kind;
  std::string name;
  std::string file;  // relative to the content directory
  std::string path;  // full path
  bool readable = false;
  std::vector<std::string> lines;  // line i + 1 of the file is lines[i]
};

// The source tree's content directory; the environment variable GLINTMOSS_CONTENT_DIR points the
// check at another copy (a list being written, say).
inline std::string contentDir() {
  const char* dir = std::getenv("GLINTMOSS_CONTENT_DIR");
  return dir && *dir ? dir : GLINTMOSS_CONTENT_DIR;
}

// Splits at '\n' exactly as the build does: a final line without a newline still counts, and
// nothing is trimmed.
inline std::vector<std::string> fileLines(const std::string& path, bool* readable = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (readable) *readable = static_cast<bool>(in);
  std::vector<std::string> lines;
  if (!in) return lines;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every list of the manifest, in its order. Lines that are not kind|name|file|count are skipped
// here (the build itself refuses them).
inline std::vector<DataList> readContent() {
  std::vector<DataList> out;
  for (std::string line : fileLines(contentDir() + "/manifest.txt")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f(1);
    for (char c : line) {
      if (c == '|')
        f.emplace_back();
      else
        f.back().push_back(c);
    }
    if (f.size() != 4) continue;
    DataList l;
    l.kind = f[0];
    l.name = f[1];
    l.file = f[2];
    l.path = contentDir() + "/" + f[2];
    l.lines = fileLines(l.path, &l.readable);
    out.push_back(std::move(l));
  }
  return out;
}

inline const DataList* find(const std::vector<DataList>& lists, const std::string& kind,
                            const std::string& name) {
  for (const DataList& l : lists)
    if (l.kind == kind && l.name == name) return &l;
  return nullptr;
}

}  // namespace content_files
