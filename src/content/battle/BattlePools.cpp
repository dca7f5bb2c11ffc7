/*
 * Registers the pools that the fight draws on with one ObjectPooler. BuildBattlePools makes the
 * pooler object, then AddPool adds one entry per tag, pairing a template with a group object and a
 * count. Monsters, ragdolls and damage texts get one pool each, while bullets and impacts get one
 * for each shot kind.
 */
#include "content/battle/BattlePools.h"

#include <memory>
#include <string>

#include "content/battle/ShotTemplates.h"
#include "content/characters/MonsterRagdollTemplate.h"
#include "content/characters/MonsterTemplate.h"
#include "match/FloatingText.h"
#include "match/ObjectPooler.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace content {

namespace {

using engine::SceneObject;

// One string serves as the pool's tag, the template's name and the text's own tags field, which
// keeps the three in step.
constexpr char kTextPool[] = "TextDame";
constexpr int kDamageFont = 36;

// Passed to the prefab as its build function. The caller owns the returned object.
std::unique_ptr<SceneObject> BuildDamageText() {
  auto root = SceneObject::Make(kTextPool);
  auto& group = root->AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  auto& label = root->AddComponent<engine::Text>();
  label.fontSize = kDamageFont;
  label.raycastTarget = false;
  auto& text = root->AddComponent<FloatingText>();
  text.canvasGroup = &group;
  text.textDame = &label;
  text.tags = kTextPool;
  return root;
}

void AddPool(ObjectPooler& pooler, SceneObject& root, const std::string& tag, engine::Prefab prefab,
             int size, bool overloadOnce = false) {
  // The group is a child named after the tag, so each pool has its own parent under the pooler.
  SceneObject& group = root.CreateChild(tag);
  pooler.listPool.push_back({tag, std::move(prefab), &group, size, overloadOnce});
}

}  // namespace

ObjectPooler& BuildBattlePools(engine::Scene& scene, const BattlePoolSizes& sizes) {
  SceneObject& root = scene.Create("ObjectPooler");
  auto& pooler = root.AddComponent<ObjectPooler>();
  AddPool(pooler, root, "ENEMY", MonsterPrefab(), sizes.enemy);
  AddPool(pooler, root, "ENEMY_RAGDOLL", MonsterRagdollPrefab(), sizes.ragdoll);
  AddPool(pooler, root, kTextPool, engine::Prefab(kTextPool, BuildDamageText), sizes.text);
  // Sizes count per kind, so a further kind adds another 64 bullets and 32 impacts by default.
  // Only bullet pools set overloadOnce.
  for (ShotKind kind : kShotKinds) {
    AddPool(pooler, root, BulletPoolTag(kind), BulletPrefab(kind), sizes.bullet, true);
    AddPool(pooler, root, ImpactPoolTag(kind), ImpactPrefab(kind), sizes.impact);
  }
  return pooler;
}

}  // namespace content
