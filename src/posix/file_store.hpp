#pragma once
// The profile store on disk.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/kv_store.hpp"

namespace glintmoss {

// A JSON file NAME.json in a directory, replaced atomically on every flush: a temporary file
// is written and fsynced, renamed over the record, and the directory fsynced, so a crash at
// any instant leaves the old record or the new one, whole. A file that does not parse is
// moved aside with a ".corrupt" suffix and the store starts empty.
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

  const std::filesystem::path& path() const { return path_; }
  // What happened at open, for a note to the player or a log line ("" when all was well).
  const std::string& openProblem() const { return problem_; }
  // Where a damaged record was moved, empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  FileStore(std::filesystem::path dir, std::filesystem::path path);
  void load();
  void makeDirectory();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::map<std::string, Value> data_;
  std::string problem_;
  std::filesystem::path keptAside_;
  bool dirReady_ = false;  // the directory was made by an earlier save
};

}  // namespace glintmoss
