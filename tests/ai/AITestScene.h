#pragma once
// The monster test battle with AI teammates from the real template, a leaderboard to join, and
// plain stand-ins for monsters where a test needs one that holds still at an exact spot.

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/AIPlayerManager.h"
#include "content/battle/RecordsHud.h"
#include "content/battle/ShotTemplates.h"
#include "content/characters/AIFighterTemplate.h"
#include "monsters/MonsterTestScene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace aitest {

class AITestScene : public monstertest::MonsterTestScene {
 public:
  explicit AITestScene(monstertest::PoolSizes sizes = {}) : MonsterTestScene(sizes) {
    content::SetBulletLayerCollisions();
    // Woken whole, so the board's fields are set before it registers the human fighter.
    auto canvas = engine::SceneObject::Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    content::BuildLeaderboard(*canvas);
    content::BuildKillFeed(*canvas);
    world.Adopt(std::move(canvas), nullptr);
  }

  // A teammate under the fighter anchor, as LevelManager makes one; `edit` sees the tree
  // before it wakes.
  template <class Edit>
  AIPlayerManager& AddTeammate(glm::vec3 at, Edit edit) {
    auto tree = content::AIFighterPrefab().Build();
    tree->transform().SetLocalPosition(at);
    edit(*tree);
    engine::SceneObject& o = world.Adopt(std::move(tree), targets->player.get());
    return *o.GetComponent<AIPlayerManager>();
  }
  AIPlayerManager& AddTeammate(glm::vec3 at) {
    return AddTeammate(at, [](engine::SceneObject&) {});
  }

  // Something under the monster anchor that never moves: a pick without a chase.
  engine::SceneObject& AddStandIn(glm::vec3 at, bool active = true) {
    engine::SceneObject& o = world.CreateObject("StandIn", &monsterAnchor());
    o.transform().SetPosition(at);
    o.SetActive(active);
    return o;
  }
};

}  // namespace aitest
