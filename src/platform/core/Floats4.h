#pragma once
// Four floats worked on together: each operation on them is one vector instruction where the
// machine has one. Loaded and stored through memcpy, so neither side needs to be aligned.

#include <cstdint>
#include <cstring>

namespace engine {

using Floats4 = float __attribute__((vector_size(16)));
// Four whole numbers the same way; also what comparing two Floats4 gives, a lane all ones where
// it holds.
using Ints4 = int32_t __attribute__((vector_size(16)));

inline Floats4 LoadFloats4(const float* from) {
  Floats4 lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

inline void StoreFloats4(float* to, Floats4 lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

}  // namespace engine
