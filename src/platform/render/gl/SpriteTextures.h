#pragma once
// Textures of the sprites that images show, uploaded on first draw and kept while they are
// drawn. An entry holds a copy of its sprite, so the pixels (whose address is the key) stay
// alive and the address is never reused for another picture while cached.

#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/ui/Sprite.h"

namespace engine {

class SpriteTextures {
 public:
  // Frames a texture stays without being drawn; sprites are few and are drawn again soon.
  static constexpr long long kKeepFrames = 600;

  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // 0 for an empty sprite.
  GLuint Get(const Sprite& sprite);
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Sprite sprite;
    GLuint texture = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<const std::vector<std::uint8_t>*, Entry> entries_;
  long long frame_ = 0;
};

}  // namespace engine
