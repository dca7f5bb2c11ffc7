#pragma once
// A component: a piece of behaviour or data attached to one scene object, with the lifecycle
// calls on creation, enable, disable and destroy.

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace engine {

class Behaviour;

class Component : public Object {
 public:
  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }

  Behaviour* AsBehaviour() { return behaviour_; }

 protected:
  // When the component joins its object (owner known, nothing awake yet); for marking the object.
  virtual void OnAttached() {}
  // On creation: once, at the first time the object is active in a running scene.
  virtual void Awake() {}
  // On every activation of this component, its object or a parent.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the component is freed, if Awake ran.
  virtual void OnDestroy() {}

  void MarkBehaviour(Behaviour* self) { behaviour_ = self; }

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class Engine;

  SceneObject* owner_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine
