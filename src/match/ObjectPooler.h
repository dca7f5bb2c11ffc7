#pragma once
// The battle's object pools: queues of reusable scene objects (monsters, ragdolls, bullets,
// impacts, floating texts) keyed by a pool tag, all made on the first frame and afterwards only
// switched on when taken and off when returned. Taking is first in, first out.

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

class ObjectPooler : public engine::Behaviour {
 public:
  // One pool as the scene configures it.
  struct Pool {
    std::string tag;                         // unique within listPool
    engine::Prefab prefabsPool;              // what the pool's objects are made from
    engine::Ref<engine::SceneObject> group;  // their parent
    int size = 0;  // objects made on the first frame; the pool never grows itself
    // "<tag>Overload" once each time the pool runs dry rather than at every take: the guns ask
    // their bullet pool at every shot.
    bool overloadOnce = false;
  };

  static engine::Ref<ObjectPooler> ins;

  std::vector<Pool> listPool;
  // The objects available now, per tag; a taken object is in no queue until it is returned.
  std::unordered_map<std::string, std::deque<engine::Ref<engine::SceneObject>>> poolDic;

  // Builds every pool of listPool, in list order. Runs on the first frame.
  void Inits();
  // The oldest available object of the pool, placed and switched on; nullptr (and the log line
  // "<tag>Overload", for an overloadOnce pool only until an object comes back) when the pool is
  // empty, or a log line when no pool has that tag.
  engine::SceneObject* SpawnFormPool(const std::string& tag, const glm::vec3& position,
                                     const glm::quat& rotation);
  // Appends the object to the pool's queue and switches it off. An object already in the
  // queue (returned twice: a bullet that meets a monster and a wall in one step) stays queued
  // once, so it is never handed out twice; the second return is logged.
  void EnQueueObject(const std::string& tag, engine::SceneObject& objectToDestroy);

  // Objects available now under the tag (0 for an unknown tag).
  int Available(const std::string& tag) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ReportEmpty(const std::string& tag);

  // The overloadOnce pools whose emptiness has been logged since they last had an object.
  std::unordered_set<std::string> reportedDry_;
};
