/*
 * Builds a bare scene 0: a tagged camera, the advert service, and a component on the camera that
 * loads the battle scene as soon as it starts.
 */
#include "content/home/HomeStandIn.h"

#include "content/AdvertService.h"
#include "content/battle/BattleScene.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace content {

void HomeStandIn::Start() {
  engine::LoadScene(kBattleSceneIndex);
}

void BuildHomeStandIn(engine::Scene& scene) {
  engine::SceneObject& camera = scene.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<HomeStandIn>();
  AddAdmobManager(scene);
}

}  // namespace content
