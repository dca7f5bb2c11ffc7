#pragma once
// Keeps a wave from getting stuck. A monster that has come no closer to any fighter for a while
// (off the walkable surface, wedged, fallen) is put back at a monster spawn point; a wave whose
// monster counter says monsters remain while none is alive in the arena is won after a short
// grace. Both are logged.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}
class EnemyController;

class StuckWaveGuard : public engine::Behaviour {
 public:
  // Seconds without getting closer before a monster counts as stuck: longer than any detour
  // round the arena's obstacles takes at a monster's run.
  static constexpr float kStuckSeconds = 20.0f;
  // World units the nearest fighter must come closer by to count as progress, so that jitter
  // on the spot is not taken for a chase.
  static constexpr float kMinProgress = 0.5f;
  // World units beyond its reach within which a monster is fighting, not stuck.
  static constexpr float kReachSlack = 0.5f;
  // Seconds a counter may disagree with the arena: a dying monster leaves the arena a frame
  // before the counter drops.
  static constexpr float kCounterGrace = 2.0f;
  // Each monster is looked at one frame in this many, the crowd taking turns by its place among
  // the monsters' parent's children: a stuck one is then found a few frames after its twenty
  // seconds, which nobody sees, and a crowd of hundreds costs a fraction of a frame. The
  // counter's grace runs while no turn finds a monster alive, a few frames at most from when
  // none was.
  static constexpr size_t kWatchEvery = 4;

 protected:
  void Update() override;

 private:
  struct Progress {
    float nearest = 0.0f;  // world units to the nearest fighter at the last progress
    float since = 0.0f;    // game time of the last progress
  };
  // One place among the monsters' parent's children, for a crowd of hundreds looked at each
  // frame: the controller is looked up once, not every frame.
  struct Watched {
    engine::Ref<engine::SceneObject> monster;  // the child this place held at the last look
    engine::Ref<EnemyController> enemy;
    // Alive at the last look, in the life counted; a monster back from its pool starts afresh.
    bool watching = false;
    int life = 0;
    Progress progress;
  };

  void WatchMonsters(float now);
  void Watch(Watched& watched, EnemyController& enemy, float now);
  void PutBack(EnemyController& enemy);
  void CheckCounter(float now, bool anyAlive);
  void HoldClocks(float now);

  std::vector<Watched> watched_;  // in the order of the monsters' parent's children
  // Where the fighters stood this frame, each axis apart, so that the nearest is found four
  // at a time; the last four are filled out with places at infinity, which are never nearest.
  struct Fighters {
    std::vector<float> x, y, z;
  };
  static void FindFighters(Fighters& at);  // the active ones, looked up once a frame
  // World units to the nearest of the fighters; infinite with none.
  static float NearestFighter(const glm::vec3& from, const Fighters& fighters);

  Fighters fighters_;
  size_t turn_ = 0;  // the places looked at this frame: those equal to it modulo kWatchEvery
  float counterDisagreesSince_ = -1.0f;  // game time; negative while it agrees
};
