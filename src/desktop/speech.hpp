#pragma once
// Speaking the game's announcements through speech-dispatcher (--speak). The client library is
// loaded when speech is asked for, so the game needs neither the library nor the service to
// run: without them it says why, once, and plays on silently.
#include <memory>
#include <string>

#include "access/announcer.hpp"

namespace glintmoss {

class Speech {
 public:
  // A connection to the speech service, or nullptr with the reason in `why` (no library, no
  // service, a build without speech).
  static std::unique_ptr<Speech> open(std::string& why);
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // A polite announcement replaces one still being spoken or waiting (the newest wins); an
  // assertive one cuts in at once.
  void say(const Announcement& a);

  struct Library;

 private:
  Speech() = default;
  std::unique_ptr<Library> lib_;  // the loaded library and the connection
};

// The line --speak prints on stderr when speech cannot start: "Speech is not available: WHY".
std::string speechUnavailableText(const std::string& why);

}  // namespace glintmoss
