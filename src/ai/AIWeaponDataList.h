#pragma once
// An AI fighter's weapons, of which it uses one for its whole life: chosen on its first frame
// from the wave number, shown, handed to the shot relay, and its animation controller given to
// the fighter.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine
class AIEventHepler;
class AIWeaponManager;

class AIWeaponDataList : public engine::Behaviour {
 public:
  // Waves up to each bound draw from one more weapon: 1 to 10 only weapon 1, 11 to 20 weapons
  // 0 and 1, 21 to 30 weapons 0 to 2, from 31 all four.
  static constexpr int kFirstTierLastWave = 10;
  static constexpr int kWavesPerTier = 10;
  static constexpr int kFirstTierWeapon = 1;

  engine::Ref<engine::Animator> player;
  std::vector<std::shared_ptr<const engine::AnimatorController>> animatorWeapons;  // by weapon
  std::vector<engine::Ref<AIWeaponManager>> aIWeaponManagers;  // by weapon; each its own model
  engine::Ref<AIEventHepler> aIEventHepler;
  int valueWeapon = 0;

  // The weapon for a fighter joining during wave `wave`.
  static int WeaponForWave(int wave);

 protected:
  void Start() override;

 private:
  void GetWeapon();
  void InitWeapon();
};
