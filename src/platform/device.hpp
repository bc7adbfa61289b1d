#pragma once
// The narrow interfaces through which the core meets the device. A front end implements them;
// the headless device implements them in memory for tests and tools.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glintmoss {

// One playing instance of a sound.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  virtual double position() const = 0;  // milliseconds into the sound
  virtual void stop() = 0;              // no end event follows a stop
  virtual bool playing() const = 0;
  // Called once, through the scheduler, when the sound plays to its end.
  virtual void onEnd(std::function<void()> fn) = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Starts a built-in sound by asset name from a position; nullptr for an unknown name.
  virtual std::shared_ptr<SoundChannel> play(const std::string& name, double fromMs = 0) = 0;
  virtual double length(const std::string& name) const = 0;  // milliseconds; 0 when unknown
};

// Opening an address outside the program, and ending the application.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual void openAddress(const std::string& address) = 0;
  virtual void quit() = 0;
};

// The advertising service: banners and interstitials, with their events.
enum class BannerKind { Plain, Iab, Smart };  // the plain banner, the IAB size, full width
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Bottom };

class AdService {
 public:
  enum class Event { FailedToReceive, Received, Presented, Dismissed, LeftApplication };
  struct AdEvent {
    Event type;
    bool interstitial;  // whether it concerns the full-screen advert (else the banner)
  };
  virtual ~AdService() = default;
  virtual bool available() const = 0;
  virtual void initialize(const std::string& unitId) = 0;
  virtual void setChildDirected(bool child) = 0;
  // Test adverts for the identifiers the service reports for the device it runs on.
  virtual void enableTestAds() = 0;
  virtual void showBanner(BannerKind kind, HAlign h, VAlign v) = 0;
  virtual void refreshBanner() = 0;
  virtual void setBannerVisible(bool visible) = 0;
  virtual void destroyBanner() = 0;
  virtual void loadInterstitial(const std::string& unitId, bool showWhenLoaded) = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  // The one listener of the service's events; they arrive in turn with taps and timer ticks.
  virtual void onEvent(std::function<void(const AdEvent&)> fn) = 0;
};

// Uniform draws in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
};


}  // namespace glintmoss
