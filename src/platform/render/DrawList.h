#pragma once
// One frame's meshes as a list of draws: each carries a sort key packing the state it needs
// (solid or see-through, shading, winding, mesh), the list is sorted by it, and neighbours that
// share mesh and state merge into one instanced draw. Colour and glow travel with each
// instance, so a crowd of differently painted limbs of one mesh is still one draw.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// What one instance hands the shaders; tightly packed floats, uploaded as they stand.
struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3 x 3
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};
};

class DrawList {
 public:
  // Instances [first, first + count) of instances(), all of one mesh drawn in one state.
  struct Batch {
    std::shared_ptr<const Mesh> mesh;
    Material material;  // the state; the colour and glow are the first instance's
    bool mirrored = false;
    uint64_t key = 0;
    size_t first = 0;
    size_t count = 0;
    bool seeThrough() const { return material.transparent(); }
  };

  void Clear();
  // distance: from the camera; see-through draws go far to near, and the instances of a solid
  // batch near to far, so the nearest hide what is behind them before it is shaded.
  void Add(std::shared_ptr<const Mesh> mesh, const Material& material, const glm::mat4& model,
           float distance);
  // Sorts the draws (solid ones first) and merges neighbours; instances() then follows the
  // batches' order.
  void Build();

  size_t size() const { return draws_.size(); }
  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<DrawInstance>& instances() const { return instances_; }

 private:
  struct Draw {
    uint64_t key;
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool mirrored;
    float distance;
    DrawInstance instance;
  };
  uint64_t Key(const Mesh* mesh, const Material& material, bool mirrored, float distance);

  std::vector<Draw> draws_;
  std::vector<Batch> batches_;
  std::vector<DrawInstance> instances_;
  // Meshes numbered in the order first met this frame: the key's low bits, so the order of
  // batches is the same on every run.
  std::unordered_map<const Mesh*, uint32_t> meshNumbers_;
};

}  // namespace engine
