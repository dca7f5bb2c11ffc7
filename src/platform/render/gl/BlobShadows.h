#pragma once
// Soft dark discs on the ground under meshes, all in one instanced draw: the shadows of the
// frame where no shadow map can be had.

#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/UnitQuad.h"

namespace engine {

class BlobShadows {
 public:
  // How far a blob shadow reaches beyond the mesh's footprint: a little, so it shows around feet.
  static constexpr float kSpread = 1.15f;
  // Height above the ground (world units) at which a shadow has faded out; jumps and ragdolls
  // tossed up lose their shadow gradually.
  static constexpr float kFadeHeight = 4.0f;

  BlobShadows();
  ~BlobShadows();
  BlobShadows(const BlobShadows&) = delete;
  BlobShadows& operator=(const BlobShadows&) = delete;

  void Clear() { discs_.clear(); }
  // A disc under world bounds [min, max] on the ground at groundHeight; none when too high.
  void Add(glm::vec3 min, glm::vec3 max, float groundHeight, float strength);
  // Returns the number of discs drawn.
  int Draw(const glm::mat4& viewProjection);

 private:
  struct Disc {
    glm::vec3 center;
    float radius;
    float strength;
  };

  GlProgram program_;
  GLint uViewProjection_;
  UnitQuad quad_;
  GLuint buffer_ = 0;
  std::vector<Disc> discs_;
};

}  // namespace engine
