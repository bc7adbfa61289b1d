#pragma once
// One game a profile: an exclusive lock on the data folder, held for the life of the process;
// and the other careful file operations of the front ends. (Built with the file store.)
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace glintmoss {

// The lock is an flock on the file glintmoss.lock beside the record, open close-on-exec, so an
// opener the game starts never holds it. Every taker in this process on the same folder shares
// the one lock: the store, the driver's restarts and the front end that took it first.
class FolderLock {
 public:
  enum class Outcome {
    Held,         // this process holds the lock
    Busy,         // another process holds it: another game is running on this folder
    Unavailable,  // no lock can be taken here (a folder that cannot be made or written)
  };
  static constexpr const char* kFileName = "glintmoss.lock";

  // Makes the folder when it is missing (mode 0700, its missing parents too) and takes its
  // lock without waiting. Returns the lock when Held, else null with `why` telling why.
  static std::shared_ptr<FolderLock> take(const std::filesystem::path& dir, Outcome& outcome,
                                          std::string& why);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

// Makes a folder and every missing parent with mode 0700 (private, as the data folder must be;
// the umask can only narrow it). Folders that exist keep their modes. False when one could not
// be made.
bool makePrivateDirectories(const std::filesystem::path& dir);

// The message a second instance gives for a folder another game holds.
std::string alreadyRunningMessage(const std::filesystem::path& dir);

// A write past the file-size limit fails as a write (EFBIG) instead of ending the process.
void ignoreFileSizeSignal();

// Writes a file through `write` (given a temporary name beside `target`), then puts it in
// place: only a new file or a regular file that may be replaced, never through a symlink. The
// written file must end as `mustEndWith` ends (the close of a whole file format, when not
// empty). "" on success, else what went wrong; nothing is left behind on a failure.
std::string replaceRegularFile(const std::string& target,
                               const std::function<std::string(const std::string&)>& write,
                               const std::string& mustEndWith = "");

}  // namespace glintmoss
