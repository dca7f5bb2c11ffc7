/*
 * Starts SDL video, a hidden window and the GL renderer in that order; a failure ends the
 * constructor early with the renderer null, which is what ok() tests.
 */
#include "OffscreenScreen.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/Log.h"

namespace bench {

OffscreenScreen::OffscreenScreen(glm::ivec2 size, int multisamples) {
  engine::Log::SetEcho(false);
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  // Has to be set before the video subsystem starts, which is when SDL picks its driver.
  if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return;
  }
  videoStarted_ = true;
  engine::GlWindow::Options options;
  options.width = size.x;
  options.height = size.y;
  options.vsync = false;
  options.hidden = true;
  options.multisamples = multisamples;
  // Both cases are timed wherever this runs, the game's choice on a software rasteriser apart.
  options.multisampleInSoftware = true;
  window = engine::GlWindow::Open(options, error);
  if (!window) return;
  renderer = std::make_unique<engine::GlRenderer>();
}

OffscreenScreen::~OffscreenScreen() {
  // The renderer goes while the window's GL context still exists, and SDL is left last.
  renderer.reset();
  window.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void OffscreenScreen::Present() {
  renderer->EndFrame();
  window->Swap();
  glFinish();
}

}  // namespace bench
