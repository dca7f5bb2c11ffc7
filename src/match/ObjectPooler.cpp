/*
 * Moves scene objects between per-tag queues and the running battle. Inits fills the queues with
 * inactive objects, SpawnFormPool takes from the front and EnQueueObject puts back at the end, so
 * an object rests as long as possible before it is used again. An empty queue is reported through
 * ReportEmpty, whose record of dry pools is cleared by the next accepted return. Until Inits has
 * run there are no queues, and a take finds no pool.
 */
#include "match/ObjectPooler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

engine::Ref<ObjectPooler> ObjectPooler::ins;

void ObjectPooler::Awake() {
  ins = this;
}

void ObjectPooler::Start() {
  Inits();
}

void ObjectPooler::Inits() {
  poolDic.clear();
  reportedDry_.clear();
  for (const Pool& pool : listPool) {
    if (poolDic.count(pool.tag)) {
      engine::Log::Line("pool " + pool.tag + " is configured twice; the first one is kept");
      continue;
    }
    if (!pool.prefabsPool && pool.size > 0) {
      engine::Log::Line("pool " + pool.tag + " has no template; it stays empty");
      // Indexing creates the empty queue, so later takes report an empty pool rather than an
      // unknown tag.
      poolDic[pool.tag];
      continue;
    }
    auto& queue = poolDic[pool.tag];
    for (int i = 0; i < pool.size; ++i) {
      engine::SceneObject& object = engine::Instantiate(pool.prefabsPool);
      object.SetActive(false);
      object.SetParent(pool.group.get(), true);
      queue.emplace_back(object);
    }
  }
}

engine::SceneObject* ObjectPooler::SpawnFormPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::quat& rotation) {
  auto it = poolDic.find(tag);
  if (it == poolDic.end()) {
    engine::Log::Line("no pool has the tag " + tag);
    return nullptr;
  }
  auto& queue = it->second;
  // An object destroyed while queued (it fell under the floor) is skipped, not handed out.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    ReportEmpty(tag);
    return nullptr;
  }
  engine::SceneObject* object = queue.front().get();
  queue.pop_front();
  // Placed while still inactive, so code that runs on being switched on already sees the new
  // position and rotation.
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  object->SetActive(true);
  return object;
}

void ObjectPooler::EnQueueObject(const std::string& tag, engine::SceneObject& objectToDestroy) {
  auto it = poolDic.find(tag);
  if (it == poolDic.end()) {
    engine::Log::Line("no pool has the tag " + tag + "; " + objectToDestroy.name() +
                      " is only switched off");
    objectToDestroy.SetActive(false);
    return;
  }
  auto& queue = it->second;
  // A linear look: pools are a few dozen objects, returns a few dozen a second.
  for (const auto& queued : queue) {
    if (queued.get() != &objectToDestroy) continue;
    engine::Log::Line(objectToDestroy.name() + " is already in the pool " + tag +
                      "; the second return is ignored");
    return;
  }
  queue.emplace_back(objectToDestroy);
  objectToDestroy.SetActive(false);
  reportedDry_.erase(tag);
}

void ObjectPooler::ReportEmpty(const std::string& tag) {
  const auto pool =
      std::find_if(listPool.begin(), listPool.end(), [&](const Pool& p) { return p.tag == tag; });
  const bool once = pool != listPool.end() && pool->overloadOnce;
  // insert reports false for a tag already recorded, so with overloadOnce three takes in a row
  // from a dry pool log one line.
  if (once && !reportedDry_.insert(tag).second) return;
  engine::Log::Line(tag + "Overload");
}

int ObjectPooler::Available(const std::string& tag) const {
  auto it = poolDic.find(tag);
  if (it == poolDic.end()) return 0;
  // Counted one by one because a destroyed object stays queued as an empty reference until a take
  // reaches it: five queued with two destroyed gives 3.
  int count = 0;
  for (const auto& object : it->second)
    if (object) ++count;
  return count;
}
