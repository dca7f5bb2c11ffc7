/*
 * Expands each particle into four corner vertices on the CPU and lets the vertex shader spread
 * them along the camera's right and up axes. Draw gathers every system into one vertex list, grows
 * the shared index buffer if needed and issues a single indexed call. Particles are drawn in the
 * order given, without sorting by depth.
 */
#include "platform/render/gl/ParticleRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

// aSize is the full width of the quad: corners run from -1 to 1, so a size of 2 reaches 1 unit
// from the centre along each axis. The locations must match the attribute calls in the
// constructor.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 at = aCenter + (uRight * aCorner.x + uUp * aCorner.y) * (aSize * 0.5);
  gl_Position = uViewProjection * vec4(at, 1.0);
}
)";

// Bright in the middle and fading to the rim, so quads read as round sparks and puffs.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  if (fade <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Neighbouring corners follow each other round the quad, which the index pattern 0 1 2, 0 2 3
// relies on.
constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace

ParticleRenderer::ParticleRenderer() : program_("particles", kVertex, kFragment) {
  uViewProjection_ = program_.Uniform("uViewProjection");
  uRight_ = program_.Uniform("uRight");
  uUp_ = program_.Uniform("uUp");
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Bound first, so that the index buffer and the attribute pointers below are recorded in it.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  auto attribute = [](GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, center));
  attribute(1, 2, offsetof(Vertex, corner));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 1, offsetof(Vertex, size));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Needs the particle vertex array bound, because binding the index buffer changes whichever array
// is current. The indices depend only on the number of quads, so they are kept between frames and
// rewritten only to grow.
void ParticleRenderer::EnsureIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  // At least doubles, so slow growth does not rebuild each frame: with room for 100, a request for
  // 101 makes room for 200.
  indexQuads_ = std::max(quads, indexQuads_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(indexQuads_ * 6);
  // Quad 1 gives 4 5 6, 4 6 7.
  for (uint32_t q = 0; q < indexQuads_; ++q)
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

int ParticleRenderer::Draw(const std::vector<const ParticleSystem*>& systems, const Camera& camera,
                           const glm::mat4& viewProjection) {
  vertices_.clear();
  for (const ParticleSystem* system : systems)
    for (const Particle& p : system->particles())
      for (const glm::vec2& corner : kCorners)
        vertices_.push_back({p.position, corner, p.color, p.size});
  const size_t quads = vertices_.size() / 4;
  // Leaves before any GL state is touched.
  if (quads == 0) return 0;

  program_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  glUniform3fv(uRight_, 1, glm::value_ptr(right));
  glUniform3fv(uUp_, 1, glm::value_ptr(up));
  glBindVertexArray(vertexArray_);
  EnsureIndices(quads);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Particles are still hidden by the scene in front of them, but write no depth and so do not cut
  // each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is blended by alpha, while the target's own alpha stays as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  GlDrawCalls::Elements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  // Depth writes go back on for later passes and clears; the depth test is left enabled.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return static_cast<int>(quads);
}

}  // namespace engine
