#include "platform/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(generator_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // The closed interval: uniform_real_distribution is half-open, so widen by one ulp.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(generator_);
  return v > max ? max : v;
}

uint64_t Random::FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace engine
