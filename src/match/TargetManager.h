#pragma once
// The two anchors of the battle: every spawned monster is a child of `monster`, every fighter a
// child of `player`. Monsters pick their targets among the fighter anchor's direct children, AI
// fighters theirs among the monster anchor's.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class TargetManager : public engine::Behaviour {
 public:
  static engine::Ref<TargetManager> ins;

  engine::Ref<engine::SceneObject> monster;
  // The human fighter's object must be a child of it in the scene, or no monster targets it.
  engine::Ref<engine::SceneObject> player;

 protected:
  void Awake() override;
};
