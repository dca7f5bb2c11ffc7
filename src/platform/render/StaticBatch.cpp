/*
 * Collects static pieces between Begin and End and merges them by shading state, redoing the work
 * only when the list differs from the last merged one. Pieces are compared in the order they were
 * added, so the same scenery added in another order counts as a change.
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>

namespace engine {

bool StaticBatch::SameState(const Piece& a, const Piece& b) {
  return a.material.surface == b.material.surface && a.material.unlit == b.material.unlit &&
         a.material.emissive == b.material.emissive && a.castShadows == b.castShadows;
}

// Meshes are compared by pointer, not content; pieces_ shares ownership of them, so a new mesh
// cannot turn up at an old one's address.
bool StaticBatch::SamePiece(const Piece& a, const Piece& b) {
  return a.mesh == b.mesh && a.model == b.model && a.material.color == b.material.color &&
         SameState(a, b);
}

void StaticBatch::Add(const std::shared_ptr<const Mesh>& mesh, const Material& material,
                      const glm::mat4& model, bool castShadows) {
  next_.push_back({mesh, material, model, castShadows});
}

void StaticBatch::End() {
  const bool same = std::equal(pieces_.begin(), pieces_.end(), next_.begin(), next_.end(),
                               [](const Piece& a, const Piece& b) { return SamePiece(a, b); });
  if (same) return;
  // The new list becomes the reference for the next comparison; the old one waits in next_ until
  // Begin clears it.
  std::swap(pieces_, next_);
  Merge();
}

void StaticBatch::Merge() {
  ++rebuilds_;
  merged_.clear();
  std::vector<bool> taken(pieces_.size(), false);
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (taken[i]) continue;
    std::vector<Mesh::Part> parts;
    // Pieces with states A, B, A give two meshes: the first pass takes 0 and 2, the second takes
    // 1.
    for (size_t j = i; j < pieces_.size(); ++j) {
      if (taken[j] || !SameState(pieces_[i], pieces_[j])) continue;
      taken[j] = true;
      parts.push_back({pieces_[j].mesh, pieces_[j].model, pieces_[j].material.color});
    }
    Material state = pieces_[i].material;
    state.color = glm::vec4(1.0f);
    merged_.push_back({Mesh::Combine(parts), state, pieces_[i].castShadows});
  }
}

}  // namespace engine
