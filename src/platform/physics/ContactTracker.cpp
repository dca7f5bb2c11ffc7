#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void ContactTracker::BeginStep() {
  ++step_;
  seenThisStep_ = 0;
}

void ContactTracker::Add(const Side& first, const Side& second, const glm::vec3& normalOnSecond,
                         float separation, float time, bool trigger) {
  // Pairs are kept with the lower id as a, so the same pair seen either way round meets itself.
  const bool swap = first.id > second.id;
  const Side& a = swap ? second : first;
  const Side& b = swap ? first : second;
  const glm::vec3 normalTowardA = swap ? -normalOnSecond : normalOnSecond;

  auto [it, made] = pairs_.try_emplace(Key(a.id, b.id));
  Pair& pair = it->second;
  if (made) {
    // Ids are fresh at every entry into the world, so a key always means the same two colliders.
    pair.a = a.collider;
    pair.b = b.collider;
    pair.idA = a.id;
    pair.idB = b.id;
  }
  if (pair.seenStep != step_) {
    pair.seenStep = step_;
    pair.trigger = trigger;
    pair.time = 1.0f;
    pair.order = ++seenThisStep_;
    pair.velocityA = a.velocity;
    pair.velocityB = b.velocity;
  }
  pair.time = std::min(pair.time, time);
  if (!pair.touching && pair.pointsForA.size() < kMaxPoints)
    pair.pointsForA.push_back({b.point, normalTowardA, separation, a.collider, b.collider});
}

void ContactTracker::EndStep() {
  events_.clear();
  DropForgotten();
  std::vector<std::pair<uint64_t, const Pair*>> parted;
  std::vector<Pair*> began;
  for (auto& [key, pair] : pairs_) {
    if (pair.seenStep != step_) {
      if (pair.trigger) parted.emplace_back(key, &pair);
    } else if (!pair.touching) {
      began.push_back(&pair);
    }
  }
  // Ids follow creation order, so sorting by them gives the same order in every run.
  std::sort(parted.begin(), parted.end());
  for (auto& [key, pair] : parted) events_.push_back({Kind::TriggerExit, *pair});

  std::sort(began.begin(), began.end(), [](const Pair* l, const Pair* r) {
    return l->time != r->time ? l->time < r->time : l->order < r->order;
  });
  for (Pair* pair : began) {
    events_.push_back({pair->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *pair});
    pair->touching = true;
    pair->pointsForA.clear();  // only enters need them
  }
  const uint64_t step = step_;
  std::erase_if(pairs_, [step](const auto& entry) { return entry.second.seenStep != step; });
}

void ContactTracker::Forget(uint32_t id) {
  // Dropped at the end of the next step, in one pass: a crowd's pool sends colliders out of the
  // world by the dozen, and each would otherwise search every pair.
  forgotten_.push_back(id);
}

void ContactTracker::DropForgotten() {
  if (forgotten_.empty()) return;
  std::sort(forgotten_.begin(), forgotten_.end());
  auto gone = [this](uint32_t id) {
    return std::binary_search(forgotten_.begin(), forgotten_.end(), id);
  };
  std::erase_if(
      pairs_, [&](const auto& entry) { return gone(entry.second.idA) || gone(entry.second.idB); });
  forgotten_.clear();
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
