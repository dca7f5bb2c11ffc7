/*
 * Each late step projects the followed object's position through the main camera, then either
 * places this widget's rectangle there or disables its graphics. The parent chain and the list of
 * graphics are kept between frames and checked before use, so they are rebuilt only when that
 * check fails.
 */
#include "platform/ui/WorldPin.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void WorldPin::LateUpdate() {
  const SceneObject* followed = target ? target.get() : gameObject().parent();
  const Camera* camera = Camera::main();
  if (!followed || !camera) {
    Show(false);
    return;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(followed->transform().position());
  // At or behind the camera's plane the projection mirrors the point onto the screen.
  if (screen.z <= camera->nearClipPlane) {
    Show(false);
    return;
  }
  if (!rect_) rect_ = RectTransform::Require(gameObject());
  RectTransform& rect = *rect_;
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  // With both anchors at the parent's lower left corner the offset counts from there, in canvas
  // units: at scale 2, screen x 400 becomes 200.
  rect.anchoredPosition = glm::vec2(screen) / RectTransform::ScaleUnder(FindCanvas());
  Show(true);
}

const Canvas* WorldPin::FindCanvas() {
  if (ChainHolds()) return canvas_.get();
  chain_.clear();
  canvas_ = nullptr;
  for (SceneObject* o = &gameObject(); o; o = o->parent()) {
    chain_.emplace_back(o);
    if (Canvas* canvas = o->GetComponent<Canvas>()) {
      canvas_ = canvas;
      return canvas;
    }
  }
  chain_.clear();  // no canvas yet: looked for again next frame, in case one comes
  return nullptr;
}

bool WorldPin::ChainHolds() const {
  if (chain_.empty() || !canvas_) return false;
  const SceneObject* o = &gameObject();
  for (const Ref<SceneObject>& link : chain_) {
    // Both walks climb in step, so a new parent anywhere below the canvas shows up as a mismatch.
    if (link.get() != o) return false;
    o = o->parent();
  }
  return true;
}

void WorldPin::Show(bool shown) {
  const auto& components = gameObject().components();
  const bool lost =
      std::any_of(graphics_.begin(), graphics_.end(), [](const Ref<Graphic>& g) { return !g; });
  if (lost || components.size() != componentsSeen_) {
    graphics_.clear();
    for (const auto& c : components)
      if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphics_.emplace_back(graphic);
    componentsSeen_ = components.size();
  }
  // The rebuild above has dropped any lost reference, so each one left can be dereferenced.
  for (const Ref<Graphic>& graphic : graphics_) graphic->SetEnabled(shown);
}

}  // namespace engine
