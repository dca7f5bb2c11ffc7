#pragma once
// Draws the live particles of particle systems as soft round quads that face the camera, all
// in one draw, blended over the scene without hiding each other.

#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"

namespace engine {

class Camera;
class ParticleSystem;

class ParticleRenderer {
 public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Returns the number of particles drawn.
  int Draw(const std::vector<const ParticleSystem*>& systems, const Camera& camera,
           const glm::mat4& viewProjection);

 private:
  struct Vertex {
    glm::vec3 center;
    glm::vec2 corner;  // -1..1
    glm::vec4 color;
    float size;
  };
  void EnsureIndices(size_t quads);

  GlProgram program_;
  GLint uViewProjection_, uRight_, uUp_;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  size_t indexQuads_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
