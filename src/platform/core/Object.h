#pragma once
// Base of everything in a scene that others may hold weakly: scene objects and components.

#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Shared with every Ref to this object; it dies with the object, which empties those refs.
  const std::shared_ptr<const Object* const>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<const Object* const> life_ = std::make_shared<const Object* const>(this);
};

}  // namespace engine
