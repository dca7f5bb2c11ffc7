#pragma once
// Scenery that never moves (floor, walls, obstacles) merged into one mesh per shading state and
// shadow casting, colours baked into the vertices, so the whole arena is a handful of draws.
// Rebuilt only when the set of static meshes, their placements or their looks change.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class StaticBatch {
 public:
  struct Piece {
    std::shared_ptr<const Mesh> mesh;
    Material material;
    glm::mat4 model{1.0f};
    bool castShadows = true;
  };
  // One merged mesh in world space; its material's colour is white (the pieces' are baked).
  struct Merged {
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool castShadows = true;
  };

  void Begin() { next_.clear(); }
  // Solid pieces only: see-through ones stay with the draws sorted by distance.
  void Add(const std::shared_ptr<const Mesh>& mesh, const Material& material,
           const glm::mat4& model, bool castShadows = true);
  // Merges the pieces added since Begin, unless they are what was merged last time.
  void End();

  const std::vector<Merged>& merged() const { return merged_; }
  int rebuilds() const { return rebuilds_; }

 private:
  static bool SameState(const Piece& a, const Piece& b);
  static bool SamePiece(const Piece& a, const Piece& b);
  void Merge();

  std::vector<Piece> pieces_, next_;
  std::vector<Merged> merged_;
  int rebuilds_ = 0;
};

}  // namespace engine
