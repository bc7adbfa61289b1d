#pragma once
// The default random source: a seeded Mersenne Twister, 53 bits a draw.
#include <random>

#include "platform/device.hpp"

namespace glintmoss {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
  double next() override {
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace glintmoss
