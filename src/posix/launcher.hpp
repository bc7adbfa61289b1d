#pragma once
// Opening an address outside the program: the desktop's opener (xdg-open) is started directly
// with the address as its one argument, never through a shell. Ending the application is a
// request the main loop honours at the end of the frame.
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
  explicit DesktopLauncher(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  ~DesktopLauncher() override;
  void openAddress(const std::string& address) override;
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Collects openers that have finished (called once a frame).
  void reap();
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::string opener_;
  bool quitRequested_ = false;
  std::vector<pid_t> children_;
  std::vector<std::string> opened_;
};

}  // namespace glintmoss
