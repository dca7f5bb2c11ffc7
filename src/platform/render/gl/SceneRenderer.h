#pragma once
// Draws the scene from a camera. The active meshes become draw lists (static scenery merged
// first), sorted by state and drawn instanced: the shadow casters into the sun's shadow map,
// then the solid meshes lit by the sun, the sky and the ground, outlines for meshes under an
// enabled Outline, blob shadows where there is no shadow map, the see-through meshes from far
// to near, and the particles.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/ScreenTop.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gl/BlobShadows.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/InstanceBuffer.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/ShadowMap.h"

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
  // World units above the static scenery that the shadow map still reaches: characters, a
  // jumping boss and ragdolls thrown up keep their shadows.
  static constexpr float kShadowHeadroom = 8.0f;

  struct Stats {
    int meshes = 0;
    int culled = 0;  // of those, left out of the view as wholly outside it
    int outlines = 0;
    int shadows = 0;  // blob shadows drawn
    int particles = 0;
    int draws = 0;                  // draw calls of the scene, the shadow map's included
    long long triangles = 0;        // handed to the rasteriser, the shadow map's included
    long long shadowTriangles = 0;  // of those, the shadow map's
    bool shadowMap = false;
    // Normalised y (1 the top) above which the frame shows only the background.
    float top = 1.0f;
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background and draws every active mesh of the running engine.
  Stats Draw(const Camera& camera, glm::ivec2 screen);
  GpuMeshCache& meshes() { return meshes_; }
  const std::string& shadowMapError() const { return shadowMap_.error(); }

 private:
  struct Sun {
    glm::vec3 towardLight;
    glm::vec3 color;
    glm::vec3 sky, ground;
    float groundHeight;
    float shadowStrength;
    bool shadowMap;
    glm::vec3 fog;  // start, 1 / length or 0, density
  };
  struct LitUniforms {
    GLint viewProjection, lightViewProjection, normalOffset, towardLight, lightColor, sky, ground,
        eye, fogColor, fog, shadows, shadowMap;
  };
  // The lit program built for one surface (or for unlit meshes), with its uniforms.
  struct LitProgram {
    explicit LitProgram(const std::string& defines);
    GlProgram program;
    LitUniforms uniforms;
  };
  struct ShadowCaster {
    const MeshRenderer* renderer;
    glm::mat4 model;
  };

  void Gather(const SceneObject& object, const glm::mat4& parent, const Outline* outline,
              glm::vec3 eye);
  void AddRenderer(const MeshRenderer& renderer, const Outline* outline, const glm::mat4& model,
                   glm::vec3 eye);
  void BuildLists();
  Sun FindSun() const;
  Bounds ShadowBounds() const;
  bool DrawShadowMap(const Sun& sun, glm::mat4& lightViewProjection);
  void DrawLit(bool seeThrough, const Camera& camera, const glm::mat4& viewProjection,
               const Sun& sun, const glm::mat4& lightViewProjection, bool shadows);
  void DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen);
  int DrawBlobShadows(const glm::mat4& viewProjection, const Sun& sun);
  void DrawBatch(const DrawList::Batch& batch, const InstanceBuffer& instances);
  float Top(glm::ivec2 screen, bool blobShadows) const;

  GpuMeshCache meshes_;
  // By LitVariant: one per surface, the unlit one last.
  std::vector<std::unique_ptr<LitProgram>> lit_;
  GlProgram outline_;
  GLint outlineViewProjection_, outlinePixel_;
  GlProgram depth_;
  GLint depthLightViewProjection_;
  ShadowMap shadowMap_;
  BlobShadows blobShadows_;
  ParticleRenderer particles_;

  DrawList drawList_;
  DrawList casterList_;
  DrawList outlineList_;
  StaticBatch static_;
  InstanceBuffer drawInstances_;
  InstanceBuffer casterInstances_;
  InstanceBuffer outlineInstances_;
  std::vector<const Light*> lights_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<ShadowCaster> blobCasters_;
  Bounds casterBounds_;
  bool anyCaster_ = false;
  int meshCount_ = 0;
  float focalPixels_ = 1.0f;              // this frame's, for the far meshes
  ViewFrustum frustum_{glm::mat4(1.0f)};  // this frame's view
  ScreenTop screenTop_{glm::mat4(1.0f)};  // of what this frame draws
  bool flushInParts_ = false;             // see kFlushTriangles
  float outlineWidth_ = 0.0f;             // the widest of this frame's, reference pixels
  int culled_ = 0;
};

}  // namespace engine
