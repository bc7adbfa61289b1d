#pragma once
// The profile store on disk.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/kv_store.hpp"
#include "posix/folder_lock.hpp"

namespace glintmoss {

// A JSON file NAME.json in a directory, replaced atomically on every flush: a temporary file
// is written and fsynced, renamed over the record, and the directory fsynced, so a crash at
// any instant leaves the old record or the new one, whole. A file that does not parse, or is
// larger than any record the game writes, is moved aside as NAME.json.corrupt (then .corrupt.1,
// .corrupt.2, ..., never overwriting one; the oldest beyond kMaxCopies are removed) and the store
// starts empty. The directory is made with mode 0700 when the store creates it (its missing
// parents too); a directory that exists keeps its mode.
//
// One process at a time: the store holds the folder's lock (FolderLock) while it is open. Only
// under it are the temporary files an interrupted save left removed, a damaged record moved
// aside, or anything written; a store whose folder another process holds reads the record and
// writes nothing (busy()).
//
// A flush writes nothing when the record on disk is already the one it would write, made
// durable by this store (written by it, or read at open and synced since) and untouched since:
// the same file, size and modification time. flushAhead() does a flush's work on a thread of
// its own (for a record read at open and unchanged, only the syncing that makes it known to be
// on disk), so a game's start-up can leave its quit nothing to write.
//
// A value of the record that no Value can hold (a fraction, a number past 64 bits, an object,
// lists nested too deep) is not taken for an absence: its key is listed by unreadable(), and
// its JSON is written back unchanged by a flush unless the key is set or removed meanwhile.
class FileStore : public KeyValueStore {
 public:
  // The directory games keep their data in: $XDG_DATA_HOME/glintmoss, else
  // ~/.local/share/glintmoss, the home being $HOME or, without it, the account's own.
  static std::filesystem::path defaultDirectory();
  static std::unique_ptr<FileStore> open(const std::filesystem::path& dir, const std::string& name);
  ~FileStore() override;  // waits for flushAhead's work
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, Value value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;
  bool flushAhead() override;
  void settle() override;
  std::optional<std::string> setAside() const override;
  std::optional<std::string> keepCopy() override;
  std::vector<std::string> unreadable() const override;

  static constexpr std::uintmax_t kMaxRecordBytes = 1u << 20;
  static constexpr int kMaxCopies = 8;

  const std::filesystem::path& path() const { return path_; }
  // What happened at open, for a note to the player or a log line ("" when all was well).
  const std::string& openProblem() const { return problem_; }
  // Where a damaged record was moved, empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }
  // Another process holds the folder: this store wrote nothing and will write nothing.
  bool busy() const { return busy_; }

 private:
  FileStore(std::filesystem::path dir, std::filesystem::path path);
  // A record file as it lies on disk: which file, how long, when last written.
  struct OnDisk {
    bool known = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec modified{};
    bool same(const OnDisk& o) const;
  };
  static OnDisk onDisk(const struct stat& st);
  // The record as a flush writes it.
  std::string recordText() const;
  // Whether `text` is what lies durably in the record now (nothing to write).
  bool alreadyOnDisk(const std::string& text) const;
  // Writes `text` as the record durably: a temporary file written and synced, renamed over the
  // record, the folder synced. Sets durable_ when it succeeds.
  bool writeRecord(const std::string& text);
  // Syncs the record read at open and its folder, so what was read is known to be on disk.
  void syncLoadedRecord();
  void load();
  // Moves a record that cannot be read aside as the next copy.
  void setAsideRecord(bool tooLarge);
  void removeStaleTemporaries();
  std::filesystem::path copyPath(const std::string& number) const;
  // The kept copies' numbers ("" for the first, unnumbered one), oldest first, whatever their
  // length.
  std::vector<std::string> copyNumbers() const;
  // The number after the newest copy's.
  std::string nextCopyNumber() const;
  void pruneCopies();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::map<std::string, Value> data_;
  std::map<std::string, nlohmann::json> unreadable_;  // as found, written back as found
  std::shared_ptr<FolderLock> lock_;
  bool busy_ = false;
  std::string problem_;
  std::filesystem::path keptAside_;
  bool setAside_ = false;
  std::optional<std::string> loadedText_;  // the record as read at open
  OnDisk loaded_;                          // the record file read at open (a plain file)
  // The text last made durable in the record, and the file it lies in (known: false while
  // nothing is).
  std::string durableText_;
  OnDisk durable_;
  std::thread ahead_;  // flushAhead's work, while it runs
  std::optional<std::filesystem::path> copy_;
};

}  // namespace glintmoss
