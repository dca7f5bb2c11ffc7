#include "content/characters/AIFighterTemplate.h"

#include <memory>

#include "ai/AIEventHepler.h"
#include "ai/AIName.h"
#include "ai/AIPlayerManager.h"
#include "ai/AIWeaponDataList.h"
#include "ai/AIWeaponManager.h"
#include "ai/FieldOfViewAIPlayer.h"
#include "ai/RangdollPlayerSkin.h"
#include "content/audio/ShotSounds.h"
#include "content/characters/AIFighterAnimations.h"
#include "content/characters/AIFighterLooks.h"
#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterShape.h"
#include "content/characters/HumanFighterTemplate.h"
#include "content/characters/MonsterRagdollTemplate.h"
#include "content/characters/PoseRig.h"
#include "content/characters/RagdollBody.h"
#include "content/characters/RagdollFade.h"
#include "content/characters/WeaponTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldPin.h"

namespace content {

namespace {

using engine::SceneObject;

// In the weapon hold's frame, as the human fighter holds its gun: the right hand, below the
// shoulder and ahead of it.
const glm::vec3 kTeammateGrip{0.22f, -0.2f, 0.3f};

// The human fighter's build; the looks swap the head and the chest.
CharacterShape TeammateShape() {
  CharacterShape s = HumanFighterShape();
  s.skinColor = {0.85f, 0.68f, 0.52f, 1.0f};
  s.torsoColor = CharacterShape{}.torsoColor;
  s.legColor = {0.22f, 0.22f, 0.26f, 1.0f};
  return s;
}

engine::MeshRenderer& Renderer(SceneObject& pivot, const char* part) {
  auto& renderer = *pivot.FindChild(part)->GetComponent<engine::MeshRenderer>();
  // The look's meshes carry their own colours, and have no coarser stand-in of their shape.
  renderer.material.color = glm::vec4(1.0f);
  renderer.farMesh = nullptr;
  renderer.midMesh = nullptr;
  return renderer;
}

// The look component that swaps the head and the chest of the character built under figure.
RangdollPlayerSkin& AddLook(SceneObject& holder, const CharacterRig& rig, bool isRagdoll) {
  auto& look = holder.AddComponent<RangdollPlayerSkin>();
  look.heahMeshs = AIFighterHeadMeshes();
  look.bodyMeshs = AIFighterBodyMeshes();
  look.aIheadMesh = &Renderer(*rig.head, "Skull");
  look.aIBodyMesh = &Renderer(*rig.torso, "Chest");
  look.isRagdoll = isRagdoll;
  // Look 0 until the first frame draws one, so even a teammate that never got there is dressed.
  look.aIheadMesh->mesh = look.heahMeshs.front();
  look.aIBodyMesh->mesh = look.bodyMeshs.front();
  return look;
}

SceneObject& AddBody(SceneObject& root, CharacterRig& rig) {
  SceneObject& body = root.CreateChild("Body");
  auto& animator = body.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(AIFighterAnimatorControllers()[1]);
  const CharacterShape shape = TeammateShape();
  rig = BuildCharacter(body, shape);
  auto& pose = body.AddComponent<PoseRig>();
  pose.Bind(animator, body, rig);
  pose.hipHeight = shape.legLength;
  pose.limbsOnlyOurs = true;
  pose.armed = true;
  pose.strideSeconds = kFighterRunStrideSeconds;
  pose.breathSeconds = kFighterIdleSeconds;
  return body;
}

// The human fighter's guns, held the same way at the same shoulder height; the hold does not
// turn, so every shot flies the way the fighter faces.
AIWeaponManager& AddWeapon(SceneObject& hold, const WeaponKind& k) {
  SceneObject& model = hold.CreateChild(k.name);
  model.transform().SetLocalPosition(kTeammateGrip);
  engine::Material metal;
  metal.color = glm::vec4(1.0f);  // the parts carry their own colours
  model.AddComponent<engine::MeshRenderer>(GunMesh(k), metal);
  SceneObject& muzzle = model.CreateChild("crossWeapon");
  muzzle.transform().SetLocalPosition(MuzzleOffset(k));
  model.AddComponent<engine::AudioSource>().clip = ShotClip(k.type);
  auto& weapon = model.AddComponent<AIWeaponManager>();
  weapon.crossWeapon = &muzzle;
  weapon.fxMuzzle = &AddMuzzleFlash(muzzle, k);
  weapon.bulletEnumTags = static_cast<BulletEnumTags>(k.bullet);
  weapon.weaponDame = k.damage;
  model.SetActive(false);
  return weapon;
}

void AddWeapons(SceneObject& root, SceneObject& body) {
  SceneObject& hold = root.CreateChild("WeaponHold");
  hold.transform().SetLocalPosition({0.0f, kShoulderHeight, 0.0f});
  auto& list = root.AddComponent<AIWeaponDataList>();
  list.player = body.GetComponent<engine::Animator>();
  list.aIEventHepler = &body.AddComponent<AIEventHepler>();
  const auto& controllers = AIFighterAnimatorControllers();
  list.animatorWeapons.assign(controllers.begin(), controllers.end());
  for (const WeaponKind& k : WeaponKinds()) list.aIWeaponManagers.push_back(&AddWeapon(hold, k));
}

// The holder floats over the head and turns to the camera; the label on it is drawn on a
// canvas of its own (under the HUD's) at the point of the screen where the holder is seen.
void AddName(SceneObject& root) {
  SceneObject& holder = root.CreateChild("NameAI");
  holder.transform().SetLocalPosition({0.0f, kAINameHeight, 0.0f});
  holder.AddComponent<engine::Canvas>().sortOrder = kAINameCanvasOrder;
  SceneObject& shown = holder.CreateChild("nameAI");
  engine::RectTransform::Require(shown).sizeDelta = kAINameSize;
  auto& label = shown.AddComponent<engine::Text>();
  label.fontSize = kAINameFont;
  label.raycastTarget = false;
  shown.AddComponent<engine::WorldPin>();
  holder.AddComponent<AIName>().nameAI = &label;
}

void AddMotion(SceneObject& root) {
  // Moved by its agent; kinematic, so monsters crowding it do not shove it off its path.
  auto& physics = root.AddComponent<engine::Rigidbody>();
  physics.SetKinematic(true);
  physics.SetUseGravity(false);
  auto& solid = root.AddComponent<engine::CapsuleCollider>();
  solid.SetRadius(kFighterRadius);
  solid.SetHeight(kFighterHeight);
  solid.SetCenter({0.0f, kFighterHeight * 0.5f, 0.0f});
  auto& agent = root.AddComponent<engine::NavMeshAgent>();
  agent.speed = kAIRunSpeed;
  agent.acceleration = kAIAcceleration;
  agent.radius = kAIAgentRadius;
  agent.height = kFighterHeight;
  // The fighter turns itself toward its target: backing away it keeps facing the monster.
  agent.updateRotation = false;
}

std::unique_ptr<SceneObject> BuildTeammate() {
  auto root = SceneObject::Make("AIPlayer");
  root->SetTag("Player");
  AddMotion(*root);
  CharacterRig rig;
  SceneObject& body = AddBody(*root, rig);
  AddWeapons(*root, body);
  AddName(*root);
  auto& fighter = root->AddComponent<AIPlayerManager>();
  fighter.animator = body.GetComponent<engine::Animator>();
  fighter.skin = &AddLook(*root, rig, false);
  fighter.ragdoll = AIRagdollPrefab();
  root->AddComponent<FieldOfViewAIPlayer>();
  root->SetLayerRecursively(kFighterLayer);
  return root;
}

// As the monsters' ragdolls: the physics body at the middle so it topples about its centre of
// mass, the figure hanging below it, its Animator off so the limbs lie limp.
std::unique_ptr<SceneObject> BuildRagdoll() {
  auto root = SceneObject::Make("AIRagdoll");
  const CharacterShape shape = TeammateShape();
  const float height = shape.height();
  SceneObject& body = root->CreateChild("Body");
  body.transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
  auto& physics = body.AddComponent<engine::Rigidbody>();
  physics.SetMass(kRagdollMass);
  physics.SetDrag(kRagdollDrag);
  physics.SetAngularDrag(kRagdollAngularDrag);
  physics.sleepAfter = kRagdollSleepAfter;
  body.AddComponent<engine::BoxCollider>().SetSize(
      {shape.torsoWidth, height, shape.torsoDepth + 0.1f});
  body.AddComponent<RagdollBody>();
  auto& animator = body.AddComponent<engine::Animator>();
  SceneObject& figure = body.CreateChild("Figure");
  figure.transform().SetLocalPosition({0.0f, -height * 0.5f, 0.0f});
  const CharacterRig rig = BuildCharacter(figure, shape);
  auto& pose = body.AddComponent<PoseRig>();
  pose.Bind(animator, figure, rig);
  pose.hipHeight = shape.legLength;
  pose.limbsOnlyOurs = true;
  animator.SetEnabled(false);
  AddLook(*root, rig, true);
  root->AddComponent<RagdollFade>();
  root->SetLayerRecursively(kRagdollLayer);
  return root;
}

}  // namespace

engine::Prefab AIFighterPrefab() {
  return engine::Prefab("AIPlayer", [] { return BuildTeammate(); });
}

engine::Prefab AIRagdollPrefab() {
  return engine::Prefab("AIRagdoll", [] { return BuildRagdoll(); });
}

}  // namespace content
