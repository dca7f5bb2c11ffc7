#pragma once
// Where the player's eye is. Agents within the crowd's detail range of an enabled focus steer
// with full care; farther ones, that nobody looks at closely, steer the cheaper distant way
// (CrowdSettings). Without a focus in the scene every agent steers with full care.

#include "platform/core/Component.h"

namespace engine {

class NavigationWorld;

class NavigationFocus : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavigationWorld* world_ = nullptr;  // the engine's, which outlives every component
};

}  // namespace engine
