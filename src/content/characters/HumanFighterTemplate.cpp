#include "content/characters/HumanFighterTemplate.h"

#include <memory>

#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterShape.h"
#include "content/characters/PoseRig.h"
#include "content/characters/WeaponTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavigationFocus.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/AimSolver.h"
#include "player/CameraBoom.h"
#include "player/DeathCamera.h"
#include "player/PlayerController.h"
#include "player/WeaponDataList.h"

namespace content {

namespace {

using engine::SceneObject;

SceneObject& AddCamera(SceneObject& parent, const char* name) {
  SceneObject& object = parent.CreateChild(name);
  object.SetTag("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.maxHorizontalFieldOfView = kCameraMaxAcross;
  // The crowd steers with full care where the player looks from.
  object.AddComponent<engine::NavigationFocus>();
  return object;
}

// A socket at the end of an arm whose +Z runs along the arm, away from the shoulder: the hand's
// frame, in which the aim axis is given.
SceneObject& AddHand(SceneObject& arm, const char* name, float armLength) {
  SceneObject& hand = arm.CreateChild(name);
  hand.transform().SetLocalPosition({0.0f, -armLength, 0.0f});
  hand.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  return hand;
}

// After the pose: the spine leans a little toward the aim and the right arm brings the gun
// hand onto it; the left arm reaches for the barrel on its own solver, after the spine moved.
AimSolver& AddAimSolvers(SceneObject& body, const CharacterRig& rig, float armLength) {
  auto& right = body.AddComponent<AimSolver>();
  right.bones = {{rig.torso, kAimSpineWeight, kAimSpineDegrees}, {rig.armR, 1.0f, kAimArmDegrees}};
  right.aimTransform = &AddHand(*rig.armR, "HandR", armLength);
  auto& left = body.AddComponent<AimSolver>();
  left.bones = {{rig.armL, 1.0f, kAimArmDegrees}};
  left.aimTransform = &AddHand(*rig.armL, "HandL", armLength);
  return right;
}

SceneObject& AddBody(SceneObject& root) {
  SceneObject& body = root.CreateChild("Body");
  auto& animator = body.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(FighterAnimatorController());
  const CharacterShape shape = HumanFighterShape();
  const CharacterRig rig = BuildCharacter(body, shape);
  auto& pose = body.AddComponent<PoseRig>();
  pose.Bind(animator, body, rig);
  pose.hipHeight = shape.legLength;
  pose.armed = true;
  pose.strideSeconds = kFighterRunStrideSeconds;
  pose.breathSeconds = kFighterIdleSeconds;
  AddAimSolvers(body, rig, shape.armLength);
  return body;
}

// Hidden until the fighter dies; it then circles the body from high behind.
SceneObject& AddDeathCamera(SceneObject& root) {
  SceneObject& deathCam = root.CreateChild("DeathCam");
  SceneObject& view = AddCamera(deathCam, "Death Camera");
  auto& orbit = view.AddComponent<DeathCamera>();
  orbit.target = &root;
  orbit.height = kDeathCameraHeight;
  orbit.distance = kDeathCameraBack;
  orbit.lookHeight = kDeathCameraLookHeight;
  orbit.orbitSpeed = kDeathCameraOrbitSpeed;
  orbit.layerMask = kViewBlockingLayers;
  deathCam.SetActive(false);
  return deathCam;
}

SceneObject& AddImmortalGlow(SceneObject& root) {
  SceneObject& glow = root.CreateChild("ImmotalFx");
  glow.transform().SetLocalPosition({0.0f, kFighterHeight * 0.5f, 0.0f});
  glow.transform().SetLocalScale(glm::vec3(kFighterHeight * 1.2f));
  engine::Material shine;
  shine.color = {1.0f, 0.85f, 0.3f, 0.3f};
  shine.emissive = {0.6f, 0.45f, 0.1f};
  shine.unlit = true;
  glow.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.5f), shine);
  glow.SetActive(false);
  return glow;
}

std::unique_ptr<SceneObject> BuildFighter() {
  auto root = SceneObject::Make("Player");
  root->SetTag("Player");

  auto& physics = root->AddComponent<engine::Rigidbody>();
  physics.SetMass(kFighterMass);
  // The controller turns the fighter; contacts must not tip it over.
  physics.SetFreezeRotation(true);
  auto& solid = root->AddComponent<engine::CapsuleCollider>();
  solid.SetRadius(kFighterRadius);
  solid.SetHeight(kFighterHeight);
  solid.SetCenter({0.0f, kFighterHeight * 0.5f, 0.0f});
  solid.SetFriction(0.0f);  // its velocity is set every step: friction would glue it to walls

  SceneObject& body = AddBody(*root);
  SceneObject& hold = root->CreateChild("WeaponHold");
  hold.transform().SetLocalPosition({0.0f, kShoulderHeight, 0.0f});
  SceneObject& playerCam = hold.CreateChild("PlayerCam");
  SceneObject& view = AddCamera(playerCam, "Main Camera");
  view.transform().SetLocalPosition({kCameraRight, kCameraUp, -kCameraBack});
  auto& boom = view.AddComponent<CameraBoom>();
  boom.pivot = &hold;
  boom.layerMask = kViewBlockingLayers;

  // The aim point: straight along the view, as far as the aim ray reaches.
  SceneObject& aimPoint = view.CreateChild("AimTarget");
  aimPoint.transform().SetLocalPosition({0.0f, 0.0f, WeaponManager::kAimRange});
  for (const auto& component : body.components())
    if (auto* solver = dynamic_cast<AimSolver*>(component.get())) solver->target = &aimPoint;
  AddWeapons(*root, hold, body).aimSolver = body.GetComponent<AimSolver>();
  SceneObject& deathCam = AddDeathCamera(*root);

  auto& fighter = root->AddComponent<PlayerController>();
  fighter.healthPlayerMax = kFighterHealth;
  fighter.speed = kFighterSpeed;
  fighter.animator = body.GetComponent<engine::Animator>();
  fighter.weaponHold = &hold;
  fighter.playerCam = &playerCam;
  fighter.deathCam = &deathCam;
  fighter.immotalFx = &AddImmortalGlow(*root);

  root->SetLayerRecursively(kFighterLayer);
  return root;
}

}  // namespace

CharacterShape HumanFighterShape() {
  CharacterShape s;
  s.legLength = 0.82f;
  s.legThickness = 0.19f;
  s.torsoHeight = 0.62f;
  s.torsoWidth = 0.48f;
  s.torsoDepth = 0.28f;
  s.headSize = 0.3f;
  s.armLength = 0.64f;
  s.armThickness = 0.15f;
  s.skinColor = {0.92f, 0.74f, 0.58f, 1.0f};
  s.torsoColor = {0.28f, 0.42f, 0.22f, 1.0f};  // olive jacket
  s.legColor = {0.18f, 0.2f, 0.24f, 1.0f};
  return s;
}

engine::Prefab HumanFighterPrefab() {
  return engine::Prefab("Player", [] { return BuildFighter(); });
}

}  // namespace content
