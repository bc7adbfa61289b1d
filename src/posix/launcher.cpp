#include "posix/launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace glintmoss {

bool openableAddress(const std::string& address) {
  if (address.empty() || address.size() > 2048 || address[0] == '-') return false;
  for (unsigned char ch : address)
    if (ch < 0x21 || ch == 0x7F) return false;  // no blanks or control characters
  static const char* const schemes[] = {"https://", "http://", "market://", "mailto:"};
  for (const char* s : schemes)
    if (address.compare(0, std::strlen(s), s) == 0 && address.size() > std::strlen(s)) return true;
  return false;
}

DesktopLauncher::~DesktopLauncher() { reap(); }

void DesktopLauncher::openAddress(const std::string& address) {
  if (!openableAddress(address)) {
    std::fprintf(stderr, "glintmoss: not opening \"%s\": not a web address\n", address.c_str());
    return;
  }
  std::string file = opener_, arg = address;
  char* argv[] = {file.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    std::fprintf(stderr, "glintmoss: could not start %s: %s\n", file.c_str(), std::strerror(rc));
    return;
  }
  opened_.push_back(address);
  children_.push_back(pid);
}

void DesktopLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace glintmoss
