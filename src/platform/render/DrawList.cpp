#include "platform/render/DrawList.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

constexpr uint64_t kSeeThroughBit = uint64_t{1} << 63;
// Solid draws: the state in the top bits, the mesh below, so a state change happens once.
constexpr int kSolidStateShift = 58;
// See-through draws: far to near first, then state and mesh.
constexpr int kDistanceShift = 26;
constexpr int kSeeThroughStateShift = 21;
constexpr uint64_t kSeeThroughMeshMask = (uint64_t{1} << kSeeThroughStateShift) - 1;

// Surface (3 bits), unlit, mirrored winding. The surfaces go in reverse: figures and crates
// stand in front of the walls and the floor, so drawn first they spare those the shading of
// every pixel they hide.
uint64_t StateBits(const Material& material, bool mirrored) {
  const uint64_t order =
      static_cast<uint64_t>(Surface::Character) - static_cast<uint64_t>(material.surface);
  return (order << 2) | (material.unlit ? 2u : 0u) | (mirrored ? 1u : 0u);
}

}  // namespace

void DrawList::Clear() {
  draws_.clear();
  batches_.clear();
  instances_.clear();
  meshNumbers_.clear();
}

uint64_t DrawList::Key(const Mesh* mesh, const Material& material, bool mirrored, float distance) {
  const uint64_t number =
      meshNumbers_.try_emplace(mesh, static_cast<uint32_t>(meshNumbers_.size())).first->second;
  const uint64_t state = StateBits(material, mirrored);
  if (!material.transparent()) return (state << kSolidStateShift) | number;
  // A non-negative float's bits grow with it; inverted, the farthest sorts first.
  const uint32_t nearness = ~std::bit_cast<uint32_t>(std::max(distance, 0.0f));
  return kSeeThroughBit | (static_cast<uint64_t>(nearness) << kDistanceShift) |
         (state << kSeeThroughStateShift) | (number & kSeeThroughMeshMask);
}

void DrawList::Add(std::shared_ptr<const Mesh> mesh, const Material& material,
                   const glm::mat4& model, float distance) {
  const glm::mat3 linear(model);
  const bool mirrored = glm::determinant(linear) < 0.0f;
  Draw draw{
      Key(mesh.get(), material, mirrored, distance),
      std::move(mesh),
      material,
      mirrored,
      distance,
      DrawInstance{model, glm::transpose(glm::inverse(linear)), material.color, material.emissive}};
  draws_.push_back(std::move(draw));
}

void DrawList::Build() {
  // Stable: draws of equal keys and distances keep the scene's order, so every run draws alike.
  std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  batches_.clear();
  instances_.clear();
  instances_.reserve(draws_.size());
  for (const Draw& draw : draws_) {
    const bool merges =
        !batches_.empty() && batches_.back().key == draw.key && batches_.back().mesh == draw.mesh;
    if (!merges)
      batches_.push_back({draw.mesh, draw.material, draw.mirrored, draw.key, instances_.size(), 0});
    ++batches_.back().count;
    instances_.push_back(draw.instance);
  }
}

}  // namespace engine
