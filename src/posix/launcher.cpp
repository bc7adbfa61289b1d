/*
 * Hands one of a fixed list of addresses to an external opener as a child process and later
 * collects the child's exit status. openAddress checks the address against the list and for its
 * form, runs the spawn function it was constructed with, and records the result. The child ids it
 * keeps are polled by reap, which the destructor also runs, so finished openers do not stay behind
 * as zombies.
 */
#include "posix/launcher.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "assets/apps.hpp"

extern char** environ;

namespace glintmoss {

bool openableAddress(const std::string& address) {
  if (address.empty() || address.size() > 2048 || address[0] == '-') return false;
  for (unsigned char ch : address)
    if (ch < 0x21 || ch == 0x7F) return false;  // no blanks or control characters
  static const char* const schemes[] = {"https://", "http://", "market://", "mailto:"};
  // The match is case-sensitive, and a bare scheme fails the length test: "mailto:" is 7
  // characters, so at least 8 are needed.
  for (const char* s : schemes)
    if (address.compare(0, std::strlen(s), s) == 0 && address.size() > std::strlen(s)) return true;
  return false;
}

pid_t DesktopLauncher::spawnDirect(const std::vector<std::string>& args) {
  // posix_spawnp wants writable char pointers, so argv points into these copies, which must not be
  // resized before the call.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The opener gets the standard streams and nothing else of the game's (its fonts, the
  // profile's lock, the sound device), and the signals as a program started afresh has them.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, so these two are reset by name; the set counts only
  // with POSIX_SPAWN_SETSIGDEF.
  sigaddset(&defaults, SIGXFSZ);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &files, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    // posix_spawnp returns its error number, so rc is read here and not errno.
    std::fprintf(stderr, "glintmoss: could not start %s: %s\n", argv[0], std::strerror(rc));
    return -1;
  }
  return pid;
}

DesktopLauncher::DesktopLauncher(std::string opener, std::vector<std::string> allowed, Spawn spawn)
    : opener_(std::move(opener)), allowed_(std::move(allowed)), spawn_(std::move(spawn)) {
  if (allowed_.empty()) {
    allowed_ = appAddresses();
    allowed_.push_back(socialPageAddress());
  }
}

DesktopLauncher::~DesktopLauncher() { reap(); }

void DesktopLauncher::openAddress(const std::string& address) {
  const bool listed = std::find(allowed_.begin(), allowed_.end(), address) != allowed_.end();
  if (!listed || !openableAddress(address)) {
    std::fprintf(stderr, "glintmoss: not opening an address that is not the game's own\n");
    return;
  }
  pid_t pid = spawn_({opener_, address});
  // A failed start is not recorded; an id of 0 counts as opened but leaves no child to wait for.
  if (pid < 0) return;
  opened_.push_back(address);
  if (pid > 0) children_.push_back(pid);
}

void DesktopLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG a running child gives 0 and stays listed; ECHILD means nothing is left to
    // collect, so that id is dropped too.
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace glintmoss
