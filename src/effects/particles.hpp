#pragma once
// Bursts of particles over the stage: the flurries of a solved round and of the bonus reveal.
// A burst is a clip of three particles and a ring; it sits in the overlay's "particles" layer,
// above every screen and the pause window, takes no taps, goes off once after its start delay
// and removes itself when its third particle has flown. The spawner keeps no list of them: the
// display tree owns each burst, and a removed burst takes its timer and its motions with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/context.hpp"

namespace glintmoss {

class Animator;

// The colour of a name the spawner knows, or none.
std::optional<std::uint32_t> particleColour(const std::string& name);

// The start delays of count bursts: the first 200, 400 or 600 ms away, each next one a short
// (200-500 ms) or long (400-1000 ms) gap later, with at most count / 2 + 1 long gaps. `longGaps`,
// when given, receives the number of long gaps drawn.
std::vector<std::int64_t> flurryDelays(Random& random, int count, int* longGaps = nullptr);

// A burst clip: p01, p02, p03 and the ring exp01 with its inner shape "explosion".
class FlurryParticles : public Control {
 public:
  FlurryParticles(std::string name, Scheduler& scheduler, Animator& animator, Random& random);
  ~FlurryParticles() override;

  void tintWith(std::uint32_t colour);
  void startParticles(std::int64_t delayMs);
  // Shows and launches the burst (the first tick of its start timer).
  virtual void addParticles();
  // Takes the clip off the stage; it is destroyed here, with its timer and its motions.
  void removeThis();

  std::vector<Control*> particles;
  std::vector<Control*> explosions;
  std::unique_ptr<Timer> particlesDelay;
  double i = 0, ii = 0, iii = 0, iv = 0;

 protected:
  // Shows the burst's pieces and ends its start timer.
  void goOff();
  void launchRing();
  void flyParticle(Control& p, double tx, double ty, double duration, bool last);
  Scheduler& scheduler_;
  Animator& animator_;
  Random& random_;
};

// The single burst of addExplosion: its particles and ring scatter differently.
class Explosion : public FlurryParticles {
 public:
  using FlurryParticles::FlurryParticles;
  void addParticles() override;
};

class GlobalFunctions_Particles {
 public:
  explicit GlobalFunctions_Particles(Context& ctx) : c_(ctx) {}
  // Bursts still in flight go with the game, before the clock their timers run on.
  ~GlobalFunctions_Particles();
  GlobalFunctions_Particles(const GlobalFunctions_Particles&) = delete;
  GlobalFunctions_Particles& operator=(const GlobalFunctions_Particles&) = delete;

  // count bursts in one of the colours, at whole points from (50, 50) to (width, height).
  void addFlurryParticles(const std::vector<std::string>& colours, int bursts, double width,
                          double height);
  // One burst at the centre of the target (or at the given point), scaled from smallest to
  // largest.
  void addExplosion(const std::vector<std::string>& colours, const Control& target,
                    int smallestScale, int largestScale,
                    std::optional<std::pair<double, double>> position = std::nullopt);

  // The bursts on the stage now.
  std::size_t liveBursts() const;

  // The burst created last (nothing in the game reads them; it may have removed itself since).
  FlurryParticles* flurryParticles = nullptr;
  Explosion* explosion = nullptr;

 private:
  Control& layer();
  std::uint32_t pickColour(const std::vector<std::uint32_t>& values);
  std::vector<std::uint32_t> colourValues(const std::vector<std::string>& names) const;
  Context& c_;
  std::uint64_t made_ = 0;
};

}  // namespace glintmoss
