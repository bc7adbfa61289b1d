// Build-time generator of the compiled-in puzzle content.
//
//   glintmoss-content-gen MANIFEST OUTPUT.cpp
//
// Reads the manifest (one list a line: kind|name|file|count, '#' starts a comment line) and
// every data file it names (one phrase a line), and writes a C++ source that holds all of them
// as constant tables (see src/content/content_data.hpp). The phrases are copied as they stand;
// their form is the content check's business, so that a phrase being written never stops the
// build. A malformed manifest does stop it, with the manifest's file and line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct List {
  std::string kind;  // category, bonus, pack, packbonus
  std::string name;
  std::string file;
  int line = 0;  // in the manifest
  std::vector<std::string> phrases;
};

std::string manifestPath;
bool failed = false;

void error(int line, const std::string& what) {
  std::cerr << manifestPath << ":" << line << ": error: " << what << "\n";
  failed = true;
}

std::vector<std::string> splitFields(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == '|') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

// A C++ string literal holding exactly the bytes of s.
std::string literal(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7f && c != '?') {  // '?' avoids trigraph-like sequences
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  out.push_back('"');
  return out;
}

const char* kindEnum(const std::string& kind) {
  if (kind == "category") return "ListKind::Category";
  if (kind == "bonus") return "ListKind::Bonus";
  if (kind == "pack") return "ListKind::Pack";
  return "ListKind::PackBonus";
}

bool readPhrases(const fs::path& file, std::vector<std::string>& phrases) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    phrases.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// What is wrong with the fields of a manifest line, or "" when nothing is.
std::string fieldsProblem(const std::vector<std::string>& f) {
  if (f.size() != 4)
    return "expected kind|name|file|count, found " + std::to_string(f.size()) + " field(s)";
  const std::string& kind = f[0];
  const std::string& name = f[1];
  const std::string& file = f[2];
  const std::string& count = f[3];
  if (kind != "category" && kind != "bonus" && kind != "pack" && kind != "packbonus")
    return "unknown kind '" + kind + "' (category, bonus, pack or packbonus)";
  if (name.empty() || name.front() == ' ' || name.back() == ' ')
    return "the name is empty or has a leading or trailing space";
  if (file.empty() || fs::path(file).is_absolute())
    return "the file must be a path relative to the manifest";
  if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos)
    return "the count '" + count + "' is not a whole number";
  return "";
}

// The manifest's lists with their phrases, taken a line at a time; what is wrong is reported
// with its line.
struct Manifest {
  fs::path base;  // the folder the data files are relative to
  std::vector<List> lists;
  std::map<std::string, int> packLine;       // pack name -> manifest line
  std::map<std::string, int> packBonusLine;  // pack name -> manifest line of its bonus list
  std::set<std::string> files;

  void take(int lineNo, const std::vector<std::string>& f) {
    if (const std::string problem = fieldsProblem(f); !problem.empty()) {
      error(lineNo, problem);
      return;
    }
    List l;
    l.kind = f[0];
    l.name = f[1];
    l.file = f[2];
    l.line = lineNo;
    if (!files.insert(l.file).second) {
      error(lineNo, "the file " + l.file + " is listed twice");
      return;
    }
    if (l.kind == "pack" && !packLine.emplace(l.name, lineNo).second) {
      error(lineNo, "the pack " + l.name + " is listed twice");
      return;
    }
    if (l.kind == "packbonus" && !packBonusLine.emplace(l.name, lineNo).second) {
      error(lineNo, "the pack " + l.name + " has a second bonus list");
      return;
    }
    if (!readPhrases(base / l.file, l.phrases)) {
      error(lineNo, "cannot read the data file " + (base / l.file).string());
      return;
    }
    lists.push_back(std::move(l));
  }

  // Every pack has exactly one bonus list, and every bonus list of a pack a pack.
  void checkPacks() const {
    for (const auto& [name, line] : packBonusLine)
      if (!packLine.count(name)) error(line, "bonus list of " + name + ", which is not a pack");
    for (const auto& [name, line] : packLine)
      if (!packBonusLine.count(name)) error(line, "the pack " + name + " has no bonus list");
  }
};

// The generated C++ source holding the lists.
std::string generatedSource(const std::vector<List>& lists) {
  std::ostringstream out;
  out << "// Generated by glintmoss-content-gen from " << manifestPath << ". Do not edit.\n"
      << "#include \"content/content_data.hpp\"\n\n"
      << "namespace glintmoss::content_data {\n\n"
      << "namespace {\n\n"
      << "const char* const kPhrases[] = {\n";
  std::size_t total = 0;
  for (const List& l : lists) {
    out << "    // " << l.file << "\n";
    for (const std::string& p : l.phrases) out << "    " << literal(p) << ",\n";
    total += l.phrases.size();
  }
  out << "    nullptr,\n};\n\n"
      << "const PhraseList kLists[] = {\n";
  std::size_t first = 0;
  for (const List& l : lists) {
    out << "    {" << kindEnum(l.kind) << ", " << literal(l.name) << ", " << literal(l.file) << ", "
        << first << "u, " << l.phrases.size() << "u},\n";
    first += l.phrases.size();
  }
  out << "    {ListKind::Category, nullptr, nullptr, 0u, 0u},\n};\n\n"
      << "}  // namespace\n\n"
      << "std::span<const PhraseList> lists() { return {kLists, " << lists.size() << "u}; }\n\n"
      << "std::span<const char* const> phrases(const PhraseList& list) {\n"
      << "  return {kPhrases + list.first, list.count};\n"
      << "}\n\n"
      << "std::size_t phraseCount() { return " << total << "u; }\n\n"
      << "}  // namespace glintmoss::content_data\n";
  return out.str();
}

// Writes next to the target and moves into place, so a failed run leaves no half file.
bool writeInPlace(const fs::path& outPath, const std::string& text) {
  const fs::path tmp = outPath.string() + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary);
    o << text;
    if (!o) {
      std::cerr << tmp.string() << ": error: cannot write the generated source\n";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, outPath, ec);
  if (ec) {
    std::cerr << outPath.string() << ": error: " << ec.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glintmoss-content-gen MANIFEST OUTPUT.cpp\n";
    return 2;
  }
  manifestPath = argv[1];
  const fs::path outPath = argv[2];
  std::ifstream in(manifestPath);
  if (!in) {
    std::cerr << manifestPath << ": error: cannot read the manifest\n";
    return 1;
  }
  Manifest manifest;
  manifest.base = fs::path(manifestPath).parent_path();
  std::string text;
  for (int lineNo = 1; std::getline(in, text); ++lineNo) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    manifest.take(lineNo, splitFields(text));
  }
  manifest.checkPacks();
  if (failed) return 1;
  return writeInPlace(outPath, generatedSource(manifest.lists)) ? 0 : 1;
}
