#pragma once
// The arena's spawn points in three sets (monsters, props, fighters), each picked uniformly at
// random.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RandomPoint : public engine::Behaviour {
 public:
  static engine::Ref<RandomPoint> ins;

  std::vector<engine::Ref<engine::SceneObject>> monsterPos;
  std::vector<engine::Ref<engine::SceneObject>> propPos;
  // The human fighter's start and revive points and the AI fighters' spawn points.
  std::vector<engine::Ref<engine::SceneObject>> playerPos;

  // A uniformly random point of the set. An empty set (or a destroyed point) is a scene error:
  // it is logged and the result is nullptr.
  engine::Transform* GetRandomMonsterPos();
  engine::Transform* GetRandomPlayerPos();
  // One of the three sets with equal chance, whatever their sizes, then a point of it.
  engine::Transform* GetRandomAllPos();

 protected:
  void Awake() override;

 private:
  engine::Transform* Pick(const std::vector<engine::Ref<engine::SceneObject>>& points,
                          const char* setName);
};
