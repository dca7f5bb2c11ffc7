#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {
TraceStamp CurrentStamp() {
  Engine* e = Engine::Current();
  return e ? TraceStamp{e->frameCount(), e->time()} : TraceStamp{};
}
}  // namespace

Engine::Engine(uint64_t seed) : random_(seed) {
  previous_ = current_;
  current_ = this;
  Trace::SetClock(CurrentStamp);
}

Engine::~Engine() {
  // Routines first: their frames may hold Refs into the objects below.
  for (auto* roots : {&sceneRoots_, &persistentRoots_}) {
    while (!roots->empty()) {
      std::unique_ptr<SceneObject> tree = std::move(roots->back());
      roots->pop_back();
      Lifecycle::TearDownTree(*tree);
    }
  }
  routines_.Sweep();
  systems_.clear();
  current_ = previous_;
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float deltaTime) {
  frameTime_ = std::clamp(deltaTime, 0.0f, kMaxDeltaTime);
  unscaledTime_ += frameTime_;
  // Sampled once: a frame is wholly paused or wholly running.
  const bool paused = paused_;
  deltaTime_ = paused ? 0.0f : frameTime_;
  time_ += deltaTime_;
  ++frameCount_;

  // Other threads' callbacks act before anything else sees the frame.
  mainThread_.Drain();
  for (auto& s : systems_) s->OnFrameStart(deltaTime_);

  if (!paused) FixedSteps();

  RunStarts();
  ForEachBehaviour(updates_, Behaviour::kUpdatePass, [paused](Behaviour& b) {
    if (!paused || b.runsWhilePaused()) b.Update();
  });
  if (!paused) {
    routines_.ResumeDue(time_, frameCount_);
    for (auto& s : systems_) s->OnNavigation(deltaTime_);
    for (auto& s : systems_) s->OnAnimation(deltaTime_);
  }
  ForEachBehaviour(lateUpdates_, Behaviour::kLateUpdatePass, [paused](Behaviour& b) {
    if (!paused || b.runsWhilePaused()) b.LateUpdate();
  });
  for (auto& s : systems_) s->OnDraw();
  if (!paused) routines_.ResumeEndOfFrame(frameCount_);
  for (auto& s : systems_) s->OnFrameEnd();

  // This happens last but for the scene load, because anything that destroyed something during
  // the frame expects the object to stay usable until the frame is over.
  FlushDestroys();
  if (pendingScene_ >= 0) PerformSceneLoad();
}

void Engine::FixedSteps() {
  fixedAccumulator_ += deltaTime_;
  // A tiny tolerance so that 0.02 s frames take exactly one step each despite float rounding.
  while (fixedAccumulator_ + 1e-6f >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    inFixedStep_ = true;
    RunStarts();
    ForEachBehaviour(fixedUpdates_, Behaviour::kFixedUpdatePass,
                     [](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems_) s->OnPhysicsStep(kFixedDeltaTime);
    inFixedStep_ = false;
  }
  if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

size_t Engine::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::QueueStart(Behaviour& behaviour) {
  if (behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  startQueue_.emplace_back(behaviour);
}

void Engine::RunStarts() {
  // Start may enable more behaviours; they join this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

void Engine::RefreshBehaviours() {
  // Walking the hierarchy only when it changed keeps that a scan of one flat list, and pools
  // switching a few monsters on and off each frame only patch the pass lists.
  if (behavioursDirty_) CollectBehaviours();
  if (listsStale_) return RebuildPassLists();
  if (!changed_.empty()) PatchPassLists();
}

void Engine::CollectBehaviours() {
  behavioursDirty_ = false;
  listsStale_ = true;
  allBehaviours_.clear();
  for (SceneObject* root : Roots()) {
    const std::vector<Behaviour*>& below = root->SubtreeBehaviours();
    allBehaviours_.insert(allBehaviours_.end(), below.begin(), below.end());
  }
  for (size_t i = 0; i < allBehaviours_.size(); ++i) allBehaviours_[i]->order_ = i;
}

void Engine::RebuildPassLists() {
  // What changed_ holds may be gone with the old hierarchy: it is not looked at.
  changed_.clear();
  listsStale_ = false;
  updates_.clear();
  fixedUpdates_.clear();
  lateUpdates_.clear();
  for (size_t i = 0; i < allBehaviours_.size(); ++i) {
    Behaviour* b = allBehaviours_[i];
    if (!b->isActiveAndEnabled()) continue;
    if (!(b->emptyPasses_ & Behaviour::kUpdatePass)) updates_.push_back({i, b});
    if (!(b->emptyPasses_ & Behaviour::kFixedUpdatePass)) fixedUpdates_.push_back({i, b});
    if (!(b->emptyPasses_ & Behaviour::kLateUpdatePass)) lateUpdates_.push_back({i, b});
  }
}

void Engine::PatchPassLists() {
  changes_.clear();
  for (Behaviour* b : changed_) {
    // Not where the last collection put it: the lists are made afresh.
    if (b->order_ >= allBehaviours_.size() || allBehaviours_[b->order_] != b)
      return RebuildPassLists();
    changes_.push_back({b->order_, b});
  }
  changed_.clear();
  auto byOrder = [](const Listed& a, const Listed& b) { return a.order < b.order; };
  std::sort(changes_.begin(), changes_.end(), byOrder);
  changes_.erase(std::unique(changes_.begin(), changes_.end(),
                             [](const Listed& a, const Listed& b) { return a.order == b.order; }),
                 changes_.end());
  MergeInto(updates_, Behaviour::kUpdatePass);
  MergeInto(fixedUpdates_, Behaviour::kFixedUpdatePass);
  MergeInto(lateUpdates_, Behaviour::kLateUpdatePass);
}

void Engine::MergeInto(std::vector<Listed>& list, unsigned char pass) {
  auto wanted = [pass](const Behaviour* b) {
    return b->isActiveAndEnabled() && !(b->emptyPasses_ & pass);
  };
  auto before = [](const Listed& listed, size_t order) { return listed.order < order; };
  // The first listed at or after a change's place, from where the last one was: stepping out
  // by doubling and then halving costs a near change as little as a far one, so a crowd's
  // many deaths in one frame cost no more than a walk over the list.
  auto placeOf = [&](std::vector<Listed>::const_iterator start, size_t order) {
    for (size_t step = 1;; step *= 2) {
      if (step >= static_cast<size_t>(list.cend() - start))
        return std::lower_bound(start, list.cend(), order, before);
      const auto probe = start + step;
      if (!before(*probe, order)) return std::lower_bound(start, probe, order, before);
      start = probe + 1;
    }
  };
  // A few changes among a crowd's hundreds of behaviours: the unchanged runs between the
  // changes' places are copied as blocks, not looked at one by one.
  merged_.clear();
  auto from = list.cbegin();
  for (const Listed& change : changes_) {
    const auto at = placeOf(from, change.order);
    merged_.insert(merged_.end(), from, at);
    from = at;
    if (from != list.cend() && from->order == change.order) ++from;  // stays only if wanted
    if (wanted(change.behaviour)) merged_.push_back(change);
  }
  merged_.insert(merged_.end(), from, list.cend());
  list.swap(merged_);
}

template <class Fn>
void Engine::ForEachBehaviour(const std::vector<Listed>& list, unsigned char pass, Fn&& fn) {
  RefreshBehaviours();
  // The list is only rebuilt between passes, so behaviours made during this pass wait for the
  // next one; objects are freed only at the end of the frame, so every pointer stays valid.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Behaviour* b = list[i].behaviour;
    if (!b->isActiveAndEnabled() || !b->started_) continue;
    fn(*b);
    // Found to sit the pass out: the lists leave it out from the next refresh on.
    if (b->emptyPasses_ & pass) changed_.push_back(b);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int index, SceneBuilder builder) {
  scenes_[index] = std::move(builder);
}

std::shared_ptr<AsyncOperation> Engine::LoadScene(int index) {
  if (!HasScene(index)) {
    Log::Line("LoadScene: no scene is registered at index " + std::to_string(index));
    auto failed = std::make_shared<AsyncOperation>();
    failed->Complete();
    return failed;
  }
  pendingScene_ = index;
  if (!pendingLoad_) pendingLoad_ = std::make_shared<AsyncOperation>();
  return pendingLoad_;
}

void Engine::LoadSceneNow(int index) {
  if (!HasScene(index)) throw std::invalid_argument("no scene at index " + std::to_string(index));
  pendingScene_ = index;
  PerformSceneLoad();
}

void Engine::PerformSceneLoad() {
  const int index = pendingScene_;
  pendingScene_ = -1;
  auto operation = std::move(pendingLoad_);

  for (auto& s : systems_) s->OnSceneUnloading();
  while (!sceneRoots_.empty()) {
    std::unique_ptr<SceneObject> tree = std::move(sceneRoots_.back());
    sceneRoots_.pop_back();
    DestroyNow(std::move(tree));
  }
  routines_.Sweep();

  sceneIndex_ = index;
  if (Trace::enabled()) Trace::Emit(TraceEvent("scene").Int("index", index));
  Scene scene(index);
  scenes_.at(index)(scene);
  std::vector<std::unique_ptr<SceneObject>> roots = scene.TakeRoots();
  std::vector<SceneObject*> woken;
  for (auto& root : roots) {
    woken.push_back(root.get());
    root->SetLive(true);
    PutRoot(std::move(root), false);
  }
  // Every object of the scene exists before the first Awake runs.
  for (SceneObject* root : woken) root->RefreshActive();
  for (auto& s : systems_) s->OnSceneLoaded(index);
  if (operation) operation->Complete();
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
  if (object.parent()) {
    Log::Line("DontDestroyOnLoad only works for root objects: " + object.name());
    return;
  }
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                         [&](auto& r) { return r.get() == &object; });
  if (it == sceneRoots_.end()) return;  // already persistent
  std::unique_ptr<SceneObject> owned = std::move(*it);
  sceneRoots_.erase(it);
  persistentRoots_.push_back(std::move(owned));
  MarkBehavioursDirty();
}

// ---------------------------------------------------------------- objects

std::vector<std::unique_ptr<SceneObject>>& Engine::RootList(SceneObject& root) {
  for (auto& r : persistentRoots_)
    if (r.get() == &root) return persistentRoots_;
  return sceneRoots_;
}

std::unique_ptr<SceneObject> Engine::TakeRoot(SceneObject& root) {
  auto& list = RootList(root);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r.get() == &root; });
  assert(it != list.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  MarkBehavioursDirty();
  return owned;
}

void Engine::PutRoot(std::unique_ptr<SceneObject> root, bool persistent) {
  root->parent_ = nullptr;
  (persistent ? persistentRoots_ : sceneRoots_).push_back(std::move(root));
  MarkBehavioursDirty();
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  return Adopt(SceneObject::Make(std::move(name)), parent);
}

SceneObject& Engine::Adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  if (parent) return parent->AddChild(std::move(tree));
  SceneObject& ref = *tree;
  tree->SetLive(true);
  PutRoot(std::move(tree), false);
  ref.RefreshActive();
  return ref;
}

SceneObject& Engine::Instantiate(const Prefab& prefab) {
  return Adopt(prefab.Build(), nullptr);
}

SceneObject& Engine::Instantiate(const Prefab& prefab, const glm::vec3& position,
                                 const glm::quat& rotation) {
  auto tree = prefab.Build();
  tree->transform().SetLocalPosition(position);
  tree->transform().SetLocalRotation(rotation);
  return Adopt(std::move(tree), nullptr);
}

SceneObject& Engine::Instantiate(const Prefab& prefab, Transform& parent) {
  return Adopt(prefab.Build(), &parent.gameObject());
}

SceneObject& Engine::Instantiate(const Prefab& prefab, const glm::vec3& position,
                                 const glm::quat& rotation, Transform& parent) {
  auto tree = prefab.Build();
  // Local placement that lands at the asked world placement once under the parent.
  tree->transform().SetLocalPosition(parent.InverseTransformPoint(position));
  tree->transform().SetLocalRotation(glm::inverse(parent.rotation()) * rotation);
  return Adopt(std::move(tree), &parent.gameObject());
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyNow(std::unique_ptr<SceneObject> tree) {
  Lifecycle::TearDownTree(*tree);
  routines_.Sweep();
  MarkBehavioursDirty();
  tree.reset();
}

void Engine::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      Lifecycle::TearDownComponent(*c);
      routines_.Sweep();
      SceneObject& owner = c->gameObject();
      std::erase_if(owner.components_, [&](auto& owned) { return owned.get() == c; });
      owner.MarkBehavioursStale();
      MarkBehavioursDirty();
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      SceneObject* o = ref.get();
      if (!o) continue;  // went with a destroyed parent
      std::unique_ptr<SceneObject> owned =
          o->parent() ? o->parent()->DetachChild(*o) : TakeRoot(*o);
      DestroyNow(std::move(owned));
    }
  }
}

std::vector<SceneObject*> Engine::Roots() const {
  std::vector<SceneObject*> out;
  out.reserve(persistentRoots_.size() + sceneRoots_.size());
  for (auto& r : persistentRoots_) out.push_back(r.get());
  for (auto& r : sceneRoots_) out.push_back(r.get());
  return out;
}

SceneObject* Engine::Find(const std::string& name) const {
  for (SceneObject* root : Roots()) {
    if (!root->activeInHierarchy()) continue;
    if (SceneObject* found = root->FindDescendant(name); found && found->activeInHierarchy())
      return found;
  }
  return nullptr;
}

}  // namespace engine
