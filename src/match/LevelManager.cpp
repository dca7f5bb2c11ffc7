/*
 * Runs the start of each wave: Init counts and reports it, then launches the DelayStart coroutine,
 * which counts down and brings either pooled monsters or one boss. Three fields shape the wave:
 * waveCurrent picks its kind, enemySpawnValue the number of monsters and round their health;
 * waveCurrent is only read here. Both spawn paths report to UIManager how many monsters really
 * came. Monsters are parented to the anchor held by TargetManager, and that is where MonsterList
 * finds them again.
 */
#include "match/LevelManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "match/IAdvertGlue.h"
#include "match/IReviewPrompt.h"
#include "match/ObjectPooler.h"
#include "match/RandomPoint.h"
#include "match/SoundManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

engine::Ref<LevelManager> LevelManager::ins;

namespace {

// Callers compute in 64 bits and narrow here, so a value that outgrows int stays at the limit
// instead of wrapping to a negative health or count.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

bool IsLoggedLevel(int level) {
  return (level >= 1 && level <= 15) || level == 20 || level == 30;
}

engine::SceneObject* MonsterAnchor() {
  // Null without a TargetManager; a new monster then goes without this parent, and MonsterList
  // comes back empty.
  return TargetManager::ins ? TargetManager::ins->monster.get() : nullptr;
}

engine::SceneObject* FighterAnchor() {
  return TargetManager::ins ? TargetManager::ins->player.get() : nullptr;
}

engine::Transform* RandomMonsterPoint() {
  return RandomPoint::ins ? RandomPoint::ins->GetRandomMonsterPos() : nullptr;
}

engine::Transform* RandomFighterPoint() {
  return RandomPoint::ins ? RandomPoint::ins->GetRandomPlayerPos() : nullptr;
}

// What a wave brought is visible to scripted runs, which cannot look inside the scene.
void TraceSpawn(const EnemyController& enemy) {
  if (!engine::Trace::enabled()) return;
  engine::Trace::Emit(engine::TraceEvent("spawn")
                          .Str("obj", enemy.gameObject().name())
                          .Int("health", enemy.health)
                          .Bool("boss", enemy.isBoss));
}

void PlayBattleMusic() {
  if (SoundManager::ins) SoundManager::ins->OnMusicPlay(LevelManager::kBattleMusic);
}

}  // namespace

int LevelManager::MonsterHealth(int round) {
  // The product is taken before the division, so the integer division drops a fraction only once,
  // at the end.
  return Saturate(int64_t{round} * kMonsterHealthPerRound / kMonsterHealthDivisor);
}

int LevelManager::BossHealth(int round) {
  return Saturate(int64_t{round} * kBossHealthPerRound);
}

int LevelManager::NextRound(int round) {
  return Saturate(int64_t{round} * kRoundGrowth);
}

void LevelManager::Awake() {
  ins = this;
}

void LevelManager::Update() {
  auto* input = engine::Engine::Current()->GetSystem<engine::Input>();
  if (input && input->GetKeyDown(engine::KeyCode::F5)) DestroyAllEnemy();
}

void LevelManager::Init() {
  IAdvertGlue* glue = IAdvertGlue::ins.get();
  if (glue) ++glue->playCount;
  SendLevelToFireBase(waveCurrent);
  if (iAReview) iAReview->GetReview();
  if (glue && glue->playCount > kBannerAfterPlays) glue->LoadBannerAd();
  StartCoroutine(DelayStart());
}

void LevelManager::SendLevelToFireBase(int level) {
  if (!IsLoggedLevel(level)) return;
  auto* analytics = engine::Engine::Current()->GetSystem<engine::AnalyticsClient>();
  if (analytics) analytics->LogEvent("LEVEL_" + std::to_string(level));
}

engine::Routine LevelManager::DelayStart() {
  UIManager* ui = UIManager::ins.get();
  // The music stays off during the countdown; InitMonster or InitMonsterBoss starts the battle
  // piece afterwards.
  if (SoundManager::ins) {
    if (SoundManager::ins->musicSource) SoundManager::ins->musicSource->Stop();
    SoundManager::ins->OnSoundPlay(kCountdownSound);
  }
  if (ui && ui->readyPopup) ui->readyPopup->SetActive(true);
  if (ui) ui->ShowShop(false);
  // The HUD may be gone by the time a step runs; each step looks it up again.
  auto setText = [](const std::string& text) {
    if (UIManager::ins && UIManager::ins->readyText) UIManager::ins->readyText->SetText(text);
  };
  setText("3");
  co_await engine::WaitForSeconds{kCountdownStep};
  setText("2");
  co_await engine::WaitForSeconds{kCountdownStep};
  setText("1");
  co_await engine::WaitForSeconds{kCountdownStep};
  setText(kWaveTitle + std::to_string(waveCurrent));
  co_await engine::WaitForSeconds{kCountdownStep};
  if (UIManager::ins && UIManager::ins->readyPopup) UIManager::ins->readyPopup->SetActive(false);
  if (waveCurrent % kBossEvery != 0) {
    InitMonster();
    // Raised after the spawn, so the first normal wave after a boss uses 1 and the next 2, until
    // the following boss sets it back.
    ++enemySpawnValue;
  } else {
    // The boss and every wave after it are made with the new multiplier.
    round = NextRound(round);
    InitMonsterBoss();
    enemySpawnValue = 1;
  }
}

void LevelManager::InitMonster() {
  PlayBattleMusic();
  const int wanted = Saturate(int64_t{kMonstersPerStep} * enemySpawnValue);
  // This flow changes round only at a boss wave, so the normal waves between two bosses share this
  // health and differ in number.
  const int health = MonsterHealth(round);
  if (UIManager::ins) UIManager::ins->OnWaveSpawn();
  int spawned = 0;
  for (int i = 0; i < wanted; ++i) spawned += SpawnMonster(health) ? 1 : 0;
  // Only monsters that stand in the arena are counted: a counted monster that never came would
  // keep the wave from ever being won.
  if (spawned < wanted)
    engine::Log::Line("wave " + std::to_string(waveCurrent) + ": the " + kEnemyPool +
                      " pool ran dry, " + std::to_string(spawned) + " of " +
                      std::to_string(wanted) + " monsters spawned");
  if (UIManager::ins) UIManager::ins->Set_MonsterCount(spawned);
}

// False means no monster joined, whatever the cause: no point, no pooler, nothing from the pool or
// an object without the controller. InitMonster goes on to the next attempt and counts only the
// successes.
bool LevelManager::SpawnMonster(int health) {
  engine::Transform* point = RandomMonsterPoint();
  if (!point || !ObjectPooler::ins) return false;
  // The monster keeps no facing of the point.
  engine::SceneObject* monster = ObjectPooler::ins->SpawnFormPool(
      kEnemyPool, point->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!monster) return false;
  auto* enemy = monster->GetComponent<EnemyController>();
  if (!enemy) {
    engine::Log::Line(monster->name() + " in the " + kEnemyPool + " pool has no EnemyController");
    // The object was already taken out, so it goes back to its pool rather than standing idle in
    // the arena.
    ObjectPooler::ins->EnQueueObject(kEnemyPool, *monster);
    return false;
  }
  if (engine::SceneObject* anchor = MonsterAnchor()) monster->SetParent(anchor, true);
  // Set on every spawn: the pool may hand out a former boss.
  monster->transform().SetLocalScale(glm::vec3(1.0f));
  enemy->runSpeed = kMonsterRunSpeed;
  enemy->InitEnemy(health, false);
  TraceSpawn(*enemy);
  return true;
}

void LevelManager::InitMonsterBoss() {
  PlayBattleMusic();
  if (UIManager::ins) UIManager::ins->OnWaveSpawn();
  EnemyController* boss = MakeBoss();
  // A boss that could not be made is not counted, so the wave is won at once instead of never.
  if (UIManager::ins) UIManager::ins->Set_MonsterCount(boss ? 1 : 0);
  if (!boss) return;
  boss->runSpeed = kBossRunSpeed;
  boss->InitEnemy(BossHealth(round), true);
  TraceSpawn(*boss);
}

// The boss is instantiated from its template, not drawn from the pool, so an exhausted pool cannot
// prevent it. On null there is no boss to set up; otherwise the caller still has to give it speed
// and health.
EnemyController* LevelManager::MakeBoss() {
  engine::Transform* point = RandomMonsterPoint();
  if (!prefabMonster || !point) {
    engine::Log::Line("wave " + std::to_string(waveCurrent) +
                      ": no boss template or monster spawn point, no boss");
    return nullptr;
  }
  // Made under the point, so a template at the origin stands on it with the point's facing.
  engine::SceneObject& boss = engine::Instantiate(prefabMonster, *point);
  auto* enemy = boss.GetComponent<EnemyController>();
  if (!enemy) {
    engine::Log::Line("the boss template " + prefabMonster.name() + " has no EnemyController");
    engine::Destroy(boss);
    return nullptr;
  }
  if (engine::SceneObject* anchor = MonsterAnchor()) boss.SetParent(anchor, true);
  // Scaled after the change of parent, so the boss's size is set relative to the anchor and not to
  // the spawn point.
  boss.transform().SetLocalScale(glm::vec3(kBossScale));
  return enemy;
}

void LevelManager::InitAIPlayer() {
  engine::Transform* point = RandomFighterPoint();
  // Both the template and the point are checked before the player count is touched, so a fighter
  // that cannot be made is not counted.
  if (!prefabAIPlayer || !point) {
    engine::Log::Line("no AI fighter template or fighter spawn point; no AI fighter joins");
    return;
  }
  if (UIManager::ins) UIManager::ins->Set_PlayerCount(1);
  engine::SceneObject& fighter = engine::Instantiate(prefabAIPlayer, *point);
  // Being a child of the fighter anchor is what makes monsters target it.
  if (engine::SceneObject* anchor = FighterAnchor()) fighter.SetParent(anchor, true);
}

void LevelManager::DestroyAllEnemy() {
  // MonsterList hands over its own vector, so a monster that leaves the anchor when hit does not
  // disturb this loop.
  for (engine::SceneObject* monster : MonsterList()) {
    auto* enemy = monster->GetComponent<EnemyController>();
    if (!enemy) continue;
    // Subtracted in 64 bits, since a health already far below zero could otherwise wrap round to a
    // positive one.
    enemy->health = Saturate(int64_t{enemy->health} - kDeveloperKillDamage);
    enemy->GetHit();
  }
}

std::vector<engine::SceneObject*> LevelManager::MonsterList() {
  std::vector<engine::SceneObject*> monsters;
  engine::SceneObject* anchor = MonsterAnchor();
  if (!anchor) return monsters;
  // Every direct child is listed, whether or not it is a monster, which is why DestroyAllEnemy
  // checks for the controller.
  for (const auto& child : anchor->children()) monsters.push_back(child.get());
  return monsters;
}
