#pragma once
// What the last wave took, shown in the shop so a player sees progress between waves: the human
// fighter's kills, shots and hits, the damage it took and the wave's time from its spawn to its
// last monster. The weapon, the bullets and the fighter report their part. Scene singleton.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class WaveSummary : public engine::Behaviour {
 public:
  struct Tally {
    int kills = 0;
    int shots = 0;
    int hits = 0;
    int damage = 0;
    float seconds = 0.0f;
    bool operator==(const Tally&) const = default;
  };

  static engine::Ref<WaveSummary> ins;

  // Shown once a wave has been fought; it holds the texts.
  engine::Ref<engine::SceneObject> summaryPanel;
  engine::Ref<engine::Text> summaryKills;
  engine::Ref<engine::Text> summaryShots;
  engine::Ref<engine::Text> summaryHits;
  engine::Ref<engine::Text> summaryDamage;
  engine::Ref<engine::Text> summaryTime;

  // The human fighter's, counted while a wave is out.
  static void Shot();
  static void Hit();
  static void DamageTaken(int damage);

  const Tally& last() const { return last_; }
  // Minutes and seconds, "1:05".
  static std::string TimeText(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Begin();
  void End();
  void Show() const;

  bool fighting_ = false;
  float startedAt_ = 0.0f;  // game time of the spawn
  int killsAtStart_ = 0;    // the leaderboard's count for the human fighter then
  Tally current_, last_;
};
