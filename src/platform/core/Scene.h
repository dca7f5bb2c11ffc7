#pragma once
// A scene under construction: its builder adds root objects, which wake up together once the
// builder returns, so that every field is set before any Awake runs.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(int index) : index_(index) {}
  int index() const { return index_; }
  SceneObject& Create(std::string name) { return Add(SceneObject::Make(std::move(name))); }
  SceneObject& Add(std::unique_ptr<SceneObject> root) {
    roots_.push_back(std::move(root));
    return *roots_.back();
  }
  std::vector<std::unique_ptr<SceneObject>> TakeRoots() { return std::move(roots_); }

 private:
  int index_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
