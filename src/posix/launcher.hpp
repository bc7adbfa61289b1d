#pragma once
// Opening an address outside the program: the desktop's opener (xdg-open) is started directly
// with the address as its one argument, never through a shell, and only for the game's own
// addresses (its apps' pages and its social page). Ending the application is a request the
// main loop honours at the end of the frame.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device.hpp"

namespace glintmoss {

// Whether an address is one the opener may be given: a web or store address with a scheme,
// no control characters and nothing an opener could read as an option.
bool openableAddress(const std::string& address);

class DesktopLauncher : public Launcher {
 public:
  // Starts a program from its argument vector (argv[0] is the program, looked up on PATH);
  // the child's id, or -1 when it could not start.
  using Spawn = std::function<pid_t(const std::vector<std::string>& argv)>;
  static pid_t spawnDirect(const std::vector<std::string>& argv);

  // `allowed`: the addresses that may be opened; by default the game's own.
  explicit DesktopLauncher(std::string opener = "xdg-open", std::vector<std::string> allowed = {},
                           Spawn spawn = spawnDirect);
  ~DesktopLauncher() override;
  void openAddress(const std::string& address) override;
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Collects openers that have finished (called once a frame).
  void reap();
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::string opener_;
  std::vector<std::string> allowed_;
  Spawn spawn_;
  bool quitRequested_ = false;
  std::vector<pid_t> children_;
  std::vector<std::string> opened_;
};

}  // namespace glintmoss
