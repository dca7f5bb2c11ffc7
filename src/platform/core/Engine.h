#pragma once
// The running world: the scene's objects and the persistent ones, the frame loop, game time,
// the random source, routines, deferred destroys, scene loading and the platform services.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace engine {

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A stall never turns into a jump through walls.
  static constexpr float kMaxDeltaTime = 0.1f;

  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread's run; there is one at a time.
  static Engine* Current() { return current_; }

  // ---- the frame ----
  // One frame: input → fixed steps → Update → routines → navigation → animation → LateUpdate →
  // draw → end-of-frame routines → deferred destroys → a pending scene load.
  void Step(float deltaTime);

  double time() const { return time_; }
  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  // The frame's length even while paused: what the audio mixer and the run's clock count.
  float unscaledFrameTime() const { return frameTime_; }
  // Seconds of frames run, paused ones included: scripts' waits and run limits count these, so
  // a paused game never holds a run up.
  double unscaledTime() const { return unscaledTime_; }
  long long frameCount() const { return frameCount_; }
  Random& random() { return random_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  RoutineScheduler& routines() { return routines_; }

  // ---- pause ----
  // Game time stops from the next frame on: no fixed steps, no routines, no navigation and no
  // animation; Update and LateUpdate reach only the behaviours that run while paused (the
  // menus). Input, pointer events and drawing go on.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // ---- scenes ----
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(int index, SceneBuilder builder);
  bool HasScene(int index) const { return scenes_.count(index) != 0; }
  // Loads at the end of the current frame.
  std::shared_ptr<AsyncOperation> LoadScene(int index);
  // Loads at once; for start-up, outside a frame.
  void LoadSceneNow(int index);
  int activeSceneIndex() const { return sceneIndex_; }
  void DontDestroyOnLoad(SceneObject& object);

  // ---- objects ----
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Places a built tree: at the template's own placement, or at a world placement, as a root.
  SceneObject& Instantiate(const Prefab& prefab);
  SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                           const glm::quat& rotation);
  // Under a parent, with the template's local placement taken relative to it.
  SceneObject& Instantiate(const Prefab& prefab, Transform& parent);
  // Under a parent, at a world placement.
  SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                           const glm::quat& rotation, Transform& parent);
  // Adopts a detached tree into the running scene under parent (or as a root) and wakes it.
  SceneObject& Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Roots of the scene and of the persistent set, in hierarchy order (persistent first).
  std::vector<SceneObject*> Roots() const;
  SceneObject* Find(const std::string& name) const;  // active objects only, hierarchy order

  // ---- services ----
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    const size_t slot = SystemSlot<T>();
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // ---- engine side, for SceneObject and Component ----
  // A behaviour or object added, removed or moved in the hierarchy.
  void MarkBehavioursDirty() { behavioursDirty_ = true; }
  // Only whether this behaviour is enabled changed: the hierarchy order still holds, and the
  // pass lists take it in or leave it out before the next pass.
  void MarkBehaviourActivityChanged(Behaviour& behaviour) { changed_.push_back(&behaviour); }
  void QueueStart(Behaviour& behaviour);

 private:
  friend class SceneObject;
  std::vector<std::unique_ptr<SceneObject>>& RootList(SceneObject& root);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
  void PutRoot(std::unique_ptr<SceneObject> root, bool persistent);

  void RunStarts();
  // A behaviour in a pass list, by its place in allBehaviours_.
  struct Listed {
    size_t order;
    Behaviour* behaviour;
  };
  void RefreshBehaviours();
  void CollectBehaviours();
  void RebuildPassLists();
  void PatchPassLists();
  void MergeInto(std::vector<Listed>& list, unsigned char pass);
  // Calls fn on each enabled, started behaviour of a pass's list (pass: one of Behaviour's pass
  // bits) in hierarchy order.
  template <class Fn>
  void ForEachBehaviour(const std::vector<Listed>& list, unsigned char pass, Fn&& fn);
  void FixedSteps();
  void FlushDestroys();
  void DestroyNow(std::unique_ptr<SceneObject> tree);
  void PerformSceneLoad();

  static inline Engine* current_ = nullptr;
  Engine* previous_ = nullptr;

  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  float frameTime_ = 0.0f;
  double unscaledTime_ = 0.0;
  bool paused_ = false;
  float fixedAccumulator_ = 0.0f;
  bool inFixedStep_ = false;
  long long frameCount_ = 0;
  Random random_;
  MainThreadQueue mainThread_;

  std::map<int, SceneBuilder> scenes_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  std::shared_ptr<AsyncOperation> pendingLoad_;

  std::vector<std::unique_ptr<SceneObject>> persistentRoots_;
  std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;

  bool behavioursDirty_ = true;
  bool listsStale_ = true;
  std::vector<Behaviour*> allBehaviours_;  // every live one, hierarchy order, enabled or not
  // The enabled ones among them, same order, less those that sit the pass out: a crowd's
  // behaviours mostly do their work in one pass of the three.
  std::vector<Listed> updates_;
  std::vector<Listed> fixedUpdates_;
  std::vector<Listed> lateUpdates_;
  // Switched on or off (or found to sit a pass out) since the lists were last brought up to
  // date; only looked at while the hierarchy is as allBehaviours_ has it.
  std::vector<Behaviour*> changed_;
  std::vector<Listed> changes_;  // changed_ by place, for the merge
  std::vector<Listed> merged_;
  std::vector<Ref<Behaviour>> startQueue_;
  RoutineScheduler routines_;

  // A number for each type of system, the same in every engine: a frame asks for systems by
  // type many times (each name label for the input's screen size), and a place in a list is
  // found without comparing type names.
  static size_t NextSystemSlot();
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemsBySlot_;  // by SystemSlot; null where none was added
};

}  // namespace engine
