/*
 * Opens an SDL window together with its GL context and owns both until destruction. Open tries the
 * wanted sample count and then none, tearing down each failed attempt before the next, and leaves
 * the last reason in error when nothing works. The other methods are thin calls on the window, and
 * description needs the context to be current.
 */
#include "platform/render/gl/GlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/render/gl/SoftwareRasteriser.h"

namespace engine {

SDL_Window* GlWindow::Create(const Options& options, int multisamples) {
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          options.width, options.height, flags);
}

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options, std::string& error) {
  // Multisampled first; a driver that cannot gets the plain window.
  const int wanted = options.multisamples > 1 ? options.multisamples : 0;
  // With 4 wanted this tries 4 and then 0. With none wanted both entries are 0, and the first
  // failure already ends the search.
  for (int samples : {wanted, 0}) {
    SDL_Window* window = Create(options, samples);
    if (!window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      if (samples == 0) return nullptr;
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Asked only after the context is made, which also makes it current. The second round has 0
    // samples, so it cannot be turned away here.
    if (context && samples > 0 && !options.multisampleInSoftware && SoftwareRasteriser()) {
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    if (context) {
      // Frames wait for the display when asked; a driver that cannot is fine without.
      SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
      int granted = 0;
      // The driver may grant another count than the one asked for, so the real one is read back.
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
      // A failed multisampled attempt may have left its message here.
      error.clear();
      return std::unique_ptr<GlWindow>(new GlWindow(window, context, granted));
    }
    // The message is taken before the window is destroyed, since a later SDL call could replace
    // it.
    error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError() +
            " (on Debian: apt-get install libegl-mesa0 libgl1-mesa-dri libgles2)";
    SDL_DestroyWindow(window);
    if (samples == 0) break;
  }
  return nullptr;
}

GlWindow::~GlWindow() {
  // The context was made for this window, so it goes first.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GlWindow::windowSize() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

bool GlWindow::fullscreen() const {
  // This constant includes the plain fullscreen bit, so either kind of fullscreen counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

std::string GlWindow::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine
