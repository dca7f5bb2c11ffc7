#pragma once
// The ten monster kinds that the skin bodies, the ragdoll bodies, the kill counts and the
// monster book share, in MonsterID order: what each is called and how it looks.

#include <array>

#include "content/characters/CharacterShape.h"

namespace content {

struct MonsterKind {
  const char* name;
  CharacterShape shape;
  float gait;  // stride size: heavy kinds take shorter steps
};

// Ten kinds: looks repeat every ten waves.
inline constexpr int kMonsterKindCount = 10;

const std::array<MonsterKind, kMonsterKindCount>& MonsterKinds();

}  // namespace content
