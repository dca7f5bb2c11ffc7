#pragma once
// Whether the current context draws on the CPU (Mesa's rasterisers, by the name the context
// reports): the frame's work then has other costs than a GPU's, and some choices turn on it.

#include <string>

#include <GLES3/gl3.h>

namespace engine {

inline bool SoftwareRasteriser() {
  const GLubyte* name = glGetString(GL_RENDERER);
  if (!name) return false;
  const std::string renderer(reinterpret_cast<const char*>(name));
  return renderer.find("llvmpipe") != std::string::npos ||
         renderer.find("softpipe") != std::string::npos;
}

}  // namespace engine
