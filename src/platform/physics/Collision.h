#pragma once
// What a behaviour hears about a contact: the other side of it and where the surfaces touch.
// Reported once per pair of colliders, to every behaviour on both sides.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};    // on the other collider's surface
  glm::vec3 normal{0.0f};   // unit, from the other collider toward this one
  float separation = 0.0f;  // negative while the surfaces overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Valid for the duration of the call that receives it.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, or nullptr (static)
  // The other collider's own scene object, the one whose tag tells what was hit (a collider on a
  // child of a body reports the child, not the body's object).
  SceneObject* gameObject = nullptr;
  // Velocity of the other side as seen from this side, at the start of the step.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // at least one

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
