#pragma once
// Characters made of primitives: the proportions and colours of one look, and the builder that
// hangs its limbs under a body object as pivots that PoseRig turns.

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace content {

// World units and linear colours. The feet stand at the body object's origin, facing +Z.
struct CharacterShape {
  float legLength = 0.85f;
  float legThickness = 0.2f;
  float torsoHeight = 0.7f;
  float torsoWidth = 0.5f;
  float torsoDepth = 0.3f;
  float headSize = 0.32f;
  float armLength = 0.7f;
  float armThickness = 0.16f;
  float hunch = 0.0f;  // degrees the upper body leans forward at rest
  glm::vec4 skinColor{0.9f, 0.75f, 0.6f, 1.0f};
  glm::vec4 torsoColor{0.3f, 0.4f, 0.6f, 1.0f};
  glm::vec4 legColor{0.2f, 0.2f, 0.25f, 1.0f};
  glm::vec3 eyeGlow{0.0f};  // emissive eyes; black for plain ones
  bool horns = false;
  // A ring of glowing spikes on the head and a spike on each shoulder: only the boss wears it.
  bool crown = false;

  float height() const { return legLength + torsoHeight + headSize; }
};

// The pivots PoseRig turns; each limb's mesh hangs below or sits above its pivot.
struct CharacterRig {
  engine::SceneObject* hips = nullptr;
  engine::SceneObject* torso = nullptr;
  engine::SceneObject* head = nullptr;
  engine::SceneObject* armL = nullptr;
  engine::SceneObject* armR = nullptr;
  engine::SceneObject* legL = nullptr;
  engine::SceneObject* legR = nullptr;
};

// Builds the limbs under body, with a blob shadow under the torso.
CharacterRig BuildCharacter(engine::SceneObject& body, const CharacterShape& shape);

}  // namespace content
