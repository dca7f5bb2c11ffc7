#include "content/characters/CharacterShape.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Mesh;
using engine::SceneObject;

// Unit primitives shared by every character, scaled per limb.
const std::shared_ptr<const Mesh>& UnitCapsule() {
  static const auto mesh = Mesh::Capsule(0.5f, 2.0f, 16);
  return mesh;
}
const std::shared_ptr<const Mesh>& UnitBox() {
  static const auto mesh = Mesh::Box(glm::vec3(1.0f));
  return mesh;
}
const std::shared_ptr<const Mesh>& UnitSphere() {
  static const auto mesh = Mesh::Sphere(0.5f, 16, 10);
  return mesh;
}

engine::Material Paint(const glm::vec4& color, const glm::vec3& glow = glm::vec3(0.0f)) {
  engine::Material m;
  m.color = color;
  m.emissive = glow;
  m.surface = engine::Surface::Character;
  return m;
}

SceneObject& Part(SceneObject& parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                  const glm::vec3& position, const glm::vec3& scale, const engine::Material& m) {
  SceneObject& part = parent.CreateChild(name);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  part.AddComponent<engine::MeshRenderer>(mesh, m);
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
  auto& chest = Part(*rig.torso, "Chest", UnitBox(), {0, s.torsoHeight * 0.5f, 0},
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
    Part(*rig.head, "Eye", UnitSphere(),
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
  return rig;
}

}  // namespace content
