#pragma once
// The profile store on disk.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/kv_store.hpp"

namespace glintmoss {

// A JSON file NAME.json in a directory, replaced atomically on every flush: a temporary file
// is written and fsynced, renamed over the record, and the directory fsynced, so a crash at
// any instant leaves the old record or the new one, whole. A file that does not parse, or is
// larger than any record the game writes, is moved aside as NAME.json.corrupt (then .corrupt.1,
// .corrupt.2, ..., never overwriting one; the oldest beyond kMaxCopies are removed) and the store
// starts empty. The directory is made with mode 0700 when the store creates it; a directory
// that exists keeps its mode. Temporary files that an interrupted save left are removed at open.
class FileStore : public KeyValueStore {
 public:
  // The directory games keep their data in: $XDG_DATA_HOME/glintmoss, else
  // ~/.local/share/glintmoss.
  static std::filesystem::path defaultDirectory();
  static std::unique_ptr<FileStore> open(const std::filesystem::path& dir, const std::string& name);

  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, Value value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;
  std::optional<std::string> setAside() const override;
  std::optional<std::string> keepCopy() override;

  static constexpr std::uintmax_t kMaxRecordBytes = 1u << 20;
  static constexpr int kMaxCopies = 8;

  const std::filesystem::path& path() const { return path_; }
  // What happened at open, for a note to the player or a log line ("" when all was well).
  const std::string& openProblem() const { return problem_; }
  // Where a damaged record was moved, empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  FileStore(std::filesystem::path dir, std::filesystem::path path);
  void load();
  void removeStaleTemporaries();
  std::filesystem::path copyPath(int number) const;
  // The kept copies' numbers, oldest first.
  std::vector<int> copyNumbers() const;
  void pruneCopies();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::map<std::string, Value> data_;
  std::string problem_;
  std::filesystem::path keptAside_;
  bool setAside_ = false;
  std::optional<std::string> loadedText_;  // the record as read at open
  std::optional<std::filesystem::path> copy_;
};

}  // namespace glintmoss
