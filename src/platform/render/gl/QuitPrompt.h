#pragma once
// "Quit Horde Arena?" drawn over the paused game when Escape is pressed: Y, Enter or the Quit
// button leave, N, Escape or the other button go back. Drawn in the frame like everything else,
// so it never blocks a test or needs a window manager.

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

class ScreenPainter;
class TextTextures;

class QuitPrompt {
 public:
  enum class Answer { None, Quit, Stay };
  struct Layout {
    Rect panel, quit, stay;
  };

  bool open() const { return open_; }
  void Open() { open_ = true; }
  // Takes keys, clicks and taps while open; closes on an answer.
  Answer Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  void Draw(ScreenPainter& painter, TextTextures& text, glm::ivec2 screen) const;
  static Layout LayoutFor(glm::ivec2 screen);

 private:
  Answer Pick(glm::vec2 point, glm::ivec2 screen);
  Answer Close(Answer answer);

  bool open_ = false;
};

}  // namespace engine
