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
#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec3 aEmissive;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmissive;
void main() {
  vNormal = aNormalMatrix * aNormal;
  vColor = aTint * aColor;
  vEmissive = aEmissive;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmissive;
uniform bool uUnlit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
  if (uUnlit) {
    fragColor = vec4(base.rgb + vEmissive, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uTowardLight), 0.0);
  // The ambient light is brighter from the sky than from the ground, so shapes read in shade.
  vec3 ambient = uAmbient * mix(0.65, 1.0, 0.5 + 0.5 * n.y);
  fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse) + vEmissive, base.a);
}
)";

// The inverted hull: the back faces pushed out along the smoothed normals by a fixed number of
// pixels on screen (the instance's glow x), so the rim has the same width near and far.
constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aSmoothNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec3 aEmissive;
uniform mat4 uViewProjection;
uniform vec2 uPixel;  // one reference pixel in clip units at w = 1
out vec4 vColor;
void main() {
  vColor = aTint;
  vec4 clip = uViewProjection * aModel * vec4(aPosition, 1.0);
  vec2 along = (uViewProjection * vec4(normalize(aNormalMatrix * aSmoothNormal), 0.0)).xy;
  if (dot(along, along) > 1e-10) clip.xy += normalize(along) * uPixel * aEmissive.x * clip.w;
  gl_Position = clip;
}
)";

constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The view mirrors X (the world is left-handed), so outward faces wind clockwise on screen; a
// mirroring model matrix turns that around once more.
void FrontFaceFor(bool mirrored) {
  glFrontFace(mirrored ? GL_CCW : GL_CW);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_("lit", kLitVertex, kLitFragment), outline_("outline", kOutlineVertex, kOutlineFragment) {
  litUniforms_ = {lit_.Uniform("uViewProjection"), lit_.Uniform("uUnlit"),
                  lit_.Uniform("uTowardLight"), lit_.Uniform("uLightColor"),
                  lit_.Uniform("uAmbient")};
  outlineViewProjection_ = outline_.Uniform("uViewProjection");
  outlinePixel_ = outline_.Uniform("uPixel");
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Stats SceneRenderer::Draw(const Camera& camera, glm::ivec2 screen) {
  const int drawsBefore = GlDrawCalls::count();
  const glm::vec4 background = camera.backgroundColor;
  glViewport(0, 0, screen.x, screen.y);
  glDepthMask(GL_TRUE);
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::vec3 eye = camera.transform().position();
  drawList_.Clear();
  outlineList_.Clear();
  static_.Begin();
  lights_.clear();
  particleSystems_.clear();
  blobCasters_.clear();
  meshCount_ = 0;
  if (Engine* e = Engine::Current())
    for (SceneObject* root : e->Roots()) Gather(*root, glm::mat4(1.0f), nullptr, eye);
  BuildLists();

  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const Sun sun = FindSun();
  Stats stats;
  stats.meshes = meshCount_;
  stats.outlines = static_cast<int>(outlineList_.size());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawLit(false, viewProjection, sun);
  DrawOutlines(viewProjection, screen);

  blobShadows_.Clear();
  for (const ShadowCaster& caster : blobCasters_) {
    const Bounds bounds = caster.renderer->mesh->bounds().Through(caster.model);
    blobShadows_.Add(bounds.min, bounds.max, sun.groundHeight, sun.shadowStrength);
  }
  stats.shadows = blobShadows_.Draw(viewProjection);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  DrawLit(true, viewProjection, sun);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  stats.particles = particles_.Draw(particleSystems_, camera, viewProjection);
  glBindVertexArray(0);
  meshes_.Sweep();
  stats.draws = GlDrawCalls::count() - drawsBefore;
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
  if (renderer) AddRenderer(*renderer, outline, model, eye);
  for (const auto& child : object.children()) Gather(*child, model, outline, eye);
}

void SceneRenderer::AddRenderer(const MeshRenderer& renderer, const Outline* outline,
                                const glm::mat4& model, glm::vec3 eye) {
  ++meshCount_;
  const Material& material = renderer.material;
  if (renderer.isStatic && !material.transparent() && !outline)
    static_.Add(renderer.mesh, material, model);
  else
    drawList_.Add(renderer.mesh, material, model, glm::distance(glm::vec3(model[3]), eye));
  if (outline) {
    Material rim;
    rim.color = glm::vec4(glm::vec3(outline->color), 1.0f);
    rim.emissive = glm::vec3(outline->width, 0.0f, 0.0f);
    outlineList_.Add(renderer.mesh, rim, model, 0.0f);
  }
  if (renderer.blobShadow) blobCasters_.push_back({&renderer, model});
}

void SceneRenderer::BuildLists() {
  static_.End();
  for (const StaticBatch::Merged& merged : static_.merged())
    drawList_.Add(merged.mesh, merged.material, glm::mat4(1.0f), 0.0f);
  drawList_.Build();
  outlineList_.Build();
  drawInstances_.Upload(drawList_.instances());
  outlineInstances_.Upload(outlineList_.instances());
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

void SceneRenderer::DrawBatch(const DrawList::Batch& batch, const InstanceBuffer& instances) {
  const GpuMeshCache::GpuMesh& gpu = meshes_.Get(batch.mesh);
  glBindVertexArray(gpu.vertexArray);
  instances.Bind(batch.first);
  GlDrawCalls::ElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(batch.count));
}

void SceneRenderer::DrawLit(bool seeThrough, const glm::mat4& viewProjection, const Sun& sun) {
  lit_.Use();
  glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(litUniforms_.towardLight, 1, glm::value_ptr(sun.towardLight));
  glUniform3fv(litUniforms_.lightColor, 1, glm::value_ptr(sun.color));
  glUniform3fv(litUniforms_.ambient, 1, glm::value_ptr(sun.ambient));
  const DrawList::Batch* previous = nullptr;
  for (const DrawList::Batch& batch : drawList_.batches()) {
    if (batch.seeThrough() != seeThrough) continue;
    if (!previous || previous->mirrored != batch.mirrored) FrontFaceFor(batch.mirrored);
    if (!previous || previous->material.unlit != batch.material.unlit)
      glUniform1i(litUniforms_.unlit, batch.material.unlit ? 1 : 0);
    DrawBatch(batch, drawInstances_);
    previous = &batch;
  }
}

void SceneRenderer::DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen) {
  if (outlineList_.batches().empty()) return;
  outline_.Use();
  glUniformMatrix4fv(outlineViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const float pixelScale = static_cast<float>(screen.y) / kOutlineReferenceHeight;
  glUniform2f(outlinePixel_, pixelScale * 2.0f / static_cast<float>(screen.x),
              pixelScale * 2.0f / static_cast<float>(screen.y));
  // Only the hull's back faces: the mesh itself covers the rest.
  glCullFace(GL_FRONT);
  for (const DrawList::Batch& batch : outlineList_.batches()) {
    FrontFaceFor(batch.mirrored);
    DrawBatch(batch, outlineInstances_);
  }
  glCullFace(GL_BACK);
}

}  // namespace engine
