// The opener the game starts for an outside address gets nothing of the game's but the
// standard streams (no font file, no sound device), and starts with the signals as a program
// started afresh has them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "posix/folder_lock.hpp"
#include "posix/launcher.hpp"
#include "temp_dir.hpp"

using namespace glintmoss;
using glintmoss::testing::TempDir;

TEST(Launcher, AnOpenerInheritsNoDescriptorAndNoIgnoredSignalOfTheGame) {
  TempDir dir;
  // A file open as SDL_ttf leaves its fonts open (no close-on-exec), at a number of its own;
  // and the game's writes past the file-size limit fail rather than end it.
  const int leaked = ::open(dir.path.c_str(), O_RDONLY);
  ASSERT_GE(leaked, 0);
  ASSERT_EQ(::dup2(leaked, 57), 57);
  ignoreFileSizeSignal();
  const std::string log = (dir.path / "log").string();
  const pid_t pid = DesktopLauncher::spawnDirect(
      {"/bin/sh", "-c",
       "if [ -e /proc/self/fd/57 ]; then echo leaked; else echo clean; fi > '" + log +
           "'; grep -q '^SigIgn:.*' /proc/self/status && grep '^SigIgn:' /proc/self/status >> '" +
           log + "'"});
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  std::ifstream in(log);
  std::string first, sigIgn, mask;
  std::getline(in, first);
  in >> sigIgn >> mask;
  EXPECT_EQ(first, "clean");
  // SIGXFSZ (25) is not among the signals the opener starts out ignoring.
  const unsigned long long ignored = std::stoull(mask, nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << mask;
  ::close(57);
  ::close(leaked);
  ::signal(SIGXFSZ, SIG_DFL);
}
