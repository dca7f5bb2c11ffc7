#pragma once
// The frame-time overlay (F3): the last frames' times as bars and the average, worst and rate,
// at the bottom centre of the screen, where the game's HUD leaves room between the fighter's
// own numbers in the corners.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

class ScreenPainter;
class TextTextures;

class FrameTimeOverlay {
 public:
  static constexpr int kFrames = 120;  // two seconds at 60 frames a second
  // The bars' full height in milliseconds: two frames of a 60 Hz display.
  static constexpr float kScaleMs = 33.3f;
  // The figures are rewritten this often (frames), slow enough to read and to keep few textures.
  static constexpr int kLabelEvery = 15;

  // Where it is drawn on a screen of that many pixels (origin bottom-left).
  static Rect PanelRect(glm::ivec2 screen);

  bool visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }
  void Record(double seconds);
  void Draw(ScreenPainter& painter, TextTextures& text, glm::ivec2 screen) const;

  double averageMs() const;
  double worstMs() const;

 private:
  bool visible_ = false;
  std::array<float, kFrames> ms_{};
  int next_ = 0;
  int count_ = 0;
  long long recorded_ = 0;
  std::string label_;
};

}  // namespace engine
