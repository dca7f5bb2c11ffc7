/*
 * Assembles the normal monster and the boss through one builder, so both share their solid, agent,
 * damage and sight, and differ only in name, shape marks and the boss's ring. The root holds what
 * acts for the monster as a whole: physics, navigation, voice, controller, outline and flash.
 * Under it hang one skin body per kind, whose Animators the skin manager lists in kind order, and
 * a separate sight volume. The layer rules are set apart from the templates and hold for the
 * physics as a whole, not for one monster.
 */
#include "content/characters/MonsterTemplate.h"

#include <memory>
#include <string>

#include "content/audio/MixLevels.h"
#include "content/characters/CharacterAnimations.h"
#include "content/characters/HitFlash.h"
#include "content/characters/MonsterKinds.h"
#include "content/characters/PoseRig.h"
#include "monsters/EnemyController.h"
#include "monsters/EnemyEventHelper.h"
#include "monsters/EnemySkinManager.h"
#include "monsters/OutlineManager.h"
#include "monsters/ViewMonster.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"

namespace content {

namespace {

using engine::SceneObject;

// A wet thud with a short grunt over it.
std::shared_ptr<const engine::AudioClip> MonsterHitClip() {
  // Synthesised on the first call and then shared by pointer, so a crowd of monsters holds one
  // clip instead of one each.
  static const std::shared_ptr<const engine::AudioClip> clip = [] {
    engine::Synth synth;
    engine::NoiseSettings thud;
    thud.seconds = 0.12f;
    thud.volume = 0.6f;
    thud.startCutoffHz = 1800.0f;
    thud.endCutoffHz = 200.0f;
    thud.seed = 7;
    thud.envelope = {0.002f, 0.04f, 0.4f, 0.05f};
    engine::ToneSettings grunt;
    grunt.waveform = engine::Waveform::Saw;
    grunt.startHz = 160.0f;
    grunt.endHz = 90.0f;
    grunt.seconds = 0.16f;
    grunt.volume = 0.25f;
    grunt.envelope = {0.005f, 0.05f, 0.5f, 0.06f};
    auto samples = synth.Noise(thud);
    synth.MixInto(samples, synth.Tone(grunt), 0.01f);
    // Levelled after the mix, so the peak applies to thud and grunt together.
    engine::Synth::Normalize(samples, kHitPeak);
    return synth.MakeClip("monsterHit", std::move(samples));
  }();
  return clip;
}

// The boss wears a crown and burns at the eyes, whatever its kind, so it reads as the boss
// before its size does.
CharacterShape BossShape(CharacterShape shape) {
  // The shape came in by value, so the shared kind table keeps its plain look. No length changes
  // here, which lets AddSkinBody take the boss's pose measures from the unmarked kind.
  shape.crown = true;
  shape.horns = true;
  shape.eyeGlow = kBossEyeGlow;
  return shape;
}

// A glowing ring on the ground round the boss.
void AddBossAura(SceneObject& root) {
  SceneObject& aura = root.CreateChild("BossAura");
  aura.transform().SetLocalPosition({0.0f, kBossAuraLift, 0.0f});
  // The mesh has radius 0.5, so scaling by the diameter gives the wanted radius: 0.8 * 2 = 1.6,
  // and 0.5 * 1.6 = 0.8. Height keeps scale 1 so the ring stays flat.
  aura.transform().SetLocalScale({kBossAuraRadius * 2.0f, 1.0f, kBossAuraRadius * 2.0f});
  engine::Material glow;
  glow.color = kBossAuraColour;
  glow.emissive = glm::vec3(kBossAuraColour) * 0.5f;
  glow.unlit = true;
  auto& ring =
      aura.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(0.5f, 0.02f, 32), glow);
  ring.castShadows = false;
}

// Returns the Animator, not the body, because that is what the skin manager's list and the
// controller's animator field hold.
engine::Animator& AddSkinBody(SceneObject& root, int kindIndex, bool boss) {
  const MonsterKind& kind = MonsterKinds()[kindIndex];
  SceneObject& body = root.CreateChild("Skin_" + std::to_string(kindIndex) + "_" + kind.name);
  auto& animator = body.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(MonsterAnimatorController());
  body.AddComponent<EnemyEventHelper>();
  const CharacterRig rig = BuildCharacter(body, boss ? BossShape(kind.shape) : kind.shape);
  auto& pose = body.AddComponent<PoseRig>();
  pose.Bind(animator, body, rig);
  pose.limbsOnlyOurs = true;
  pose.restsUnseen = true;
  pose.height = kind.shape.height();
  pose.hipHeight = kind.shape.legLength;
  pose.hunch = kind.shape.hunch;
  pose.gait = kind.gait;
  // Every body but the first starts hidden; the first set-up hides it before showing its own.
  if (kindIndex > 0) body.SetActive(false);
  return animator;
}

// The sight volume needs an object of its own because its layer differs from the solid's: the aim
// ray must pass through it but still hit the monster. Its centre is at half the collider's height,
// 0.95 above the feet.
void AddSight(SceneObject& root) {
  SceneObject& sight = root.CreateChild("ViewMonster");
  sight.SetLayer(kSightLayer);
  auto& volume = sight.AddComponent<engine::SphereCollider>();
  volume.SetTrigger(true);
  volume.SetRadius(kSightRadius);
  volume.SetCenter({0.0f, kMonsterColliderHeight * 0.5f, 0.0f});
  sight.AddComponent<ViewMonster>();
}

std::unique_ptr<SceneObject> BuildMonster(const char* name, bool boss) {
  auto root = SceneObject::Make(name);
  root->SetTag("Enemy");
  root->SetLayer(kMonsterLayer);

  // Moved by its agent; kinematic, so it shoves fighters aside instead of being shoved.
  auto& body = root->AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  auto& solid = root->AddComponent<engine::CapsuleCollider>();
  solid.SetRadius(kMonsterColliderRadius);
  solid.SetHeight(kMonsterColliderHeight);
  // Raised by half its height so the capsule stands on the root's origin, where the skin bodies
  // have their feet.
  solid.SetCenter({0.0f, kMonsterColliderHeight * 0.5f, 0.0f});

  auto& agent = root->AddComponent<engine::NavMeshAgent>();
  agent.speed = kMonsterRunSpeed;
  agent.acceleration = kMonsterAcceleration;
  agent.angularSpeed = kMonsterTurnRate;
  agent.radius = kMonsterAgentRadius;
  agent.height = kMonsterColliderHeight;

  auto& voice = root->AddComponent<engine::AudioSource>();
  voice.clip = MonsterHitClip();

  auto& skins = root->AddComponent<EnemySkinManager>();
  auto& monster = root->AddComponent<EnemyController>();
  monster.runSpeed = kMonsterRunSpeed;
  monster.dame = kMonsterDamage;
  monster.retargetDistance = kMonsterRetargetDistance;
  monster.monsterID = MonsterID::MONSTER_01;

  // Kinds are pushed in rising order, so a list index equals the kind number.
  for (int kind = 0; kind < kMonsterKindCount; ++kind)
    skins.skinEnemy.push_back(&AddSkinBody(*root, kind, boss));
  if (boss) AddBossAura(*root);
  // Must follow the loop, since front() on an empty list is undefined. It picks kind 0, the one
  // body AddSkinBody leaves showing.
  monster.animator = skins.skinEnemy.front();
  AddSight(*root);
  auto& outline = root->AddComponent<engine::Outline>();
  outline.color = {1.0f, 0.55f, 0.1f, 1.0f};
  outline.width = kOutlineWidth;
  outline.SetEnabled(false);
  root->AddComponent<OutlineManager>();
  // Sits on the root so its search for meshes reaches all the skin bodies, and on the boss the
  // ring as well, which therefore flashes too. It keeps the list from its first paint, so a mesh
  // added after that would not flash.
  root->AddComponent<HitFlash>();
  return root;
}

}  // namespace

engine::Prefab MonsterPrefab() {
  return engine::Prefab("Enemy", [] { return BuildMonster("Enemy", false); });
}

// Layer 2 is left out on purpose of these pairs: fighters must still meet the monsters' solids and
// enter their sight. Without the second pair, monsters standing within sight radius of each other
// would keep triggering one another's volumes.
void SetMonsterLayerCollisions() {
  engine::Physics::IgnoreLayerCollision(kMonsterLayer, kMonsterLayer);
  engine::Physics::IgnoreLayerCollision(kSightLayer, kMonsterLayer);
  engine::Physics::IgnoreLayerCollision(kSightLayer, kSightLayer);
}

// Takes the same path as the normal monster at the same scale; the flag adds only the shape marks
// and the ring.
engine::Prefab BossPrefab() {
  return engine::Prefab("Boss", [] { return BuildMonster("Boss", true); });
}

}  // namespace content
