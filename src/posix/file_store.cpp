#include "posix/file_store.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "posix/json_value.hpp"

namespace glintmoss {

namespace fs = std::filesystem;

// ---- FolderLock, and the other careful file operations ----

namespace {

// The locks this process holds, by the lock file's device and inode.
// (A child forked from this process is another process: it takes a lock of its own.)
struct Held {
  pid_t pid;
  dev_t dev;
  ino_t ino;
  std::weak_ptr<FolderLock> lock;
};
std::mutex heldMutex;
std::vector<Held>& held() {
  static std::vector<Held> h;
  return h;
}

}  // namespace

bool makePrivateDirectories(const fs::path& dir) {
  struct stat st {};
  if (dir.empty() || ::stat(dir.c_str(), &st) == 0) return !dir.empty() && S_ISDIR(st.st_mode);
  // Parents first, each made 0700 only where it is missing.
  const fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir && !makePrivateDirectories(parent)) return false;
  if (::mkdir(dir.c_str(), 0700) == 0) return true;
  return errno == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string alreadyRunningMessage(const fs::path& dir) {
  return "the game is already running with the profile in " + dir.string() +
         "; only one can play it at a time";
}

std::shared_ptr<FolderLock> FolderLock::take(const fs::path& dir, Outcome& outcome,
                                             std::string& why) {
  outcome = Outcome::Unavailable;
  why.clear();
  if (!makePrivateDirectories(dir)) {
    why = "the folder " + dir.string() + " could not be made";
    return nullptr;
  }
  const fs::path file = dir / kFileName;
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = file.string() + " is not a plain file";
    ::close(fd);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(heldMutex);
  auto& locks = held();
  const pid_t self = ::getpid();
  std::erase_if(locks, [self](const Held& h) { return h.pid != self || h.lock.expired(); });
  for (const Held& h : locks)
    if (h.dev == st.st_dev && h.ino == st.st_ino) {
      if (auto shared = h.lock.lock()) {
        ::close(fd);
        outcome = Outcome::Held;
        return shared;
      }
    }
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      outcome = Outcome::Busy;
      why = alreadyRunningMessage(dir);
    } else {
      why = file.string() + ": " + std::strerror(err);
    }
    return nullptr;
  }
  std::shared_ptr<FolderLock> lock(new FolderLock(fd));
  locks.push_back(Held{self, st.st_dev, st.st_ino, lock});
  outcome = Outcome::Held;
  return lock;
}

FolderLock::~FolderLock() {
  // Closing the one descriptor releases the lock (the file itself stays: removing it would let
  // two processes hold locks on two different files of the same name).
  ::close(fd_);
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// Whether a file written by another hand is on disk whole: it ends as `tail` ends (when given)
// and syncs.
bool writtenWhole(const std::string& path, const std::string& tail) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::size_t>(st.st_size) >= tail.size();
  if (ok && !tail.empty()) {
    std::string got(tail.size(), '\0');
    ok = ::pread(fd, got.data(), got.size(), st.st_size - static_cast<off_t>(tail.size())) ==
             static_cast<ssize_t>(got.size()) &&
         got == tail;
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

std::string replaceRegularFile(const std::string& target,
                               const std::function<std::string(const std::string&)>& write,
                               const std::string& mustEndWith) {
  if (target.empty()) return "no file named";
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return target + " is a symbolic link; not writing through it";
    if (!S_ISREG(st.st_mode)) return target + " is not a plain file";
    if (::access(target.c_str(), W_OK) != 0)
      return target + ": " + std::strerror(errno);
  } else if (errno != ENOENT) {
    return target + ": " + std::strerror(errno);
  }
  // Written beside the target under a name of its own, then renamed over it: a rename
  // replaces a symlink that appears meanwhile rather than following it.
  const fs::path t(target);
  const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
  std::string tmpl = (folder / ("." + t.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return target + ": " + std::strerror(errno);
  ::close(fd);
  const std::string tmp(name.data());
  std::string err = write(tmp);
  if (err.empty() && !writtenWhole(tmp, mustEndWith)) err = "could not write " + target;
  if (err.empty()) {
    // The new file takes the mode a file made here would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tmp.c_str(), 0666 & ~mask);
    if (::rename(tmp.c_str(), target.c_str()) != 0) err = target + ": " + std::strerror(errno);
  }
  if (!err.empty()) ::unlink(tmp.c_str());
  return err;
}


// ---- FileStore ----

fs::path FileStore::defaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "glintmoss";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "glintmoss";
  // No HOME (a service, a cron job, env -i): the account's home from the password database.
  std::vector<char> buf(16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return fs::path(found->pw_dir) / ".local" / "share" / "glintmoss";
  return fs::path(".") / "glintmoss-data";
}

FileStore::FileStore(fs::path dir, fs::path path) : dir_(std::move(dir)), path_(std::move(path)) {}

FileStore::~FileStore() { settle(); }

bool FileStore::OnDisk::same(const OnDisk& o) const {
  return known && o.known && dev == o.dev && ino == o.ino && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
}

FileStore::OnDisk FileStore::onDisk(const struct stat& st) {
  OnDisk d;
  d.known = true;
  d.dev = st.st_dev;
  d.ino = st.st_ino;
  d.size = st.st_size;
  d.modified = st.st_mtim;
  return d;
}

std::unique_ptr<FileStore> FileStore::open(const fs::path& dir, const std::string& name) {
  std::unique_ptr<FileStore> store(new FileStore(dir, dir / (name + ".json")));
  FolderLock::Outcome outcome = FolderLock::Outcome::Unavailable;
  std::string why;
  store->lock_ = FolderLock::take(dir, outcome, why);
  store->busy_ = outcome == FolderLock::Outcome::Busy;
  // What a cut-short save left is removed only by the one process that may save here: another
  // one's temporary file may be a save in flight.
  if (store->lock_) store->removeStaleTemporaries();
  store->load();
  if (store->busy_) store->problem_ = why;
  return store;
}

namespace {

// Reads an open file to its end; false on a read error or when it grows past `limit` (then
// `tooLarge` is set).
bool readAll(int fd, std::uintmax_t limit, std::string& text, bool& tooLarge) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > limit) {  // it grew while being read
      tooLarge = true;
      return false;
    }
  }
}

// Reads a whole regular file (a symlink's target too) of at most `limit` bytes; nullopt when it
// cannot be read, is no regular file, or is larger (then `tooLarge` is set).
std::optional<std::string> readRecord(const fs::path& p, std::uintmax_t limit, bool& tooLarge) {
  tooLarge = false;
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
      tooLarge = true;
    } else {
      std::string text;
      if (readAll(fd, limit, text, tooLarge)) out = std::move(text);
    }
  }
  ::close(fd);
  return out;
}

// write may take only part of the text: if 4 of 10 bytes go, the loop carries on with the other 6.
// A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::string& s) {
  const char* p = s.data();
  size_t left = s.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void syncDirectory(const fs::path& dir) {
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

fs::path FileStore::copyPath(const std::string& number) const {
  fs::path c = path_;
  c += number.empty() ? std::string(".corrupt") : ".corrupt." + number;
  return c;
}

namespace {

// Copy numbers are decimal, of any length: the longer is the larger.
bool olderCopy(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string plusOne(std::string n) {
  if (n.empty()) return "1";
  for (std::size_t i = n.size(); i-- > 0;) {
    if (n[i] != '9') {
      ++n[i];
      return n;
    }
    n[i] = '0';
  }
  return "1" + n;
}

}  // namespace

std::vector<std::string> FileStore::copyNumbers() const {
  std::vector<std::string> out;
  const std::string base = path_.filename().string() + ".corrupt";
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n == base) {
      out.emplace_back();
    } else if (n.size() > base.size() + 1 && n.compare(0, base.size() + 1, base + ".") == 0) {
      std::string digits = n.substr(base.size() + 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0')
        out.push_back(std::move(digits));
    }
  }
  std::sort(out.begin(), out.end(), olderCopy);
  return out;
}

std::string FileStore::nextCopyNumber() const {
  const std::vector<std::string> numbers = copyNumbers();
  return numbers.empty() ? std::string() : plusOne(numbers.back());
}

void FileStore::pruneCopies() {
  const std::vector<std::string> numbers = copyNumbers();
  for (std::size_t i = 0; i + kMaxCopies < numbers.size(); ++i)
    ::unlink(copyPath(numbers[i]).c_str());
}

void FileStore::removeStaleTemporaries() {
  // Ours are NAME.json.tmp-XXXXXX, as mkstemp names them; a save that was cut short leaves one.
  const std::string prefix = path_.filename().string() + ".tmp-";
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::error_code ec2;
    if (n.size() == prefix.size() + 6 && n.compare(0, prefix.size(), prefix) == 0 &&
        it->is_regular_file(ec2) && !it->is_symlink(ec2))
      stale.push_back(it->path());
  }
  for (const fs::path& p : stale) ::unlink(p.c_str());
}

namespace {

// Whether a value is nested at most `limit` lists or objects deep: one deeper is not kept to be
// written back (writing it would recurse as deep), though its key is still told.
bool shallow(const nlohmann::json& j, int limit) {
  if (!j.is_structured()) return true;
  if (limit <= 0) return false;
  for (const auto& e : j)
    if (!shallow(e, limit - 1)) return false;
  return true;
}

constexpr int kDeepestKept = 1000;

// Gives a kept copy mode 0600 whatever the record's mode was (one that could not even be
// opened included), without following a symlink.
void makePrivate(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(p.c_str(), 0600);
}

}  // namespace

void FileStore::load() {
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) return;  // no record yet
  bool tooLarge = false;
  std::optional<std::string> text = readRecord(path_, kMaxRecordBytes, tooLarge);
  nlohmann::json j;
  if (text) j = nlohmann::json::parse(*text, nullptr, false);
  if (text && !j.is_discarded() && j.is_object()) {
    loadedText_ = std::move(text);
    if (S_ISREG(st.st_mode)) loaded_ = onDisk(st);
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A value of no kind a Value holds is found all the same: its key is told, and its JSON
      // kept to be written back as it was.
      if (auto v = fromJson(it.value()))
        data_[it.key()] = std::move(*v);
      else
        unreadable_[it.key()] = shallow(it.value(), kDeepestKept) ? it.value() : nlohmann::json();
    }
    return;
  }
  setAside_ = true;
  // Under another process's lock the record is that process's to move: it is read, not moved.
  if (!busy_) setAsideRecord(tooLarge);
}

void FileStore::setAsideRecord(bool tooLarge) {
  // Set aside under the next free number: link() never replaces a file that is there.
  std::string next = nextCopyNumber();
  for (int tries = 0; tries < 100; ++tries, next = plusOne(next)) {
    const fs::path c = copyPath(next);
    if (::link(path_.c_str(), c.c_str()) == 0) {
      ::unlink(path_.c_str());
      keptAside_ = c;
      break;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: a rename onto a name that is still free.
    struct stat cs {};
    if (::lstat(c.c_str(), &cs) != 0 && ::rename(path_.c_str(), c.c_str()) == 0) keptAside_ = c;
    break;
  }
  if (!keptAside_.empty()) {
    makePrivate(keptAside_);
    syncDirectory(dir_);
    pruneCopies();
  }
  problem_ = std::string(tooLarge ? "the saved record was too large to be one of ours"
                                  : "the saved record could not be read") +
             (keptAside_.empty() ? std::string(" and could not be kept aside")
                                 : " and was kept aside as " + keptAside_.string());
}

std::optional<std::string> FileStore::setAside() const {
  if (!setAside_) return std::nullopt;
  return keptAside_.string();
}

std::optional<std::string> FileStore::keepCopy() {
  if (copy_) return copy_->string();
  if (!loadedText_ || busy_) return std::nullopt;
  // The same record kept at an earlier start (the game did not save since) is not kept twice.
  const std::vector<std::string> numbers = copyNumbers();
  if (!numbers.empty()) {
    bool tooLarge = false;
    auto newest = readRecord(copyPath(numbers.back()), kMaxRecordBytes, tooLarge);
    if (newest && *newest == *loadedText_) {
      copy_ = copyPath(numbers.back());
      return copy_->string();
    }
  }
  std::string next = numbers.empty() ? std::string() : plusOne(numbers.back());
  for (int tries = 0; tries < 100; ++tries, next = plusOne(next)) {
    const fs::path c = copyPath(next);
    int fd = ::open(c.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, *loadedText_) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      ::unlink(c.c_str());
      return std::nullopt;
    }
    syncDirectory(dir_);
    copy_ = c;
    pruneCopies();
    return copy_->string();
  }
  return std::nullopt;
}

std::vector<std::string> FileStore::unreadable() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : unreadable_) out.push_back(k);
  return out;
}

std::optional<Value> FileStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}
void FileStore::set(const std::string& key, Value value) {
  unreadable_.erase(key);
  data_[key] = std::move(value);
}
void FileStore::remove(const std::string& key) {
  unreadable_.erase(key);
  data_.erase(key);
}
std::vector<std::string> FileStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : data_) out.push_back(k);
  return out;
}

std::string FileStore::recordText() const {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : data_) j[k] = toJson(v);
  for (const auto& [k, v] : unreadable_)
    if (!v.is_null()) j[k] = v;
  // Text that is not UTF-8 is written with replacement characters rather than not at all.
  return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool FileStore::alreadyOnDisk(const std::string& text) const {
  if (!durable_.known || text != durableText_) return false;
  // Removed, replaced or written over by another hand since: written again.
  struct stat st {};
  return ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && onDisk(st).same(durable_);
}

bool FileStore::writeRecord(const std::string& text) {
  // The directory is made private when the store makes it; one that exists is left as it is.
  if (!makePrivateDirectories(dir_)) return false;
  std::string tmpl = (dir_ / (path_.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());  // created with mode 0600
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0 &&
            ::fstat(fd, &st) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  syncDirectory(dir_);
  durableText_ = text;
  durable_ = onDisk(st);
  return true;
}

void FileStore::syncLoadedRecord() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && onDisk(st).same(loaded_) &&
            static_cast<std::size_t>(st.st_size) == loadedText_->size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) return;
  syncDirectory(dir_);
  durableText_ = *loadedText_;
  durable_ = loaded_;
}

bool FileStore::flush() {
  settle();
  // Another game holds the folder: its record is not ours to replace.
  if (busy_) return false;
  const std::string text = recordText();
  return alreadyOnDisk(text) || writeRecord(text);
}

bool FileStore::flushAhead() {
  settle();
  if (busy_) return false;
  std::string text = recordText();
  if (alreadyOnDisk(text)) return true;
  // The record read at open, unchanged: only known to be on disk once synced.
  const bool asRead = loadedText_ && loaded_.known && text == *loadedText_;
  // The signals that end the program are left to the thread that runs the game (a wait there
  // is what they interrupt); the new thread inherits the mask it is started with.
  sigset_t ending, before;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  struct Restore {
    const sigset_t& mask;
    ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{before};
  try {
    ahead_ = std::thread([this, asRead, text = std::move(text)] {
      try {
        if (asRead)
          syncLoadedRecord();
        else
          writeRecord(text);
      } catch (...) {
        // Out of memory: nothing is known to be on disk, so the next flush writes it all.
      }
    });
  } catch (const std::system_error&) {
    return flush();  // no thread to be had: written here and now
  }
  return true;
}

void FileStore::settle() {
  if (ahead_.joinable()) ahead_.join();
}

}  // namespace glintmoss
