#include "posix/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "posix/json_value.hpp"

namespace glintmoss {

namespace fs = std::filesystem;

// ---- FileStore ----

fs::path FileStore::defaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "glintmoss";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "glintmoss";
  return fs::path(".") / "glintmoss-data";
}

FileStore::FileStore(fs::path dir, fs::path path) : dir_(std::move(dir)), path_(std::move(path)) {}

std::unique_ptr<FileStore> FileStore::open(const fs::path& dir, const std::string& name) {
  std::unique_ptr<FileStore> store(new FileStore(dir, dir / (name + ".json")));
  store->removeStaleTemporaries();
  store->load();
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

fs::path FileStore::copyPath(int number) const {
  fs::path c = path_;
  c += number == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(number);
  return c;
}

std::vector<int> FileStore::copyNumbers() const {
  std::vector<int> out;
  const std::string base = path_.filename().string() + ".corrupt";
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n == base) {
      out.push_back(0);
    } else if (n.size() > base.size() + 1 && n.compare(0, base.size() + 1, base + ".") == 0) {
      const std::string digits = n.substr(base.size() + 1);
      if (digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos &&
          digits[0] != '0')
        out.push_back(std::stoi(digits));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void FileStore::pruneCopies() {
  const std::vector<int> numbers = copyNumbers();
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

void FileStore::load() {
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) return;  // no record yet
  bool tooLarge = false;
  std::optional<std::string> text = readRecord(path_, kMaxRecordBytes, tooLarge);
  nlohmann::json j;
  if (text) j = nlohmann::json::parse(*text, nullptr, false);
  if (text && !j.is_discarded() && j.is_object()) {
    loadedText_ = std::move(text);
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A value of no known kind loads as absent; the rest of the record still loads.
      if (auto v = fromJson(it.value())) data_[it.key()] = std::move(*v);
    }
    return;
  }
  // Set aside under the next free number: link() never replaces a file that is there.
  setAside_ = true;
  const std::vector<int> numbers = copyNumbers();
  int next = numbers.empty() ? 0 : numbers.back() + 1;
  for (int tries = 0; tries < 100; ++tries, ++next) {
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
    int fd = ::open(keptAside_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    }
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
  if (!loadedText_) return std::nullopt;
  // The same record kept at an earlier start (the game did not save since) is not kept twice.
  const std::vector<int> numbers = copyNumbers();
  if (!numbers.empty()) {
    bool tooLarge = false;
    auto newest = readRecord(copyPath(numbers.back()), kMaxRecordBytes, tooLarge);
    if (newest && *newest == *loadedText_) {
      copy_ = copyPath(numbers.back());
      return copy_->string();
    }
  }
  int next = numbers.empty() ? 0 : numbers.back() + 1;
  for (int tries = 0; tries < 100; ++tries, ++next) {
    const fs::path c = copyPath(next);
    int fd = ::open(c.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = writeAll(fd, *loadedText_) && ::fsync(fd) == 0;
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

std::optional<Value> FileStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}
void FileStore::set(const std::string& key, Value value) { data_[key] = std::move(value); }
void FileStore::remove(const std::string& key) { data_.erase(key); }
std::vector<std::string> FileStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : data_) out.push_back(k);
  return out;
}

bool FileStore::flush() {
  // The directory is made private when the store makes it; one that exists is left as it is.
  struct stat ds {};
  if (::stat(dir_.c_str(), &ds) != 0) {
    std::error_code ec;
    if (dir_.has_parent_path()) fs::create_directories(dir_.parent_path(), ec);
    if (::mkdir(dir_.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : data_) j[k] = toJson(v);
  // Text that is not UTF-8 is written with replacement characters rather than not at all.
  const std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::string tmpl = (dir_ / (path_.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());  // created with mode 0600
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  syncDirectory(dir_);
  return true;
}

}  // namespace glintmoss
