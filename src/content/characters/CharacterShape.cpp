#include "content/characters/CharacterShape.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Mesh;
using engine::SceneObject;

// Unit primitives shared by every character, scaled per limb, so each is one instanced draw
// for the whole crowd. Segments enough that heads and limbs read round up close; no more, as
// every vertex is shaded twice a frame (shadow map and view) for a crowd of thirty.
constexpr int kLimbSegments = 16;
constexpr int kHeadSegments = 20;
constexpr int kHeadRings = 12;
// The shadow map's texels are a hand's width on the figures, so their shadows are cast by
// coarser stand-ins: a limb two or three texels thick casts the same shadow from six sides as
// from sixteen, and every vertex of the crowd is shaded on the main thread of a software
// rasteriser.
constexpr int kShadowLimbSegments = 6;
constexpr int kShadowHeadSegments = 8;
constexpr int kShadowHeadRings = 4;
// Eyes are a few pixels across even up close.
constexpr int kEyeSegments = 10;
constexpr int kEyeRings = 6;
// Farther off, parts are drawn with coarser meshes once they span fewer pixels on screen (the
// diagonal of their bounds) than these: there the coarser outline strays about a pixel from the
// round one.
constexpr int kMidLimbSegments = 12;
constexpr float kMidLimbPixels = 200.0f;
constexpr int kMidHeadSegments = 14;
constexpr int kMidHeadRings = 9;
constexpr float kMidHeadPixels = 180.0f;
constexpr int kFarLimbSegments = 8;
constexpr float kFarLimbPixels = 90.0f;
constexpr int kFarHeadSegments = 10;
constexpr int kFarHeadRings = 6;
constexpr float kFarHeadPixels = 80.0f;
constexpr int kFarChestSegments = 8;
constexpr float kFarChestPixels = 120.0f;
constexpr int kFarEyeSegments = 6;
constexpr int kFarEyeRings = 4;
constexpr float kFarEyePixels = 16.0f;

// A primitive drawn in view, the coarser ones drawn farther off, and the one that casts its
// shadow.
struct Primitive {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Mesh> shadow;
  std::shared_ptr<const Mesh> far = nullptr;
  float farPixels = 0.0f;
  std::shared_ptr<const Mesh> mid = nullptr;
  float midPixels = 0.0f;
};

const Primitive& UnitCapsule() {
  static const Primitive p{
      Mesh::Capsule(0.5f, 2.0f, kLimbSegments),    Mesh::Capsule(0.5f, 2.0f, kShadowLimbSegments),
      Mesh::Capsule(0.5f, 2.0f, kFarLimbSegments), kFarLimbPixels,
      Mesh::Capsule(0.5f, 2.0f, kMidLimbSegments), kMidLimbPixels};
  return p;
}
// The chest: a box with its edges rounded off, a third of its half-size deep.
const Primitive& UnitChest() {
  static const Primitive p{
      Mesh::RoundedBox(glm::vec3(1.0f), 0.3f, 12), Mesh::RoundedBox(glm::vec3(1.0f), 0.3f, 4),
      Mesh::RoundedBox(glm::vec3(1.0f), 0.3f, kFarChestSegments), kFarChestPixels};
  return p;
}
const Primitive& UnitSphere() {
  static const Primitive p{Mesh::Sphere(0.5f, kHeadSegments, kHeadRings),
                           Mesh::Sphere(0.5f, kShadowHeadSegments, kShadowHeadRings),
                           Mesh::Sphere(0.5f, kFarHeadSegments, kFarHeadRings),
                           kFarHeadPixels,
                           Mesh::Sphere(0.5f, kMidHeadSegments, kMidHeadRings),
                           kMidHeadPixels};
  return p;
}
// Eyes sit in the head's shadow: they cast none of their own.
const Primitive& UnitEye() {
  static const Primitive p{Mesh::Sphere(0.5f, kEyeSegments, kEyeRings), nullptr,
                           Mesh::Sphere(0.5f, kFarEyeSegments, kFarEyeRings), kFarEyePixels};
  return p;
}
// Spikes: a capsule narrowed to a point by its scale.
const Primitive& UnitSpike() {
  static const auto mesh = Mesh::Capsule(0.5f, 2.0f, 8);
  static const Primitive p{mesh, mesh};
  return p;
}

const glm::vec4 kCrownColour{0.95f, 0.75f, 0.2f, 1.0f};
const glm::vec3 kCrownGlow{0.6f, 0.35f, 0.05f};
constexpr int kCrownSpikes = 5;

engine::Material Paint(const glm::vec4& color, const glm::vec3& glow = glm::vec3(0.0f)) {
  engine::Material m;
  m.color = color;
  m.emissive = glow;
  m.surface = engine::Surface::Character;
  return m;
}

SceneObject& Part(SceneObject& parent, const char* name, const Primitive& primitive,
                  const glm::vec3& position, const glm::vec3& scale, const engine::Material& m) {
  SceneObject& part = parent.CreateChild(name);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  auto& renderer = part.AddComponent<engine::MeshRenderer>(primitive.mesh, m);
  renderer.shadowMesh = primitive.shadow;
  renderer.castShadows = primitive.shadow != nullptr;
  renderer.farMesh = primitive.far;
  renderer.farPixels = primitive.farPixels;
  renderer.midMesh = primitive.mid;
  renderer.midPixels = primitive.midPixels;
  return part;
}

SceneObject& Pivot(SceneObject& parent, const char* name, const glm::vec3& position) {
  SceneObject& pivot = parent.CreateChild(name);
  pivot.transform().SetLocalPosition(position);
  return pivot;
}

// A limb hanging straight down from its pivot: a capsule of the limb's length.
SceneObject& Limb(SceneObject& parent, const char* name, const glm::vec3& at, float length,
                  float thickness, const engine::Material& m) {
  SceneObject& pivot = Pivot(parent, name, at);
  Part(pivot, "Mesh", UnitCapsule(), {0, -length * 0.5f, 0}, {thickness, length * 0.5f, thickness},
       m);
  return pivot;
}

SceneObject& Spike(SceneObject& parent, const glm::vec3& at, float length, float width,
                   float tiltDegrees, float turnDegrees) {
  const engine::Material gold = Paint(kCrownColour, kCrownGlow);
  SceneObject& pivot = Pivot(parent, "Spike", at);
  pivot.transform().SetLocalRotation(glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1, 0, 0)));
  Part(pivot, "Mesh", UnitSpike(), {0, length * 0.5f, 0}, {width, length * 0.5f, width}, gold);
  return pivot;
}

// Spikes round the top of the head, leaning out, and one up from each shoulder.
void AddCrown(const CharacterRig& rig, const CharacterShape& s) {
  const float h = s.headSize;
  for (int i = 0; i < kCrownSpikes; ++i) {
    const float turn = 360.0f * static_cast<float>(i) / kCrownSpikes;
    const glm::vec3 at = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) *
                         glm::vec3(0.0f, h * 0.85f, h * 0.3f);
    Spike(*rig.head, at, h * 0.7f, h * 0.16f, 20.0f, turn);
  }
  for (float side : {-1.0f, 1.0f})
    Spike(*rig.torso, {side * s.torsoWidth * 0.42f, s.torsoHeight * 0.95f, 0.0f},
          s.torsoHeight * 0.45f, s.torsoWidth * 0.14f, 25.0f, side * 90.0f);
}

}  // namespace

CharacterRig BuildCharacter(SceneObject& body, const CharacterShape& s) {
  CharacterRig rig;
  const engine::Material skin = Paint(s.skinColor);
  const engine::Material torso = Paint(s.torsoColor);
  const engine::Material legs = Paint(s.legColor);

  rig.hips = &Pivot(body, "Hips", {0, s.legLength, 0});
  const float hipSpread = s.torsoWidth * 0.28f;
  rig.legL = &Limb(*rig.hips, "LegL", {-hipSpread, 0, 0}, s.legLength, s.legThickness, legs);
  rig.legR = &Limb(*rig.hips, "LegR", {hipSpread, 0, 0}, s.legLength, s.legThickness, legs);

  rig.torso = &Pivot(*rig.hips, "Torso", {0, 0, 0});
  auto& chest = Part(*rig.torso, "Chest", UnitChest(), {0, s.torsoHeight * 0.5f, 0},
                     {s.torsoWidth, s.torsoHeight, s.torsoDepth}, torso);
  chest.GetComponent<engine::MeshRenderer>()->blobShadow = true;

  const float shoulder = s.torsoHeight * 0.92f;
  const float armOut = s.torsoWidth * 0.5f + s.armThickness * 0.5f;
  rig.armL = &Limb(*rig.torso, "ArmL", {-armOut, shoulder, 0}, s.armLength, s.armThickness, skin);
  rig.armR = &Limb(*rig.torso, "ArmR", {armOut, shoulder, 0}, s.armLength, s.armThickness, skin);

  rig.head = &Pivot(*rig.torso, "Head", {0, s.torsoHeight, 0});
  Part(*rig.head, "Skull", UnitSphere(), {0, s.headSize * 0.5f, 0}, glm::vec3(s.headSize), skin);
  const engine::Material eyes = Paint({0.05f, 0.05f, 0.05f, 1.0f}, s.eyeGlow);
  const float eye = s.headSize * 0.16f;
  for (float side : {-1.0f, 1.0f})
    Part(*rig.head, "Eye", UnitEye(),
         {side * s.headSize * 0.2f, s.headSize * 0.58f, s.headSize * 0.45f}, glm::vec3(eye), eyes);
  if (s.horns) {
    for (float side : {-1.0f, 1.0f}) {
      auto& horn =
          Part(*rig.head, "Horn", UnitCapsule(), {side * s.headSize * 0.35f, s.headSize * 0.95f, 0},
               {eye, s.headSize * 0.22f, eye}, legs);
      horn.transform().SetLocalRotation(
          glm::angleAxis(glm::radians(-side * 25.0f), glm::vec3(0, 0, 1)));
    }
  }
  if (s.crown) AddCrown(rig, s);
  return rig;
}

}  // namespace content
