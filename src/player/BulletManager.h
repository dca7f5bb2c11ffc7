#pragma once
// A pooled bullet: flies straight ahead at a fixed speed for a fixed time, and on its first
// monster or wall leaves an impact effect and goes back to its pool. A monster hit loses
// health; a hit of the human fighter's also shows the target health bar, the damage and, for
// the hit that takes the monster's last health, the kill. The flight is swept by the physics
// step, so even at 10 frames a second it never passes through a monster or a wall.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "player/BulletEnumTags.h"
#include "player/ImpactEnumTags.h"

class EnemyController;

class BulletManager : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 30.0f;    // world units per second
  static constexpr float kLifeTime = 2.0f;  // seconds of flight
  // The damage text floats in the colour of a hit that counts, bigger for a kill.
  static constexpr glm::vec4 kDamageTextColor{1.0f, 0.85f, 0.2f, 1.0f};
  static constexpr glm::vec4 kKillTextColor{1.0f, 0.3f, 0.2f, 1.0f};
  static constexpr float kDamageTextScale = 1.0f;
  static constexpr float kKillTextScale = 1.4f;

  BulletEnumTags bulletEnumTags = BulletEnumTags::WEAPON_01_Bullet;
  ImpactEnumTags impactEnumTags = ImpactEnumTags::WEAPON_01_Impact;
  int dame = 0;                // set by the firing weapon for each shot
  float lifeTime = kLifeTime;  // seconds of flight left
  bool isPlayer = false;       // the human fighter's: set by the firing weapon for each shot
  int aIId = 0;                // the AI fighter that fired it
  bool isNoHitWall = false;    // a wall hit leaves no impact effect

  void SetDame(int dame);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HitMonster(EnemyController& monster, const glm::vec3& point);
  void SpawnImpact(const glm::vec3& point);
  void BackToPool();
};
