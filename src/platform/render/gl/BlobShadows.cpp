/*
 * Gathers one disc per shadow on the CPU, then uploads them all and draws them as instances of a
 * single quad. The discs stay listed after Draw until Clear is called. Building, drawing and
 * destroying need a current OpenGL context.
 */
#include "platform/render/gl/BlobShadows.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

// These must match the layout locations in the vertex shader; location 0 is the quad's corner.
constexpr GLuint kCenter = 1, kRadius = 2, kStrength = 3;

// Corners run from 0 to 1 and become -1 to 1 on the ground plane: corner (1, 0) of a disc with
// radius 2 at (5, 0, 5) lands at (7, 0, 3).
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in float aRadius;
layout(location = 3) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vAt;
out float vStrength;
void main() {
  vAt = aCorner * 2.0 - 1.0;
  vStrength = aStrength;
  gl_Position = uViewProjection * vec4(aCenter + vec3(vAt.x, 0.0, vAt.y) * aRadius, 1.0);
}
)";

// Dark at the centre and fading to nothing at the rim: a blurred disc.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vAt;
in float vStrength;
out vec4 fragColor;
void main() {
  float d = length(vAt);
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.15, 1.0, d)));
}
)";

// Lifts the shadow off the floor so that it never flickers through it.
constexpr float kLift = 0.02f;

}  // namespace

BlobShadows::BlobShadows() : program_("blob shadow", kVertex, kFragment) {
  uViewProjection_ = program_.Uniform("uViewProjection");
  glGenBuffers(1, &buffer_);
  quad_.Bind();
  // Each attribute pointer remembers the buffer bound when it is set, so this binding has to come
  // before the attribute calls.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto attribute = [](GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Disc),
                          reinterpret_cast<const void*>(offset));
    // Moves on once per instance instead of once per vertex, so all four corners share one disc's
    // values.
    glVertexAttribDivisor(location, 1);
  };
  attribute(kCenter, 3, offsetof(Disc, center));
  attribute(kRadius, 1, offsetof(Disc, radius));
  attribute(kStrength, 1, offsetof(Disc, strength));
  glBindVertexArray(0);
}

BlobShadows::~BlobShadows() {
  glDeleteBuffers(1, &buffer_);
}

void BlobShadows::Add(glm::vec3 min, glm::vec3 max, float groundHeight, float strength) {
  // Bounds whose bottom is 1 unit above the ground keep 0.75 of the strength; at or below the
  // ground they keep all of it.
  const float fade = 1.0f - std::clamp((min.y - groundHeight) / kFadeHeight, 0.0f, 1.0f);
  if (fade <= 0.0f) return;
  const glm::vec3 size = max - min, middle = (min + max) * 0.5f;
  discs_.push_back({{middle.x, groundHeight + kLift, middle.z},
                    0.5f * std::max(size.x, size.z) * kSpread,
                    strength * fade});
}

int BlobShadows::Draw(const glm::mat4& viewProjection) {
  if (discs_.empty()) return 0;
  program_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(discs_.size() * sizeof(Disc)),
               discs_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // Darkens the colour by the disc's alpha but leaves the target's own alpha as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Discs are still drawn in full where they overlap, as none writes a depth that could hide
  // another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  quad_.Bind();
  GlDrawCalls::ArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(discs_.size()));
  // Sets fixed values instead of restoring what was there before: later draws get depth writes and
  // culling on, blending off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  return static_cast<int>(discs_.size());
}

}  // namespace engine
