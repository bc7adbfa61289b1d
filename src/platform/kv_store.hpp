#pragma once
// The persistent key-value store the game keeps its profile in.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.hpp"

namespace glintmoss {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // nullopt when the key is absent (a stored null is a value, not an absence).
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, Value value) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Makes every change so far durable; false when it could not be written.
  virtual bool flush() = 0;
};

// Lives as long as the object; used by tests and the headless device.
class MemoryStore : public KeyValueStore {
 public:
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, Value value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;
  int flushCount() const { return flushes_; }
  // Forgets every change since the last flush, as a process that ended without saving would.
  void reload() { data_ = committed_; }

 private:
  std::map<std::string, Value> data_, committed_;
  int flushes_ = 0;
};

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

  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::map<std::string, Value> data_;
  std::string problem_;
  std::filesystem::path keptAside_;
};

// JSON conversion shared by the file store and the tools: numbers that are not whole, and
// objects, have no Value form and give nullopt.
std::optional<Value> valueFromJsonText(const std::string& text);
std::string valueToJsonText(const Value& v);

}  // namespace glintmoss

namespace glintmoss {

// Opens stores by name ("Lanternfold"); the device keeps them alive.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual KeyValueStore& open(const std::string& name) = 0;
};

}  // namespace glintmoss
