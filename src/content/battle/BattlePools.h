#pragma once
// The battle's object pools: every tag the fight takes objects under, with the template each
// is made from and how many are made. All of them are made on the first frame.

namespace engine {
class Scene;
}
class ObjectPooler;

namespace content {

// The largest normal wave: 3 x enemySpawnValue, which goes back to 1 after every ninth wave.
inline constexpr int kLargestWave = 27;
// The largest wave, and a few spares for monsters lost under the floor during a run (each one
// lost leaves the pool one smaller for good).
inline constexpr int kEnemyPoolSize = kLargestWave + 3;
// A ragdoll lies 10 seconds. A whole wave can fall at once, and the next one can be out and
// down 7.5 seconds later (0.5 + 3 s win pause, 4 s countdown): two full waves' worth.
inline constexpr int kRagdollPoolSize = 2 * kLargestWave;
// Per bullet kind, for a bullet's 2 seconds of flight: the human fighter at three times its
// base five shots a second (attack-speed buffs) is 30 out at once, and 16 teammates at one shot
// a second add 32. Most shots end sooner, on the first monster in the way.
inline constexpr int kBulletPoolSize = 64;
// An impact shows for 1 second: one per hit at the same rates as the bullets, 15 + 16.
inline constexpr int kImpactPoolSize = 32;
// Floating texts live 1 second; one per hit at the human fighter's base rate, three times over.
inline constexpr int kTextPoolSize = 16;

struct BattlePoolSizes {
  int enemy = kEnemyPoolSize;
  int ragdoll = kRagdollPoolSize;
  int bullet = kBulletPoolSize;
  int impact = kImpactPoolSize;
  int text = kTextPoolSize;
};

// Adds the "ObjectPooler" object, with one group object per pool under it.
ObjectPooler& BuildBattlePools(engine::Scene& scene, const BattlePoolSizes& sizes = {});

}  // namespace content
