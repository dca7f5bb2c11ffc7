#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

namespace {
// Calls fn for every enabled group on the object and its parents, nearest first, until it
// returns false.
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->enabled() && !fn(*group)) return;
    }
  }
}
}  // namespace

void CanvasGroup::OnAttached() {
  gameObject().MarkUi();
}

void CanvasGroup::SetAlpha(float alpha) {
  // NaN fails both comparisons of clamp's contract; treat it as fully transparent.
  alpha_ = alpha == alpha ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine
