#include "content/battle/BattleScene.h"

#include <string>

#include "content/AdvertService.h"
#include "content/audio/SoundService.h"
#include "content/battle/BattleArena.h"
#include "content/battle/BattleHud.h"
#include "content/battle/BattleSpawnPoints.h"
#include "content/battle/PausePanel.h"
#include "content/battle/RunEndPanels.h"
#include "content/battle/ShopPanel.h"
#include "content/battle/ShotTemplates.h"
#include "content/battle/TouchControls.h"
#include "content/battle/WaveSummaryStrip.h"
#include "content/characters/AIFighterTemplate.h"
#include "content/characters/HumanFighterTemplate.h"
#include "content/characters/MonsterTemplate.h"
#include "content/home/MapShopPanel.h"
#include "content/home/SettingsPanel.h"
#include "frontend/MapShop.h"
#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "match/RunKeeper.h"
#include "match/StuckWaveGuard.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "player/PlayerController.h"
#include "services/IAReview.h"
#include "shop/ShopManager.h"

namespace content {

namespace {

using engine::SceneObject;

// Late-afternoon sun from over the south-west corner: long enough shadows to read the crowd's
// depth, high enough that the walls do not black out the arena.
constexpr float kSunPitch = 50.0f;  // degrees below the horizon line
constexpr float kSunYaw = 35.0f;    // degrees round from north
// Fog in world units from the camera: past the arena's half width it starts, at the far corner
// it holds.
constexpr float kFogStart = 20.0f;
constexpr float kFogEnd = 60.0f;
constexpr float kFogDensity = 0.45f;  // of the sky's colour at the far end

void AddLight(engine::Scene& scene) {
  SceneObject& sun = scene.Create("Directional Light");
  sun.transform().SetRotation(glm::angleAxis(glm::radians(kSunYaw), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(kSunPitch), glm::vec3(1, 0, 0)));
  auto& light = sun.AddComponent<engine::Light>();
  // Warm sun, blue sky light from above, a sandy bounce from the floor below.
  light.color = {1.0f, 0.93f, 0.82f};
  light.intensity = 0.85f;
  light.ambientColor = {0.62f, 0.68f, 0.80f};
  light.groundColor = {0.46f, 0.41f, 0.35f};
  // The far side of the arena softens into the sky; the fight in front stays crisp.
  light.fogStart = kFogStart;
  light.fogEnd = kFogEnd;
  light.fogDensity = kFogDensity;
}

// The anchors are the TargetManager's children: every monster spawned goes under "Monsters",
// every fighter stands under "Fighters".
TargetManager& AddAnchors(engine::Scene& scene) {
  SceneObject& root = scene.Create("TargetManager");
  auto& anchors = root.AddComponent<TargetManager>();
  anchors.monster = &root.CreateChild("Monsters");
  anchors.player = &root.CreateChild("Fighters");
  return anchors;
}

void AddLevelManager(engine::Scene& scene) {
  SceneObject& object = scene.Create("LevelManager");
  auto& level = object.AddComponent<LevelManager>();
  level.prefabMonster = BossPrefab();
  level.prefabAIPlayer = AIFighterPrefab();
  object.AddComponent<StuckWaveGuard>();
  level.iAReview = &scene.Create("IAReview").AddComponent<IAReview>();
  object.AddComponent<RunKeeper>();
}

void AddHumanFighter(TargetManager& anchors) {
  // The controller puts it at a fighter spawn point on its first frame.
  anchors.player->AddChild(HumanFighterPrefab().Build());
}

}  // namespace

void BuildBattleScene(engine::Scene& scene, const BattleSceneOptions& options) {
  SetBulletLayerCollisions();
  SetMonsterLayerCollisions();
  SetArenaLayerCollisions();
  // A run started straight in the battle (a script, a test) has no home scene before it to
  // bring the sound service along; when it came along, this copy removes itself.
  SoundManager& sounds = AddSoundManager(scene);
  AddAdmobManager(scene);
  AddLight(scene);
  const int map = options.map >= 0
                      ? options.map
                      : MapShop::PlayableChoice({kMapPrices.begin(), kMapPrices.end()});
  RunKeeper::battleMap = map;
  engine::Log::Line("battle on map " + std::to_string(map) + " with " +
                    std::to_string(ObstacleCentres(map).size()) + " obstacles");
  BuildBattleArena(scene, map);
  BuildBattleSpawnPoints(scene);
  TargetManager& anchors = AddAnchors(scene);
  BuildBattlePools(scene, options.pools);
  scene.Create("DataManager").AddComponent<DataManager>();
  AddLevelManager(scene);
  engine::SceneObject& canvas = BuildBattleHud(scene);
  UIManager& ui = *canvas.GetComponent<UIManager>();
  AddMusicDucker(scene, sounds, {ui.readyPopup, ui.winPopup});
  BuildWaveSummary(canvas, BuildShopPanel(canvas, *canvas.GetComponent<UIManager>()).gameObject());
  FillSettingsPanel(*canvas.GetComponent<UIManager>()->settingPanel);
  AddHumanFighter(anchors);
  BuildRunEndPanels(canvas, *canvas.GetComponent<UIManager>(),
                    anchors.player->GetComponentInChildren<PlayerController>(true));
  // Over every other panel: its veil takes all presses while the game stands still.
  BuildPausePanel(canvas);
  BuildTouchControls(scene, *canvas.GetComponent<UIManager>(), *anchors.player, options.moveByKey);
}

}  // namespace content
