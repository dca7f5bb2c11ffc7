#pragma once
// The monster book's pictures: each kind's face in its own colours (skin, eyes, horns, the
// collar of its torso), drawn once in code. The book tints the icons of undefeated kinds.

namespace engine {
class Sprite;
}

namespace content {

inline constexpr int kMonsterIconPixels = 96;  // the book shows them at about 110 canvas units

// By kind index, in MonsterID order; kind must be below kMonsterKindCount.
const engine::Sprite& MonsterIcon(int kind);

}  // namespace content
