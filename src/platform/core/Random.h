#pragma once
// The seeded random source: a run with the same seed makes the same choices.

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : generator_(seed), seed_(seed) {}
  void Reseed(uint64_t seed) {
    seed_ = seed;
    generator_.seed(seed);
  }
  uint64_t seed() const { return seed_; }

  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  float value() { return Range(0.0f, 1.0f); }

  // A seed from the operating system, for runs that were not given one.
  static uint64_t FreshSeed();

 private:
  std::mt19937_64 generator_;
  uint64_t seed_;
};

}  // namespace engine
