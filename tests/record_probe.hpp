#pragma once
// What a test can tell of a saved record from outside. Every write of a record makes a new file
// and renames it over the old one, so the same file (the same inode) means nothing was written.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace record_probe {

// The record's file, 0 when there is none.
inline ino_t fileOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

inline std::string textOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace record_probe
