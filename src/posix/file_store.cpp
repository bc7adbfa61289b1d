/*
 * Keeps a record of named values in memory and saves it as one JSON object in one file. Opening
 * reads the whole file into a map; reads and changes then touch only that map until flush. A flush
 * writes the full record to a temporary file, syncs it and renames it over the old one, so a save
 * that fails before the rename leaves the previous record as it was.
 */
#include "posix/file_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/json_value.hpp"

namespace glintmoss {

namespace fs = std::filesystem;

// ---- FileStore ----

fs::path FileStore::defaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask.
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "glintmoss";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "glintmoss";
  return fs::path(".") / "glintmoss-data";
}

FileStore::FileStore(fs::path dir, fs::path path) : dir_(std::move(dir)), path_(std::move(path)) {}

std::unique_ptr<FileStore> FileStore::open(const fs::path& dir, const std::string& name) {
  std::unique_ptr<FileStore> store(new FileStore(dir, dir / (name + ".json")));
  store->load();
  return store;
}

namespace {

// The first free name among PATH.corrupt, PATH.corrupt.1, ... so no earlier damaged copy is lost.
fs::path asideName(const fs::path& p) {
  fs::path c = p;
  c += ".corrupt";
  std::error_code ec;
  for (int i = 1; fs::exists(c, ec) && i < 1000; ++i) {
    c = p;
    c += ".corrupt." + std::to_string(i);
  }
  return c;
}

constexpr std::uintmax_t kMaxRecordBytes = 64u << 20;

}  // namespace

void FileStore::load() {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string text;
  bool readable = false;
  // On an error file_size returns the largest uintmax_t, so the comparison fails and the record
  // counts as unreadable, as does one over 64 MiB.
  if (fs::file_size(path_, ec) <= kMaxRecordBytes && !ec) {
    std::ifstream in(path_, std::ios::binary);
    if (in) {
      std::ostringstream buf;
      buf << in.rdbuf();
      text = buf.str();
      readable = !in.bad();
    }
  }
  nlohmann::json j;
  if (readable) j = nlohmann::json::parse(text, nullptr, false);
  // Valid JSON that is not an object, such as a list, is set aside too. The store then opens
  // empty, and moving the file keeps the next flush from replacing it.
  if (!readable || j.is_discarded() || !j.is_object()) {
    keptAside_ = asideName(path_);
    fs::rename(path_, keptAside_, ec);
    if (ec) keptAside_.clear();
    problem_ = "the saved record could not be read and was kept aside" +
               (keptAside_.empty() ? std::string() : " as " + keptAside_.string());
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // A value of no known kind loads as absent; the rest of the record still loads.
    if (auto v = fromJson(it.value())) data_[it.key()] = std::move(*v);
  }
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

namespace {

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

}  // namespace

void FileStore::makeDirectory() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  ::chmod(dir_.c_str(), 0700);
  dirReady_ = true;
}

bool FileStore::flush() {
  // The directory is made (and its mode set) by the first save; later saves only replace the
  // record in it.
  if (!dirReady_) makeDirectory();
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : data_) j[k] = toJson(v);
  const std::string text = j.dump(1) + "\n";

  // The temporary file shares the record's directory because rename cannot cross file systems.
  const std::string tmpl = (dir_ / (path_.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());  // created with mode 0600
  if (fd < 0 && (errno == ENOENT || errno == EACCES)) {
    // The directory went away, or was shut to its owner, since the first save: it is made
    // (and opened to its owner) again.
    makeDirectory();
    // The failed call may have changed the name, and mkstemp needs the six X's at its end.
    std::copy(tmpl.begin(), tmpl.end(), name.begin());
    fd = ::mkstemp(name.data());
  }
  if (fd < 0) return false;
  // Synced before the rename, so that the record's name does not come to point at contents not yet
  // on disk.
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  // Syncing the directory makes the rename itself last through a power loss.
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace glintmoss
