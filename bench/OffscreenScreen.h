#pragma once
// SDL's video on the offscreen driver (unless SDL_VIDEODRIVER names another), a hidden window
// of the given size without vsync (multisampled if asked and offered), and the GL renderer on its
// context, for the drawing benchmarks. Torn down in reverse.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"

namespace bench {

class OffscreenScreen {
 public:
  // multisamples as the game's window asks for them (0: none).
  explicit OffscreenScreen(glm::ivec2 size, int multisamples = 0);
  ~OffscreenScreen();
  OffscreenScreen(const OffscreenScreen&) = delete;
  OffscreenScreen& operator=(const OffscreenScreen&) = delete;

  bool ok() const { return renderer != nullptr; }
  glm::ivec2 size() const { return window->drawableSize(); }

  // The end of every frame: the swap, and the wait until the picture is really drawn, so a
  // frame's time is the whole drawing and not only its queueing.
  void Present();

  std::string error;  // why there is no renderer
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;

 private:
  bool videoStarted_ = false;
};

}  // namespace bench
