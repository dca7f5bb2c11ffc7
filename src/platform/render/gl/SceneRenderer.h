#pragma once
// Draws the scene from a camera. The active meshes become a draw list (static scenery merged
// first), sorted by state and drawn instanced: the solid meshes lit by the directional light
// and the ambient light, outlines for meshes under an enabled Outline, blob shadows, then the
// see-through meshes from far to near, and the particles.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/gl/BlobShadows.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/InstanceBuffer.h"
#include "platform/render/gl/ParticleRenderer.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Outline;
class ParticleSystem;
class SceneObject;

class SceneRenderer {
 public:
  // Outline widths are authored for this screen height (pixels).
  static constexpr float kOutlineReferenceHeight = 1080.0f;

  struct Stats {
    int meshes = 0;
    int outlines = 0;
    int shadows = 0;
    int particles = 0;
    int draws = 0;  // draw calls of the scene
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background and draws every active mesh of the running engine.
  Stats Draw(const Camera& camera, glm::ivec2 screen);
  GpuMeshCache& meshes() { return meshes_; }

 private:
  struct Sun {
    glm::vec3 towardLight;
    glm::vec3 color;
    glm::vec3 ambient;
    float groundHeight;
    float shadowStrength;
  };
  struct LitUniforms {
    GLint viewProjection, unlit, towardLight, lightColor, ambient;
  };

  void Gather(const SceneObject& object, const glm::mat4& parent, const Outline* outline,
              glm::vec3 eye);
  void AddRenderer(const MeshRenderer& renderer, const Outline* outline, const glm::mat4& model,
                   glm::vec3 eye);
  void BuildLists();
  Sun FindSun() const;
  void DrawLit(bool seeThrough, const glm::mat4& viewProjection, const Sun& sun);
  void DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen);
  void DrawBatch(const DrawList::Batch& batch, const InstanceBuffer& instances);

  GpuMeshCache meshes_;
  GlProgram lit_;
  LitUniforms litUniforms_;
  GlProgram outline_;
  GLint outlineViewProjection_, outlinePixel_;
  BlobShadows blobShadows_;
  ParticleRenderer particles_;

  DrawList drawList_;
  DrawList outlineList_;
  StaticBatch static_;
  InstanceBuffer drawInstances_;
  InstanceBuffer outlineInstances_;
  std::vector<const Light*> lights_;
  std::vector<const ParticleSystem*> particleSystems_;
  struct ShadowCaster {
    const MeshRenderer* renderer;
    glm::mat4 model;
  };
  std::vector<ShadowCaster> blobCasters_;
  int meshCount_ = 0;
};

}  // namespace engine
