#pragma once
// What the local advert network puts on the screen: a full-screen test advert with its close
// button, and the banner strip along the bottom edge. Both survive scene loads and draw over the
// game's canvases.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace engine {

class SceneObject;
class Text;
class Button;

// Canvas units of the standard banner (a 320 x 50 strip of a 360-unit-high phone, scaled to the
// 1080-unit canvas); the game's layout keeps the bottom centre this high free.
inline constexpr glm::vec2 kBannerSize{960.0f, 150.0f};

struct AdvertScreen {
  Ref<SceneObject> root;
  Ref<Text> caption;  // what the player is told (the reward still to come, ...)
  Ref<Button> close;  // "closeAdvert"
};

// The full-screen advert, "Test advert"; its close button starts hidden.
AdvertScreen BuildAdvertScreen(bool rewarded, std::function<void()> onClose);
// The banner strip, "Test banner".
SceneObject& BuildBannerStrip();

}  // namespace engine
