#pragma once
// Indicators for lasting shop effects (silent shots, endless bullets, double speed), held by the
// HUD. Nothing drives them yet: they stay as the scene leaves them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EffectShopDisplay : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> silentShot;
  engine::Ref<engine::SceneObject> infinityBullet;
  engine::Ref<engine::SceneObject> x2Speed;
};
