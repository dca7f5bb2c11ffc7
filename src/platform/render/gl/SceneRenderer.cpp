/*
 * Turns the active scene into one frame of GL calls. Draw resets the per-frame state, Gather walks
 * the object tree and AddRenderer sorts each mesh into the static, visible, caster and outline
 * collections, which BuildLists then merges, batches and uploads. The passes follow in a fixed
 * order, since each relies on the depth, blend and culling state set before it: shadow map, solid
 * meshes, outlines, blob discs when there is no map, see-through meshes, particles. The lists,
 * bounds and pointers held in members describe the current frame only, so the helpers make sense
 * only when called from Draw in that order.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/render/gl/GlDrawCalls.h"
#include "platform/render/gl/SceneShaders.h"
#include "platform/render/gl/SoftwareRasteriser.h"

namespace engine {

namespace {

// The shadow map's texture unit; widgets use unit 0.
constexpr GLint kShadowUnit = 1;
// How far the lit shader's lookups move along the normal, in shadow-map texels.
constexpr float kNormalOffsetTexels = 1.5f;
// On a software rasteriser the solid meshes are handed over in parts of about this many
// triangles: its threads shade each part while the next is still being set up, where otherwise
// they would wait for the whole pass (the battle's peak is some 11000). Not into a multisampled
// target, where each part costs the rasteriser more than the overlap saves; and a GPU that draws
// in tiles would store and reload them at every such flush, so it gets the pass whole.
constexpr long long kFlushTriangles = 3000;

// The version directive has to come first in GLSL ES, so defines are inserted after it rather than
// before the whole source.
std::string Source(const char* body, const std::string& defines = "") {
  return std::string("#version 300 es\n") + defines + scene_shaders::kInstanceInputs + body;
}
std::string FragmentSource(const char* body, const std::string& defines = "") {
  return std::string("#version 300 es\n") + defines + body;
}

// Relies on Character being the last Surface value: a surface added after it would get the index
// of the unlit program.
constexpr int kSurfaces = static_cast<int>(Surface::Character) + 1;

// Which lit program draws a material: its surface's, or the unlit one after them.
size_t LitVariant(const Material& material) {
  return material.unlit ? kSurfaces : static_cast<size_t>(material.surface);
}

// Read from right to left: a point is scaled, then rotated, then moved into the parent's space.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// The view mirrors X (the world is left-handed), so outward faces wind clockwise on screen; a
// mirroring model matrix turns that around once more.
void FrontFaceFor(bool mirrored) {
  glFrontFace(mirrored ? GL_CCW : GL_CW);
}

Bounds Union(const Bounds& a, const Bounds& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

// Both stages get the same defines and common code, so their shared declarations match.
SceneRenderer::LitProgram::LitProgram(const std::string& defines)
    : program("lit", Source(scene_shaders::kLitVertex, defines + scene_shaders::kLitCommon).c_str(),
              FragmentSource(scene_shaders::kLitFragment, defines + scene_shaders::kLitCommon)
                  .c_str()) {
  uniforms = {program.Uniform("uViewProjection"),
              program.Uniform("uLightViewProjection"),
              program.Uniform("uShadowNormalOffset"),
              program.Uniform("uTowardLight"),
              program.Uniform("uLightColor"),
              program.Uniform("uSky"),
              program.Uniform("uGround"),
              program.Uniform("uEye"),
              program.Uniform("uFogColor"),
              program.Uniform("uFog"),
              program.Uniform("uShadows"),
              program.Uniform("uShadowMap")};
  program.Use();
  // A sampler's unit is stored in the program, so setting it once here holds for later frames.
  glUniform1i(uniforms.shadowMap, kShadowUnit);
}

// Needs a current GL context, as it compiles every program. The lit ones are pushed in surface
// order with the unlit one last, which is the index LitVariant returns.
SceneRenderer::SceneRenderer()
    : outline_("outline", Source(scene_shaders::kOutlineVertex).c_str(),
               FragmentSource(scene_shaders::kOutlineFragment).c_str()),
      depth_("shadow depth", Source(scene_shaders::kDepthVertex).c_str(),
             FragmentSource(scene_shaders::kDepthFragment).c_str()) {
  for (int surface = 0; surface < kSurfaces; ++surface)
    lit_.push_back(std::make_unique<LitProgram>("#define SURFACE " + std::to_string(surface) +
                                                "\n#define UNLIT 0\n"));
  lit_.push_back(std::make_unique<LitProgram>("#define SURFACE 0\n#define UNLIT 1\n"));
  outlineViewProjection_ = outline_.Uniform("uViewProjection");
  outlinePixel_ = outline_.Uniform("uPixel");
  depthLightViewProjection_ = depth_.Uniform("uLightViewProjection");
  flushInParts_ = SoftwareRasteriser();
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Stats SceneRenderer::Draw(const Camera& camera, glm::ivec2 screen) {
  // The counters keep running across frames and other users, so this frame's share is the
  // difference from these starting values.
  const int drawsBefore = GlDrawCalls::count();
  const long long trianglesBefore = GlDrawCalls::triangles();
  const glm::vec3 eye = camera.transform().position();
  drawList_.Clear();
  casterList_.Clear();
  outlineList_.Clear();
  static_.Begin();
  lights_.clear();
  particleSystems_.clear();
  blobCasters_.clear();
  anyCaster_ = false;
  meshCount_ = 0;
  // The size in pixels of something one unit tall at distance one: 1080 pixels and a 60 degree
  // field give 540 / tan(30°), about 935. AddRenderer uses it to choose the mesh for a distance.
  focalPixels_ = static_cast<float>(screen.y) * 0.5f /
                 std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f);
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  frustum_ = ViewFrustum(viewProjection);
  screenTop_ = ScreenTop(viewProjection);
  outlineWidth_ = 0.0f;
  culled_ = 0;
  // Without a running engine the lists stay empty and the frame is just the background.
  if (Engine* e = Engine::Current())
    for (SceneObject* root : e->Roots()) Gather(*root, glm::mat4(1.0f), nullptr, eye);
  BuildLists();
  const Sun sun = FindSun();
  Stats stats;
  stats.meshes = meshCount_;
  stats.culled = culled_;
  stats.outlines = static_cast<int>(outlineList_.size());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glm::mat4 lightViewProjection(1.0f);
  stats.shadowMap = DrawShadowMap(sun, lightViewProjection);
  // Taken before any other pass draws, so the difference holds the shadow map's triangles alone.
  stats.shadowTriangles = GlDrawCalls::triangles() - trianglesBefore;

  const glm::vec4 background = camera.backgroundColor;
  glViewport(0, 0, screen.x, screen.y);
  // glClear obeys the depth mask; with writes off the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawLit(false, camera, viewProjection, sun, lightViewProjection, stats.shadowMap);
  DrawOutlines(viewProjection, screen);
  if (!stats.shadowMap) stats.shadows = DrawBlobShadows(viewProjection, sun);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still tested against the solid depth, but must not write it, or a
  // nearer one could hide what is blended later.
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  DrawLit(true, camera, viewProjection, sun, lightViewProjection, stats.shadowMap);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  stats.particles = particles_.Draw(particleSystems_, camera, viewProjection);
  stats.top = Top(screen, stats.shadows > 0);
  glBindVertexArray(0);
  meshes_.Sweep();
  stats.draws = GlDrawCalls::count() - drawsBefore;
  stats.triangles = GlDrawCalls::triangles() - trianglesBefore;
  return stats;
}

// The outline is passed by value, so one found here reaches this object and its descendants but
// not its siblings, and a child's own Outline replaces it. An inactive object ends the walk for
// its whole subtree.
void SceneRenderer::Gather(const SceneObject& object, const glm::mat4& parent,
                           const Outline* outline, glm::vec3 eye) {
  if (!object.activeInHierarchy()) return;
  const glm::mat4 model = parent * LocalMatrix(object.transform());
  const MeshRenderer* renderer = nullptr;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* o = dynamic_cast<const Outline*>(component.get())) outline = o;
    // One renderer is kept per object, the last enabled one with a mesh. It is added after the
    // loop so that an Outline listed behind it still counts.
    if (auto* r = dynamic_cast<const MeshRenderer*>(component.get()); r && r->mesh) renderer = r;
    if (auto* l = dynamic_cast<const Light*>(component.get())) lights_.push_back(l);
    if (auto* p = dynamic_cast<const ParticleSystem*>(component.get()))
      particleSystems_.push_back(p);
  }
  if (renderer) AddRenderer(*renderer, outline, model, eye);
  for (const auto& child : object.children()) Gather(*child, model, outline, eye);
}

// Decides which passes a mesh joins. Visibility is judged by the full mesh's bounds, even when
// MeshSeenFrom picks another one to show.
void SceneRenderer::AddRenderer(const MeshRenderer& renderer, const Outline* outline,
                                const glm::mat4& model, glm::vec3 eye) {
  ++meshCount_;
  const Material& material = renderer.material;
  // See-through and unlit materials never cast, whatever the renderer's flag says.
  const bool casts = renderer.castShadows && !material.transparent() && !material.unlit;
  const std::shared_ptr<const Mesh>& shown = renderer.MeshSeenFrom(model, eye, focalPixels_);
  const bool seen = frustum_.Sees(renderer.mesh->bounds(), model);
  if (seen) {
    screenTop_.Add(renderer.mesh->bounds().Through(model));
    if (shown != renderer.mesh) screenTop_.Add(shown->bounds().Through(model));
  }
  // Static meshes are merged whether in view or not, so they never count as culled. They use the
  // full mesh rather than the one chosen for this distance. Outlined ones stay separate.
  if (renderer.isStatic && !material.transparent() && !outline) {
    static_.Add(renderer.mesh, material, model, casts);
  } else {
    // Out of view it may still cast a shadow into it.
    if (seen)
      drawList_.Add(shown, material, model, glm::distance(glm::vec3(model[3]), eye));
    else
      ++culled_;
    if (casts) {
      casterList_.Add(renderer.shadowMesh ? renderer.shadowMesh : renderer.mesh, material, model,
                      0.0f);
      const Bounds bounds = renderer.mesh->bounds().Through(model);
      // Only the flag is reset each frame, so the first caster has to replace the old bounds
      // instead of growing them.
      casterBounds_ = anyCaster_ ? Union(casterBounds_, bounds) : bounds;
      anyCaster_ = true;
    }
  }
  if (outline && seen) {
    outlineWidth_ = std::max(outlineWidth_, outline->width);
    Material rim;
    rim.color = glm::vec4(glm::vec3(outline->color), 1.0f);
    // The width travels in the red channel of the emissive colour, in a material made just for the
    // outline list, so meshes with different widths can share the pass.
    rim.emissive = glm::vec3(outline->width, 0.0f, 0.0f);
    outlineList_.Add(shown, rim, model, 0.0f);
  }
  // Collected even when out of view, as the disc may still be visible. The raw pointer is used
  // only within this frame.
  if (renderer.blobShadow) blobCasters_.push_back({&renderer, model});
}

// End comes before merged is read, and each Build before its Upload, because a batch's first index
// refers to the built instance order. Merged meshes already hold world positions, hence the
// identity matrices.
void SceneRenderer::BuildLists() {
  static_.End();
  for (const StaticBatch::Merged& merged : static_.merged()) {
    drawList_.Add(merged.mesh, merged.material, glm::mat4(1.0f), 0.0f);
    if (merged.castShadows) casterList_.Add(merged.mesh, merged.material, glm::mat4(1.0f), 0.0f);
  }
  drawList_.Build();
  casterList_.Build();
  outlineList_.Build();
  drawInstances_.Upload(drawList_.instances());
  casterInstances_.Upload(casterList_.instances());
  outlineInstances_.Upload(outlineList_.instances());
}

// The first light gathered wins and others are ignored. Directions are negated because the shaders
// take the vector towards the light.
SceneRenderer::Sun SceneRenderer::FindSun() const {
  if (lights_.empty()) {
    // A late-afternoon sun from behind the left shoulder of a camera looking along +Z.
    const glm::vec3 ambient{0.38f, 0.42f, 0.5f};
    return {-glm::normalize(Euler(glm::vec3(50.0f, -30.0f, 0.0f)) * glm::vec3(0, 0, 1)),
            glm::vec3(1.0f, 0.96f, 0.9f),
            ambient,
            ambient * 0.65f,
            0.0f,
            0.55f,
            true,
            glm::vec3(0.0f)};
  }
  const Light& light = *lights_.front();
  // Fog from 20 to 60 gives a factor of 1 / 40 = 0.025. When the end is not beyond the start,
  // factor and density both become 0, which avoids the division and turns fog off.
  const float fogLength = light.fogEnd - light.fogStart;
  const glm::vec3 fog{light.fogStart, fogLength > 0.0f ? 1.0f / fogLength : 0.0f,
                      fogLength > 0.0f ? light.fogDensity : 0.0f};
  return {-glm::normalize(light.direction()),
          light.color * light.intensity,
          light.ambientColor,
          light.groundColor,
          light.shadowGroundHeight,
          light.shadowStrength,
          light.shadowMap,
          fog};
}

// The static scenery with room above it when there is any (a fixed box, so shadows stay
// still), else whatever casts this frame.
Bounds SceneRenderer::ShadowBounds() const {
  bool any = false;
  Bounds scenery;
  for (const StaticBatch::Merged& merged : static_.merged()) {
    scenery = any ? Union(scenery, merged.mesh->bounds()) : merged.mesh->bounds();
    any = true;
  }
  // Without static scenery the box follows the casters and can change from frame to frame.
  if (!any) return casterBounds_;
  scenery.max.y += kShadowHeadroom;
  return scenery;
}

// Returns false, leaving the matrix untouched, when the light wants no map or the map is not
// ready; Draw then falls back to blob shadows. Needs BuildLists to have run, for the bounds and
// the caster batches.
bool SceneRenderer::DrawShadowMap(const Sun& sun, glm::mat4& lightViewProjection) {
  if (!sun.shadowMap || !shadowMap_.ready()) return false;
  const Bounds bounds = ShadowBounds();
  lightViewProjection = ShadowFrustum::Cover(bounds, -sun.towardLight);
  shadowMap_.Begin();
  depth_.Use();
  glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  // Both sides: thin limbs and open shapes still cast.
  glDisable(GL_CULL_FACE);
  for (const DrawList::Batch& batch : casterList_.batches()) DrawBatch(batch, casterInstances_);
  shadowMap_.End();
  return true;
}

// The instance buffer must be the one uploaded from the batch's own list. It is bound starting at
// batch.first, since ES 3.0 draw calls take no base instance, and after the vertex array, which
// records the attribute bindings.
void SceneRenderer::DrawBatch(const DrawList::Batch& batch, const InstanceBuffer& instances) {
  const GpuMeshCache::GpuMesh& gpu = meshes_.Get(batch.mesh);
  glBindVertexArray(gpu.vertexArray);
  instances.Bind(batch.first);
  GlDrawCalls::ElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(batch.count));
}

// Runs twice a frame over the same list, once for solid batches and once for see-through ones; the
// caller sets blending and depth writes beforehand.
void SceneRenderer::DrawLit(bool seeThrough, const Camera& camera, const glm::mat4& viewProjection,
                            const Sun& sun, const glm::mat4& lightViewProjection, bool shadows) {
  const Bounds covered = ShadowBounds();
  // The longer horizontal side is spread over the map's width: a 60 by 40 footprint gives 60 /
  // kSize per texel and thus a normal offset of 90 / kSize.
  const float texelWorld =
      std::max(covered.size().x, covered.size().z) / static_cast<float>(ShadowMap::kSize);
  // Uniforms belong to a program, so each one needs the frame's values before the batches switch
  // between them.
  for (const auto& lit : lit_) {
    lit->program.Use();
    const LitUniforms& u = lit->uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(u.normalOffset, kNormalOffsetTexels * texelWorld);
    glUniform1i(u.shadows, shadows ? 1 : 0);
    glUniform3fv(u.towardLight, 1, glm::value_ptr(sun.towardLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(sun.color));
    glUniform3fv(u.sky, 1, glm::value_ptr(sun.sky));
    glUniform3fv(u.ground, 1, glm::value_ptr(sun.ground));
    glUniform3fv(u.eye, 1, glm::value_ptr(camera.transform().position()));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(glm::vec3(camera.backgroundColor)));
    glUniform3fv(u.fog, 1, glm::value_ptr(sun.fog));
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  // Unit 0 is made active again so that later texture binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  GLint samples = 0;
  if (flushInParts_) glGetIntegerv(GL_SAMPLES, &samples);
  const bool inParts = flushInParts_ && !seeThrough && samples <= 1;
  // Null makes the first batch set both winding and program, as the loop above leaves the last
  // program in use.
  const DrawList::Batch* previous = nullptr;
  long long flushedAt = GlDrawCalls::triangles();
  for (const DrawList::Batch& batch : drawList_.batches()) {
    if (batch.seeThrough() != seeThrough) continue;
    if (!previous || previous->mirrored != batch.mirrored) FrontFaceFor(batch.mirrored);
    const size_t variant = LitVariant(batch.material);
    if (!previous || LitVariant(previous->material) != variant) lit_[variant]->program.Use();
    DrawBatch(batch, drawInstances_);
    previous = &batch;
    // Batches are not split: with 1200, 1300 and 900 triangles the sum passes 3000 at the third,
    // the flush follows it and the count restarts.
    if (inParts && GlDrawCalls::triangles() - flushedAt >= kFlushTriangles) {
      glFlush();
      flushedAt = GlDrawCalls::triangles();
    }
  }
}

void SceneRenderer::DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen) {
  if (outlineList_.batches().empty()) return;
  outline_.Use();
  glUniformMatrix4fv(outlineViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // Keeps outlines equally thick relative to the screen: at 720 pixels high the scale is 2/3. Clip
  // space spans two units, so a pixel is 2 / width by 2 / height.
  const float pixelScale = static_cast<float>(screen.y) / kOutlineReferenceHeight;
  glUniform2f(outlinePixel_, pixelScale * 2.0f / static_cast<float>(screen.x),
              pixelScale * 2.0f / static_cast<float>(screen.y));
  // Only the hull's back faces: the mesh itself covers the rest.
  glCullFace(GL_FRONT);
  for (const DrawList::Batch& batch : outlineList_.batches()) {
    FrontFaceFor(batch.mirrored);
    DrawBatch(batch, outlineInstances_);
  }
  // The see-through pass expects back faces to be culled again.
  glCullFace(GL_BACK);
}

// Works on a copy, so particles and discs do not alter the gathered value. Runs after the blob
// pass, whose count decides the flag.
float SceneRenderer::Top(glm::ivec2 screen, bool blobShadows) const {
  ScreenTop top = screenTop_;
  // The discs reach out beyond their casters' footprints.
  if (blobShadows) top.AddAll();
  for (const ParticleSystem* system : particleSystems_)
    for (const Particle& p : system->particles()) {
      // A billboard turned any way stays within its corners' distance from the centre.
      const glm::vec3 reach(p.size * 0.5f * std::sqrt(2.0f));
      top.Add({p.position - reach, p.position + reach});
    }
  // Nothing reaches into the screen, so no outline margin is added.
  if (top.top() <= -1.0f) return -1.0f;
  // Outlines push the silhouettes out by their width on screen (two units a screen height).
  const float outlinePixels =
      outlineWidth_ * static_cast<float>(screen.y) / kOutlineReferenceHeight;
  // Width 3 on a 540-pixel-high screen is 1.5 pixels, which adds 2 * 1.5 / 540, about 0.0056; the
  // result is capped at the top edge.
  return std::min(top.top() + 2.0f * outlinePixels / static_cast<float>(screen.y), 1.0f);
}

// Each disc is sized from its caster's world bounds and laid at the sun's ground height. The
// returned count also tells Top whether any discs were drawn.
int SceneRenderer::DrawBlobShadows(const glm::mat4& viewProjection, const Sun& sun) {
  blobShadows_.Clear();
  for (const ShadowCaster& caster : blobCasters_) {
    const Bounds bounds = caster.renderer->mesh->bounds().Through(caster.model);
    blobShadows_.Add(bounds.min, bounds.max, sun.groundHeight, sun.shadowStrength);
  }
  return blobShadows_.Draw(viewProjection);
}

}  // namespace engine
