#pragma once
// The root of a tree of widgets: it covers the whole screen, maps the reference resolution to
// the real screen size and orders its widgets among other canvases.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic;

class Canvas : public Component {
 public:
  // Canvas units: layouts are authored for a 1920 x 1080 landscape phone screen.
  static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};
  // 0 matches the width, 1 the height, values between blend them. Phones held landscape are
  // 16:9 or wider, so matching the height keeps all 1080 reference rows on screen and only adds
  // width, where the HUD is anchored to the sides.
  static constexpr float kMatchHeight = 1.0f;

  glm::vec2 referenceResolution = kReferenceResolution;
  float matchWidthOrHeight = kMatchHeight;
  // Canvases with a higher order draw later and are hit first; equal orders keep hierarchy order.
  int sortOrder = 0;

  // Pixels of the screen the input system reports (the reference resolution without one).
  static glm::vec2 screenSize();
  // Pixels per canvas unit for a screen: the width and height ratios blended in log space, so a
  // match of 0.5 gives the geometric mean.
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

  float scaleFactor() const;
  Rect screenRect() const { return Rect{glm::vec2(0.0f), screenSize()}; }

  // One widget to draw, with what the walk down the tree found for it.
  struct DrawItem {
    Graphic* graphic;
    Rect screenRect;
    bool raycastable;  // no CanvasGroup above lets pointers through
  };

  // Every active and enabled Graphic under an enabled canvas, in draw order: canvases by sort
  // order, then hierarchy order (a parent before its children, later siblings on top). One walk
  // lays out every rectangle on the way down, so the cost is linear in the tree.
  static std::vector<DrawItem> DrawList();
  static std::vector<Graphic*> GraphicsInDrawOrder();

 protected:
  void OnAttached() override;
};

}  // namespace engine
