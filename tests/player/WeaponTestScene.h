#pragma once
// The fighter tests' small battle with what shooting needs on top: the three bullet and impact
// pools, the ammunition warning and button, monster bodies to stand in front of the fighter, and
// the trace caught so that sounds can be counted.

#include <string>

#include "content/battle/ShotTemplates.h"
#include "content/characters/MonsterTemplate.h"
#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "player/PlayerTestScene.h"

namespace playertest {

class WeaponTestScene : public PlayerTestScene {
 public:
  static constexpr int kPoolSize = 64;

  WeaponTestScene() {
    engine::Trace::SetSink(&sink);
    warningBullet->SetActive(false);
    addAmmo = &world.CreateObject("addAmmo", &ui->gameObject()).AddComponent<engine::Button>();
    addAmmo->gameObject().SetActive(false);
    ui->addAmmo = addAmmo;
    pooler = &world.CreateObject("pooler").AddComponent<ObjectPooler>();
    engine::SceneObject& group = world.CreateObject("shots");
    for (content::ShotKind kind : content::kShotKinds) {
      pooler->listPool.push_back(
          {content::BulletPoolTag(kind), content::BulletPrefab(kind), &group, kPoolSize});
      pooler->listPool.push_back(
          {content::ImpactPoolTag(kind), content::ImpactPrefab(kind), &group, kPoolSize});
    }
    content::SetBulletLayerCollisions();
    Step();  // the fighter stands at its spawn point, the pools are made
  }
  ~WeaponTestScene() { engine::Trace::SetSink(nullptr); }

  // A monster's body (no controller): a box tagged "Enemy" on the monsters' layer, `ahead`
  // units in front of the fighter.
  engine::SceneObject& MonsterAhead(float ahead) {
    engine::SceneObject& o = world.CreateObject("Enemy");
    o.SetTag("Enemy");
    o.SetLayer(content::kMonsterLayer);
    o.transform().SetPosition(FighterAt() + glm::vec3(0.0f, 1.0f, ahead));
    o.AddComponent<engine::BoxCollider>().SetSize({3.0f, 3.0f, 0.6f});
    return o;
  }
  // A sight volume: a trigger on layer 3, as every monster carries.
  engine::SceneObject& SightVolumeAhead(float ahead) {
    engine::SceneObject& o = world.CreateObject("ViewMonster");
    o.SetLayer(3);
    o.transform().SetPosition(FighterAt() + glm::vec3(0.0f, 1.0f, ahead));
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({4.0f, 4.0f, 2.0f});
    box.SetTrigger(true);
    return o;
  }
  glm::vec3 FighterAt() const { return fighter->transform().position(); }
  // Pitch of the view in degrees, negative up; the weapon pivot follows within a second.
  void Look(float pitch, double settle = 1.0) {
    fighter->cameraAngleY = pitch;
    Run(settle);
  }
  bool Shooting() const { return fighter->animator->GetBool("Shoot"); }
  int Sounds(const std::string& clip) const {
    return static_cast<int>(Events("sound", "\"clip\":\"" + clip + "\"").size());
  }
  std::vector<matchtest::CaughtEvent> Events(const std::string& kind,
                                             const std::string& fragment) const {
    std::vector<matchtest::CaughtEvent> out;
    for (const auto& e : sink.events)
      if (e.kind == kind && e.fields.find(fragment) != std::string::npos) out.push_back(e);
    return out;
  }
  int BulletsOut(const char* tag) const { return kPoolSize - pooler->Available(tag); }

  matchtest::CatchingSink sink;
  engine::Button* addAmmo = nullptr;
  ObjectPooler* pooler = nullptr;
};

}  // namespace playertest
