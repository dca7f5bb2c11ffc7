#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void ContactTracker::BeginStep() {
  seen_.clear();
}

void ContactTracker::Add(const Side& first, const Side& second, const glm::vec3& normalOnSecond,
                         float separation, float time, bool trigger) {
  // Pairs are kept with the lower id as a, so the same pair seen either way round meets itself.
  const bool swap = first.id > second.id;
  const Side& a = swap ? second : first;
  const Side& b = swap ? first : second;
  const glm::vec3 normalTowardA = swap ? -normalOnSecond : normalOnSecond;

  auto [it, fresh] = seen_.try_emplace(Key(a.id, b.id));
  Pair& pair = it->second;
  if (fresh) {
    pair.a = a.collider;
    pair.b = b.collider;
    pair.idA = a.id;
    pair.idB = b.id;
    pair.trigger = trigger;
    pair.order = seen_.size();
    pair.velocityA = a.velocity;
    pair.velocityB = b.velocity;
  }
  pair.time = std::min(pair.time, time);
  if (pair.pointsForA.size() < kMaxPoints)
    pair.pointsForA.push_back({b.point, normalTowardA, separation, a.collider, b.collider});
}

void ContactTracker::EndStep() {
  events_.clear();
  std::vector<std::pair<uint64_t, const Pair*>> parted;
  for (auto& [key, pair] : touching_)
    if (pair.trigger && !seen_.count(key)) parted.emplace_back(key, &pair);
  // Ids follow creation order, so sorting by them gives the same order in every run.
  std::sort(parted.begin(), parted.end());
  for (auto& [key, pair] : parted) events_.push_back({Kind::TriggerExit, *pair});

  std::vector<const Pair*> began;
  for (auto& [key, pair] : seen_)
    if (!touching_.count(key)) began.push_back(&pair);
  std::sort(began.begin(), began.end(), [](const Pair* l, const Pair* r) {
    return l->time != r->time ? l->time < r->time : l->order < r->order;
  });
  for (const Pair* pair : began)
    events_.push_back({pair->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *pair});

  touching_ = std::move(seen_);
  seen_.clear();
  for (auto& [key, pair] : touching_) pair.pointsForA.clear();  // only enters need them
}

void ContactTracker::Forget(uint32_t id) {
  std::erase_if(touching_, [id](const auto& entry) {
    return entry.second.idA == id || entry.second.idB == id;
  });
}

void ContactTracker::Dispatch() {
  // Taken out first: a callback may start another collider's life, never this list's.
  const std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& event : events) {
    Deliver(event, true);
    Deliver(event, false);
  }
}

std::vector<Ref<Behaviour>> ContactTracker::Listeners(Collider& collider) {
  // Every behaviour on the collider's object and on its body's object, as the familiar engines
  // do; disabled behaviours too, so that a contact can wake one up.
  std::vector<Ref<Behaviour>> out;
  auto collect = [&out](SceneObject& object) {
    for (auto& c : object.components())
      if (Behaviour* b = c->AsBehaviour()) out.emplace_back(b);
  };
  collect(collider.gameObject());
  Rigidbody* body = collider.attachedRigidbody();
  if (body && &body->gameObject() != &collider.gameObject()) collect(body->gameObject());
  return out;
}

void ContactTracker::Deliver(const Event& event, bool toA) {
  const Pair& pair = event.pair;
  const Ref<Collider>& selfRef = toA ? pair.a : pair.b;
  const Ref<Collider>& otherRef = toA ? pair.b : pair.a;
  const uint32_t selfId = toA ? pair.idA : pair.idB;
  if (!selfRef || !otherRef || selfRef->physicsId() != selfId) return;

  Collision collision;
  if (event.kind == Kind::CollisionEnter) {
    Collider* other = otherRef.get();
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.relativeVelocity =
        toA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    for (const ContactPoint& p : pair.pointsForA) {
      if (toA) {
        collision.contacts.push_back(p);
        continue;
      }
      // Bullet's rule: the point on a is the point on b moved along the normal by the separation.
      collision.contacts.push_back(
          {p.point + p.normal * p.separation, -p.normal, p.separation, selfRef.get(), other});
    }
  }

  for (const Ref<Behaviour>& ref : Listeners(*selfRef)) {
    // Re-checked before every call: an earlier callback may have deactivated either side, or
    // sent this collider back to a pool and out again, which makes it a new collider.
    if (!selfRef || selfRef->physicsId() != selfId || !otherRef) return;
    Behaviour* b = ref.get();
    if (!b || !b->gameObject().activeInHierarchy()) continue;
    switch (event.kind) {
      case Kind::CollisionEnter:
        b->OnCollisionEnter(collision);
        break;
      case Kind::TriggerEnter:
        b->OnTriggerEnter(*otherRef);
        break;
      case Kind::TriggerExit:
        b->OnTriggerExit(*otherRef);
        break;
    }
  }
}

}  // namespace engine
