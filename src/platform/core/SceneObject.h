#pragma once
// A scene object: name, tag, layer, active flag, a transform, ordered children and components.
// It owns its children and its components; everyone else holds a Ref.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Behaviour;
class Component;
class Engine;

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  // A detached object: it joins a scene through Scene, Instantiate or as a child of a live object.
  static std::unique_ptr<SceneObject> Make(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // A view: the main camera is looked for by its tag many times a frame, and a quoted tag made
  // a string for each look.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  SceneObject& root();
  // Re-parents this object (nullptr: a scene root); keeps the world placement when asked.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  // Moves it after its siblings: last in hierarchy order, so a widget draws over them and is hit
  // before them.
  void SetAsLastSibling();
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  SceneObject& CreateChild(std::string name);
  SceneObject* FindChild(const std::string& name) const;  // direct children only
  SceneObject* FindDescendant(const std::string& name);   // depth first, includes inactive

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (Is<T>(*c)) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Set by components that are user-interface widgets, so that showing and hiding is traced.
  bool isUi() const { return isUi_; }
  void MarkUi() { isUi_ = true; }

  // Engine side: whether the object is in a running scene (its lifecycle calls happen).
  bool live() const { return live_; }
  // Engine side: the behaviours of this object and of every one below, enabled or not, in
  // hierarchy order. Kept until something below changes, so that a pool moving one monster does
  // not make the engine walk every other one again.
  const std::vector<Behaviour*>& SubtreeBehaviours() const;

 private:
  friend class Engine;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (Is<T>(*c)) out.push_back(dynamic_cast<T*>(c.get()));
    for (auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  // Whether a component is a T. A failed dynamic_cast compares type names, and crowds of
  // monsters look their parts up every frame, so the answer is kept per concrete type.
  template <class T, class C>
  static bool Is(C& component) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, is] : known)
      if (seen == type) return is;
    const bool is = dynamic_cast<T*>(&component) != nullptr;
    known.emplace_back(type, is);
    return is;
  }
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
  void RefreshActive();  // re-derives activeInHierarchy below here and runs the lifecycle calls
  void DeriveActive(bool parentActive);
  void SetLive(bool live);
  // Stale also holds for everything above a stale object, so marking stops at the first one.
  void MarkBehavioursStale();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;
  bool isUi_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Behaviour*> subtreeBehaviours_;
  mutable bool behavioursStale_ = true;
};

}  // namespace engine
