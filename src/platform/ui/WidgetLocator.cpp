/*
 * Resolves a widget name and an index to a rectangle by a depth-first walk from the engine's
 * roots. The index is passed by reference from root to root, so matches are counted across the
 * whole scene and not per root. Centre builds on ScreenRect, so both pick the same widget.
 */
#include "platform/ui/WidgetLocator.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Depth first, children in order; counts down `index` over matches and returns the one at 0.
RectTransform* Search(const SceneObject& object, const std::string& name, int& index) {
  // Ends the walk for the whole subtree, so nothing below an inactive object is counted.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
      if (index == 0) return rect;
      // From index 2, two matches count down to 0 and the third is returned.
      --index;
    }
  }
  for (const auto& child : object.children())
    if (RectTransform* found = Search(*child, name, index)) return found;
  return nullptr;
}

}  // namespace

std::optional<Rect> WidgetLocator::ScreenRect(const Engine& engine, const std::string& name,
                                              int index) {
  if (index < 0) return std::nullopt;
  for (SceneObject* root : engine.Roots())
    if (RectTransform* rect = Search(*root, name, index)) return rect->screenRect();
  return std::nullopt;
}

std::optional<glm::vec2> WidgetLocator::Centre(const Engine& engine, const std::string& name,
                                               int index) {
  const std::optional<Rect> rect = ScreenRect(engine, name, index);
  if (!rect) return std::nullopt;
  return rect->center();
}

}  // namespace engine
