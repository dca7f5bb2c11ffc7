#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

namespace {

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform bool uUnlit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uUnlit) {
    fragColor = vec4(base.rgb + uEmissive, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uTowardLight), 0.0);
  // The ambient light is brighter from the sky than from the ground, so shapes read in shade.
  vec3 ambient = uAmbient * mix(0.65, 1.0, 0.5 + 0.5 * n.y);
  fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse) + uEmissive, base.a);
}
)";

// The inverted hull: the back faces pushed out along the smoothed normals by a fixed number of
// pixels on screen, so the rim has the same width near and far.
constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uOffset;  // the rim width in clip units at w = 1
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec2 along = (uViewProjection * vec4(normalize(uNormalMatrix * aSmoothNormal), 0.0)).xy;
  if (dot(along, along) > 1e-10) clip.xy += normalize(along) * uOffset * clip.w;
  gl_Position = clip;
}
)";

constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";

constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec3 uCenter;
uniform float uRadius;
uniform mat4 uViewProjection;
out vec2 vAt;
void main() {
  vAt = aCorner * 2.0 - 1.0;
  gl_Position = uViewProjection * vec4(uCenter + vec3(vAt.x, 0.0, vAt.y) * uRadius, 1.0);
}
)";

// Dark at the centre and fading to nothing at the rim: a blurred disc.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vAt;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float d = length(vAt);
  fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.15, 1.0, d)));
}
)";

// Lifts the shadow off the floor so that it never flickers through it.
constexpr float kShadowLift = 0.02f;

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

glm::mat3 NormalMatrix(const glm::mat4& model) {
  return glm::transpose(glm::inverse(glm::mat3(model)));
}

// The view mirrors X (the world is left-handed), so outward faces wind clockwise on screen; a
// mirroring model matrix turns that around once more.
void FrontFaceFor(const glm::mat4& model) {
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
}

void DrawMesh(GpuMeshCache& cache, const MeshRenderer& renderer) {
  const GpuMeshCache::GpuMesh& gpu = cache.Get(renderer.mesh);
  glBindVertexArray(gpu.vertexArray);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_("lit", kLitVertex, kLitFragment),
      outline_("outline", kOutlineVertex, kFlatFragment),
      shadow_("shadow", kShadowVertex, kShadowFragment) {
  litModel_ = lit_.Uniform("uModel");
  litViewProjection_ = lit_.Uniform("uViewProjection");
  litNormalMatrix_ = lit_.Uniform("uNormalMatrix");
  litColor_ = lit_.Uniform("uColor");
  litEmissive_ = lit_.Uniform("uEmissive");
  litUnlit_ = lit_.Uniform("uUnlit");
  litTowardLight_ = lit_.Uniform("uTowardLight");
  litLightColor_ = lit_.Uniform("uLightColor");
  litAmbient_ = lit_.Uniform("uAmbient");
  outlineModel_ = outline_.Uniform("uModel");
  outlineViewProjection_ = outline_.Uniform("uViewProjection");
  outlineNormalMatrix_ = outline_.Uniform("uNormalMatrix");
  outlineOffset_ = outline_.Uniform("uOffset");
  outlineColor_ = outline_.Uniform("uColor");
  shadowCenter_ = shadow_.Uniform("uCenter");
  shadowRadius_ = shadow_.Uniform("uRadius");
  shadowViewProjection_ = shadow_.Uniform("uViewProjection");
  shadowStrength_ = shadow_.Uniform("uStrength");
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Stats SceneRenderer::Draw(const Camera& camera, glm::ivec2 screen) {
  const glm::vec4 background = camera.backgroundColor;
  glViewport(0, 0, screen.x, screen.y);
  glDepthMask(GL_TRUE);
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  items_.clear();
  lights_.clear();
  particleSystems_.clear();
  const glm::vec3 eye = camera.transform().position();
  if (Engine* e = Engine::Current())
    for (SceneObject* root : e->Roots()) Gather(*root, glm::mat4(1.0f), nullptr, eye);

  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const Sun sun = FindSun();
  std::vector<const Item*> solid, seeThrough;
  for (const Item& item : items_)
    (item.renderer->material.transparent() ? seeThrough : solid).push_back(&item);

  Stats stats;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawLit(solid, viewProjection, sun);
  stats.meshes = static_cast<int>(items_.size());

  DrawOutlines(viewProjection, screen);
  for (const Item& item : items_) stats.outlines += item.outline ? 1 : 0;

  stats.shadows = DrawShadows(viewProjection, sun);

  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const Item* a, const Item* b) { return a->distance > b->distance; });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  DrawLit(seeThrough, viewProjection, sun);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  stats.particles = particles_.Draw(particleSystems_, camera, viewProjection);
  glBindVertexArray(0);
  meshes_.Sweep();
  return stats;
}

void SceneRenderer::Gather(const SceneObject& object, const glm::mat4& parent,
                           const Outline* outline, glm::vec3 eye) {
  if (!object.activeInHierarchy()) return;
  const glm::mat4 model = parent * LocalMatrix(object.transform());
  const MeshRenderer* renderer = nullptr;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* o = dynamic_cast<const Outline*>(component.get())) outline = o;
    if (auto* r = dynamic_cast<const MeshRenderer*>(component.get()); r && r->mesh) renderer = r;
    if (auto* l = dynamic_cast<const Light*>(component.get())) lights_.push_back(l);
    if (auto* p = dynamic_cast<const ParticleSystem*>(component.get()))
      particleSystems_.push_back(p);
  }
  if (renderer)
    items_.push_back({renderer, outline, model, glm::distance(glm::vec3(model[3]), eye)});
  for (const auto& child : object.children()) Gather(*child, model, outline, eye);
}

SceneRenderer::Sun SceneRenderer::FindSun() const {
  if (lights_.empty()) {
    // A late-afternoon sun from behind the left shoulder of a camera looking along +Z.
    return {-glm::normalize(Euler(glm::vec3(50.0f, -30.0f, 0.0f)) * glm::vec3(0, 0, 1)),
            glm::vec3(1.0f, 0.96f, 0.9f), glm::vec3(0.38f, 0.42f, 0.5f), 0.0f, 0.55f};
  }
  const Light& light = *lights_.front();
  return {-glm::normalize(light.direction()), light.color * light.intensity, light.ambientColor,
          light.shadowGroundHeight, light.shadowStrength};
}

void SceneRenderer::DrawLit(const std::vector<const Item*>& items, const glm::mat4& viewProjection,
                            const Sun& sun) {
  lit_.Use();
  glUniformMatrix4fv(litViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(litTowardLight_, 1, glm::value_ptr(sun.towardLight));
  glUniform3fv(litLightColor_, 1, glm::value_ptr(sun.color));
  glUniform3fv(litAmbient_, 1, glm::value_ptr(sun.ambient));
  for (const Item* item : items) {
    const Material& m = item->renderer->material;
    FrontFaceFor(item->model);
    glUniformMatrix4fv(litModel_, 1, GL_FALSE, glm::value_ptr(item->model));
    glUniformMatrix3fv(litNormalMatrix_, 1, GL_FALSE, glm::value_ptr(NormalMatrix(item->model)));
    glUniform4fv(litColor_, 1, glm::value_ptr(m.color));
    glUniform3fv(litEmissive_, 1, glm::value_ptr(m.emissive));
    glUniform1i(litUnlit_, m.unlit ? 1 : 0);
    DrawMesh(meshes_, *item->renderer);
  }
}

void SceneRenderer::DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen) {
  outline_.Use();
  glUniformMatrix4fv(outlineViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Only the hull's back faces: the mesh itself covers the rest.
  glCullFace(GL_FRONT);
  const float pixelScale = static_cast<float>(screen.y) / kOutlineReferenceHeight;
  for (const Item& item : items_) {
    if (!item.outline) continue;
    const float width = item.outline->width * pixelScale;
    FrontFaceFor(item.model);
    glUniformMatrix4fv(outlineModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(outlineNormalMatrix_, 1, GL_FALSE, glm::value_ptr(NormalMatrix(item.model)));
    glUniform2f(outlineOffset_, width * 2.0f / static_cast<float>(screen.x),
                width * 2.0f / static_cast<float>(screen.y));
    glUniform4fv(outlineColor_, 1, glm::value_ptr(item.outline->color));
    DrawMesh(meshes_, *item.renderer);
  }
  glCullFace(GL_BACK);
}

int SceneRenderer::DrawShadows(const glm::mat4& viewProjection, const Sun& sun) {
  shadow_.Use();
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  quad_.Bind();
  int drawn = 0;
  for (const Item& item : items_) {
    if (!item.renderer->blobShadow) continue;
    const Bounds bounds = item.renderer->mesh->bounds().Through(item.model);
    const float height = bounds.min.y - sun.groundHeight;
    const float fade = 1.0f - std::clamp(height / kShadowFadeHeight, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    const glm::vec3 size = bounds.size();
    const glm::vec3 center{bounds.center().x, sun.groundHeight + kShadowLift, bounds.center().z};
    glUniform3fv(shadowCenter_, 1, glm::value_ptr(center));
    glUniform1f(shadowRadius_, 0.5f * std::max(size.x, size.z) * kShadowSpread);
    glUniform1f(shadowStrength_, sun.shadowStrength * fade);
    UnitQuad::Draw();
    ++drawn;
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  return drawn;
}

}  // namespace engine
