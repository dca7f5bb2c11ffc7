/*
 * Builds one pooled object that holds a hidden physics body for each monster kind. The bodies go
 * into the manager's list in kind order, so a list index is also an index into MonsterKinds. Each
 * body carries the physics and the Animator, while a child figure carries the visible limbs that
 * PoseRig turns.
 */
#include "content/characters/MonsterRagdollTemplate.h"

#include <memory>
#include <string>

#include "content/characters/CharacterAnimations.h"
#include "content/characters/MonsterKinds.h"
#include "content/characters/PoseRig.h"
#include "content/characters/RagdollBody.h"
#include "content/characters/RagdollFade.h"
#include "monsters/EnemyRagdollManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace content {

namespace {

using engine::SceneObject;

// The physics body sits at the character's middle so it topples about its centre of mass;
// the character hangs below it from the feet up.
SceneObject& AddBody(SceneObject& root, int kindIndex) {
  const MonsterKind& kind = MonsterKinds()[kindIndex];
  const float height = kind.shape.height();
  SceneObject& body = root.CreateChild("Ragdoll_" + std::to_string(kindIndex) + "_" + kind.name);
  // Half the height up, and the figure hangs down by the same half, so the feet meet the root's
  // origin. Kind 0 is 0.8 + 0.7 + 0.34 = 1.84 high: the body sits at 0.92 and the figure at -0.92
  // below it.
  body.transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});

  auto& physics = body.AddComponent<engine::Rigidbody>();
  physics.SetMass(kRagdollMass);
  physics.SetDrag(kRagdollDrag);
  physics.SetAngularDrag(kRagdollAngularDrag);
  physics.sleepAfter = kRagdollSleepAfter;
  // A box lies still once down; a capsule would roll across the arena.
  auto& solid = body.AddComponent<engine::BoxCollider>();
  solid.SetSize({kind.shape.torsoWidth, height, kind.shape.torsoDepth + 0.1f});
  body.AddComponent<RagdollBody>();

  auto& animator = body.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(MonsterRagdollAnimatorController());
  SceneObject& figure = body.CreateChild("Figure");
  figure.transform().SetLocalPosition({0.0f, -height * 0.5f, 0.0f});
  const CharacterRig rig = BuildCharacter(figure, kind.shape);
  auto& pose = body.AddComponent<PoseRig>();
  // The rig is bound to the figure, not to the body, whose transform belongs to the Rigidbody.
  pose.Bind(animator, figure, rig);
  pose.limbsOnlyOurs = true;
  pose.hipHeight = kind.shape.legLength;
  pose.hunch = kind.shape.hunch;
  body.SetActive(false);
  return body;
}

std::unique_ptr<SceneObject> BuildRagdoll() {
  auto root = SceneObject::Make("EnemyRagdoll");
  auto& manager = root->AddComponent<EnemyRagdollManager>();
  for (int kind = 0; kind < kMonsterKindCount; ++kind)
    manager.ragdoll.push_back(&AddBody(*root, kind));
  root->AddComponent<RagdollFade>();
  // Comes after the loop, because the bodies and their limbs must already hang under the root to
  // get the layer.
  root->SetLayerRecursively(kRagdollLayer);
  return root;
}

}  // namespace

engine::Prefab MonsterRagdollPrefab() {
  return engine::Prefab("EnemyRagdoll", [] { return BuildRagdoll(); });
}

}  // namespace content
