#pragma once
// A template: a builder that makes a fresh, detached object tree with its components set up.
// Instantiate places the tree in the running scene.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"

namespace engine {

class Prefab {
 public:
  using Builder = std::function<std::unique_ptr<SceneObject>()>;
  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  explicit operator bool() const { return static_cast<bool>(build_); }
  const std::string& name() const { return name_; }
  std::unique_ptr<SceneObject> Build() const {
    auto tree = build_();
    if (tree->name().empty()) tree->SetName(name_);
    return tree;
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
