#pragma once
// Draws the scene from a camera: solid meshes lit by the directional light and the ambient
// light, outlines for meshes under an enabled Outline, soft blob shadows on the ground, then the
// see-through meshes from far to near, and the particles.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/UnitQuad.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Outline;
class ParticleSystem;
class SceneObject;

class SceneRenderer {
 public:
  // How far a blob shadow reaches beyond the mesh's footprint: a little, so it shows around feet.
  static constexpr float kShadowSpread = 1.15f;
  // Height above the ground (world units) at which a shadow has faded out; jumps and ragdolls
  // tossed up lose their shadow gradually.
  static constexpr float kShadowFadeHeight = 4.0f;
  // Outline widths are authored for this screen height (pixels).
  static constexpr float kOutlineReferenceHeight = 1080.0f;

  struct Stats {
    int meshes = 0;
    int outlines = 0;
    int shadows = 0;
    int particles = 0;
  };

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background and draws every active mesh of the running engine.
  Stats Draw(const Camera& camera, glm::ivec2 screen);
  GpuMeshCache& meshes() { return meshes_; }

 private:
  struct Item {
    const MeshRenderer* renderer;
    const Outline* outline;  // the innermost enabled one above, or nullptr
    glm::mat4 model;
    float distance;  // from the camera, for sorting see-through meshes
  };
  struct Sun {
    glm::vec3 towardLight;
    glm::vec3 color;
    glm::vec3 ambient;
    float groundHeight;
    float shadowStrength;
  };

  void Gather(const SceneObject& object, const glm::mat4& parent, const Outline* outline,
              glm::vec3 eye);
  Sun FindSun() const;
  void DrawLit(const std::vector<const Item*>& items, const glm::mat4& viewProjection,
               const Sun& sun);
  void DrawOutlines(const glm::mat4& viewProjection, glm::ivec2 screen);
  int DrawShadows(const glm::mat4& viewProjection, const Sun& sun);

  GpuMeshCache meshes_;
  GlProgram lit_;
  GLint litModel_, litViewProjection_, litNormalMatrix_, litColor_, litEmissive_, litUnlit_,
      litTowardLight_, litLightColor_, litAmbient_;
  GlProgram outline_;
  GLint outlineModel_, outlineViewProjection_, outlineNormalMatrix_, outlineOffset_, outlineColor_;
  GlProgram shadow_;
  GLint shadowCenter_, shadowRadius_, shadowViewProjection_, shadowStrength_;
  UnitQuad quad_;
  ParticleRenderer particles_;

  std::vector<Item> items_;
  std::vector<const Light*> lights_;
  std::vector<const ParticleSystem*> particleSystems_;
};

}  // namespace engine
