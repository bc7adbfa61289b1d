#include "desktop/speech.hpp"

#include <cstdlib>

#if defined(GLINTMOSS_HAVE_SPEECHD)
#include <dlfcn.h>
#include <libspeechd.h>
#endif

namespace glintmoss {

std::string speechUnavailableText(const std::string& why) {
  return "Speech is not available: " + why + "; the game plays on without it.";
}

#if defined(GLINTMOSS_HAVE_SPEECHD)

// The few calls of the client library the game makes, found in it once it is loaded.
struct Speech::Library {
  void* handle = nullptr;
  decltype(&spd_open2) open2 = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_close) close = nullptr;
  SPDConnection* connection = nullptr;
  ~Library() {
    if (connection) close(connection);
    if (handle) dlclose(handle);
  }
};

namespace {

template <typename F>
bool find(void* handle, const char* name, F& fn) {
  fn = reinterpret_cast<F>(dlsym(handle, name));
  return fn != nullptr;
}

}  // namespace

std::unique_ptr<Speech> Speech::open(std::string& why) {
  auto lib = std::make_unique<Library>();
  lib->handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib->handle) {
    why = "the speech-dispatcher library (libspeechd2) is not installed";
    return nullptr;
  }
  if (!find(lib->handle, "spd_open2", lib->open2) || !find(lib->handle, "spd_say", lib->say) ||
      !find(lib->handle, "spd_close", lib->close)) {
    why = "the speech-dispatcher library lacks the calls the game uses";
    return nullptr;
  }
  char* error = nullptr;
  // Autospawn: the library starts the service where it is installed and not yet running.
  SPDConnection* c =
      lib->open2("glintmoss", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (!c) {
    why = "the speech-dispatcher service cannot be reached";
    if (error) {
      why += std::string(" (") + error + ")";
      std::free(error);
    }
    return nullptr;
  }
  if (error) std::free(error);
  lib->connection = c;
  std::unique_ptr<Speech> s(new Speech());
  s->lib_ = std::move(lib);
  return s;
}

Speech::~Speech() = default;

// The service's own priorities keep speech from piling up: a polite announcement goes as text,
// which the next text replaces whether it is being spoken or still waiting (the newest wins);
// an assertive one goes as important, which cuts in at once and is never cut short itself.
void Speech::say(const Announcement& a) {
  lib_->say(lib_->connection, a.assertive ? SPD_IMPORTANT : SPD_TEXT, a.text.c_str());
}

#else

struct Speech::Library {};

std::unique_ptr<Speech> Speech::open(std::string& why) {
  why = "this build of the game has no speech-dispatcher support";
  return nullptr;
}

Speech::~Speech() = default;

void Speech::say(const Announcement&) {}

#endif

}  // namespace glintmoss
