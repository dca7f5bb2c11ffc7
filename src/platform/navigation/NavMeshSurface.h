#pragma once
// The scene's walkable surface: the settings it is built with and its crowd steers by. When the
// scene has loaded, the navigation world builds it from every enabled NavMeshSource; a scene
// without a surface component builds with the default settings.

#include "platform/core/Component.h"
#include "platform/navigation/CrowdSettings.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace engine {

class NavigationWorld;

class NavMeshSurface : public Component {
 public:
  NavMeshBuildSettings settings;
  CrowdSettings crowd;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  NavigationWorld* world_ = nullptr;  // the engine's, which outlives every component
};

}  // namespace engine
