#pragma once
// Small scenes for the physics tests: an engine with a physics world, and helpers that put boxes,
// spheres and capsules in it, plus a behaviour that writes down every contact it hears.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using engine::SceneObject;

// "enter:<other>", "trigger-enter:<other>", "trigger-exit:<other>", prefixed with the listener's
// own name, in the order heard.
class ContactLog : public engine::Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnCollisionEnter(const engine::Collision& c) override {
    log_.push_back(gameObject().name() + " enter:" + c.gameObject->name());
    last = c;
  }
  void OnTriggerEnter(engine::Collider& other) override {
    log_.push_back(gameObject().name() + " trigger-enter:" + other.gameObject().name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    log_.push_back(gameObject().name() + " trigger-exit:" + other.gameObject().name());
  }
  engine::Collision last;

 private:
  std::vector<std::string>& log_;
};

// Sets the body's velocity every physics step and keeps the vertical part the physics left, as
// the fighter's movement does.
class Walk : public engine::Behaviour {
 public:
  explicit Walk(glm::vec3 velocity) : velocity_(velocity) {}

 protected:
  void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    body_->SetVelocity({velocity_.x, body_->velocity().y, velocity_.z});
  }

 private:
  glm::vec3 velocity_;
  engine::Rigidbody* body_ = nullptr;
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { world.AddSystem(std::make_unique<engine::PhysicsWorld>()); }

  SceneObject& Object(const std::string& name, glm::vec3 position, int layer = 0) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  SceneObject& Sphere(const std::string& name, glm::vec3 position, float radius, int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    o.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return o;
  }
  SceneObject& Capsule(const std::string& name, glm::vec3 position, float radius, float height,
                       int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    return o;
  }
  engine::Rigidbody& Body(SceneObject& o, bool kinematic = false, bool gravity = true) {
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
  }
  ContactLog& Listen(SceneObject& o) { return o.AddComponent<ContactLog>(log); }
  void Steps(int count, float dt = engine::Engine::kFixedDeltaTime) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  engine::Engine world{1};
  std::vector<std::string> log;
};

}  // namespace physics_test
