#pragma once
// The AI teammates' looks: per look one head mesh (face, hair or headgear) and one body mesh
// (jacket, vest, belt), each in its own colours. A head mesh fills the unit sphere of a
// character's "Skull", a body mesh the unit box of its "Chest"; the look swaps both.

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace content {

// Enough that a squad of three rarely shows two alike.
inline constexpr int kAIFighterLookCount = 8;

// By look index, kAIFighterLookCount of each; made once and shared.
const std::vector<std::shared_ptr<const engine::Mesh>>& AIFighterHeadMeshes();
const std::vector<std::shared_ptr<const engine::Mesh>>& AIFighterBodyMeshes();

}  // namespace content
