#pragma once
// Engine side: brings components' lifecycle calls in line with their object's state.

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
 public:
  // Awake once the object is live and active in the hierarchy; OnEnable / OnDisable whenever
  // "live, active in the hierarchy and enabled" changes. Components in order, then children.
  static void SyncTree(SceneObject& object);
  static void SyncComponent(Component& component);
  // OnDisable where enabled, then OnDestroy where awake, for the whole tree.
  static void TearDownTree(SceneObject& object);
  static void TearDownComponent(Component& component);
};

}  // namespace engine
