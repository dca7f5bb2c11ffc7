#pragma once
// The sprites that images show, put in the widgets' atlas on first draw and kept while they are
// drawn. An entry holds a copy of its sprite, so the pixels (whose address is the key) stay
// alive and the address is never reused for another picture while cached.

#include <unordered_map>
#include <vector>

#include "platform/render/gl/UiAtlas.h"
#include "platform/ui/Sprite.h"

namespace engine {

class SpriteTextures {
 public:
  // Frames a sprite stays without being drawn; sprites are few and are drawn again soon.
  static constexpr long long kKeepFrames = 600;

  explicit SpriteTextures(UiAtlas& atlas) : atlas_(atlas) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // An empty texture (id 0) for an empty sprite.
  const UiTexture& Get(const Sprite& sprite);
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Sprite sprite;
    UiTexture texture;
    long long lastUsed = 0;
  };
  UiAtlas& atlas_;
  std::unordered_map<const std::vector<std::uint8_t>*, Entry> entries_;
  long long frame_ = 0;
  UiTexture none_;
};

}  // namespace engine
