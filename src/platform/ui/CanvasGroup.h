#pragma once
// Opacity and interaction for a whole branch of widgets: its alpha multiplies down the tree, and
// it can make every widget below it non-interactable or transparent to pointers.

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  // Clamped to 0..1, so a fade that keeps lowering it rests at 0.
  void SetAlpha(float alpha);

  // Products and conjunctions over the enabled groups on the object and above it.
  static float EffectiveAlpha(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object);
  static bool AllowsRaycasts(const SceneObject& object);

 protected:
  void OnAttached() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
