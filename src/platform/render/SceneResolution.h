#pragma once
// The player's choice of how sharply the 3D scene is drawn, kept in the stored settings: at the
// screen's full resolution, or (the default) at a reduced one stretched over the screen, with
// the widgets sharp on top either way. A phone's screen has small pixels, so the reduced scene
// reads the same at arm's length and its drawing costs a fraction.

#include <string_view>

namespace engine {

class SceneResolution {
 public:
  static constexpr std::string_view SCENE_RESOLUTION = "SCENE_RESOLUTION";  // 0 reduced, 1 full
  // Of the screen's resolution on each axis: a third of its pixels.
  static constexpr float kReducedScale = 0.58f;

  static bool Full();
  static void SetFull(bool full);
  // The share of the screen's resolution to draw the scene at.
  static float Scale() { return Full() ? 1.0f : kReducedScale; }
};

}  // namespace engine
