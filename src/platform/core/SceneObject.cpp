/*
 * Keeps the object tree and the state derived from it: activity in the hierarchy, liveness and a
 * cached list of behaviours per subtree. Changes to the tree first move ownership and update the
 * flags, and only then let Lifecycle make its callbacks, so those see a finished structure.
 * Detached trees go through the same steps but get no lifecycle calls until they are live.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {
void MarkDirty() {
  if (Engine* e = Engine::Current()) e->MarkBehavioursDirty();
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::Make(std::string name) {
  return std::make_unique<SceneObject>(std::move(name));
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0..31");
  layer_ = layer;
  transform_.NoteWatchedChange();
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Reached only on a real change of the object's own flag; hiding a parent emits nothing for the
  // widgets below it.
  if (isUi_ && live_ && Trace::enabled())
    Trace::Emit(TraceEvent("active").Str("obj", name_).Bool("v", active));
  RefreshActive();
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void SceneObject::DeriveActive(bool parentActive) {
  // A child with its own flag set still reads inactive under an inactive parent, and regains its
  // activity when the parent does.
  bool now = activeSelf_ && parentActive;
  activeInHierarchy_ = now;
  for (auto& child : children_) child->DeriveActive(now);
}

void SceneObject::RefreshActive() {
  // Flags first for the whole subtree, so that OnEnable sees a consistent hierarchy.
  DeriveActive(!parent_ || parent_->activeInHierarchy_);
  // A detached tree has its flags kept right here, and its callbacks wait until it joins a live
  // parent or scene.
  if (!live_) return;
  // Each behaviour whose enabled state follows tells the engine as it is synced.
  Lifecycle::SyncTree(*this);
}

// Sets flags only; the lifecycle calls come from the RefreshActive that callers in this class run
// afterwards.
void SceneObject::SetLive(bool live) {
  live_ = live;
  for (auto& child : children_) child->SetLive(live);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
  // The caller must pass a direct child of this object, since the search result is used without a
  // test.
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  MarkBehavioursStale();
  owned->transform_.LeaveParent();
  owned->parent_ = nullptr;
  return owned;
}

void SceneObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  // Shifts the later siblings down by one and keeps their order: moving B in A, B, C, D gives A,
  // C, D, B.
  std::rotate(it, it + 1, siblings.end());
  parent_->MarkBehavioursStale();
  if (live_) Engine::Current()->MarkBehavioursDirty();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused too.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Line("SetParent refused: " + name_ + " cannot become a child of its own descendant");
      return;
    }
  }
  // Read before detaching, because the local values are relative to the old parent and would give
  // another placement under the new one.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    self = parent_->DetachChild(*this);
  } else if (live_) {
    // A live root is owned by the engine, which hands it over; a detached root is owned by whoever
    // holds its unique_ptr, so it cannot be taken from here.
    self = Engine::Current()->TakeRoot(*this);
  } else {
    Log::Line("SetParent refused: " + name_ + " is a detached root; add it with AddChild");
    return;
  }

  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    parent->MarkBehavioursStale();
  } else {
    Engine::Current()->PutRoot(std::move(self), false);
  }
  transform_.NoteWatchedChange();
  transform_.Invalidate();

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives a local scale of 3. A zero parent scale keeps
    // the world value instead of dividing by zero.
    auto ratio = [](float w, float p) { return p == 0.0f ? w : w / p; };
    transform_.SetLocalScale({ratio(worldScale.x, parentScale.x),
                              ratio(worldScale.y, parentScale.y),
                              ratio(worldScale.z, parentScale.z)});
  }
  MarkDirty();
  const bool parentLive = parent ? parent->live_ : true;
  // Must precede RefreshActive, which makes no lifecycle calls for an object that is not live.
  if (parentLive != live_) SetLive(parentLive);
  RefreshActive();
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  SceneObject& ref = *child;
  child->parent_ = this;
  child->transform_.Invalidate();
  children_.push_back(std::move(child));
  MarkBehavioursStale();
  if (live_) {
    ref.SetLive(true);
    MarkDirty();
  }
  ref.RefreshActive();
  return ref;
}

void SceneObject::MarkBehavioursStale() {
  // An object already stale has stale ancestors as well, so many edits in one place cost a single
  // walk to the root.
  for (SceneObject* o = this; o && !o->behavioursStale_; o = o->parent_) o->behavioursStale_ = true;
}

// Returns the cache itself, which is refilled by the first call after a change, so don't iterate
// over it while editing the tree below.
const std::vector<Behaviour*>& SceneObject::SubtreeBehaviours() const {
  if (!behavioursStale_) return subtreeBehaviours_;
  subtreeBehaviours_.clear();
  for (auto& c : components_)
    if (Behaviour* b = c->AsBehaviour()) subtreeBehaviours_.push_back(b);
  for (auto& child : children_) {
    const std::vector<Behaviour*>& below = child->SubtreeBehaviours();
    subtreeBehaviours_.insert(subtreeBehaviours_.end(), below.begin(), below.end());
  }
  // Cleared after the children have refreshed theirs, so a fresh object has no stale one below it,
  // which is what lets marking stop early.
  behavioursStale_ = false;
  return subtreeBehaviours_;
}

SceneObject& SceneObject::CreateChild(std::string name) {
  return AddChild(Make(std::move(name)));
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(const std::string& name) {
  // The object itself counts as a match, ahead of anything below it.
  if (name_ == name) return this;
  for (auto& child : children_)
    if (SceneObject* found = child->FindDescendant(name)) return found;
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  MarkBehavioursStale();
  // Runs for detached objects too, after owner_ is set, whereas Awake waits for the object to be
  // live and active.
  ref.OnAttached();
  if (!live_) return;
  MarkDirty();
  Lifecycle::SyncComponent(ref);
}

}  // namespace engine
