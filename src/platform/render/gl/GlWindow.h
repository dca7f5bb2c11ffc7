#pragma once
// The SDL window with its OpenGL ES 3.0 context: resizable, high-DPI aware (everything is drawn
// at the drawable's pixel size), with a fullscreen toggle.

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

class GlWindow {
 public:
  struct Options {
    std::string title = "Horde Arena";
    int width = 1280;  // window points; the drawable may have more pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // benchmarks and tests draw without showing anything
    // Samples a pixel for smooth edges where the driver offers them; 0 or 1 for none.
    int multisamples = 4;
    // A software rasteriser shades and resolves every sample on the CPU, at twice the frame's
    // cost or more, so the window goes without there unless this asks for them anyway.
    bool multisampleInSoftware = false;
  };

  // Needs SDL's video started. nullptr with the reason in error when no window or no GL ES 3
  // context can be made.
  static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;  // in points, what mouse events report
  bool fullscreen() const;
  void ToggleFullscreen();
  void Swap();
  SDL_Window* sdl() const { return window_; }
  int multisamples() const { return multisamples_; }  // as granted; 0 without
  // "OpenGL ES 3.2 Mesa …, llvmpipe …": for the log.
  std::string description() const;

 private:
  GlWindow(SDL_Window* window, void* context, int multisamples)
      : window_(window), context_(context), multisamples_(multisamples) {}
  static SDL_Window* Create(const Options& options, int multisamples);
  SDL_Window* window_;
  void* context_;
  int multisamples_;
};

}  // namespace engine
