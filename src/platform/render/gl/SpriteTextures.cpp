/*
 * Looks sprites up by the address of their pixels, uploads on a miss, and stamps each lookup with
 * the frame count that EndFrame measures age against.
 */
#include "platform/render/gl/SpriteTextures.h"

namespace engine {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : entries_) atlas_.Remove(entry.texture);
}

const UiTexture& SpriteTextures::Get(const Sprite& sprite) {
  if (sprite.empty()) return none_;
  auto it = entries_.find(sprite.pixels());
  if (it == entries_.end()) {
    // Rows are bottom-up already, as GL wants them.
    UiTexture texture =
        atlas_.AddPicture(sprite.pixels()->data(), {sprite.width(), sprite.height()});
    it = entries_.emplace(sprite.pixels(), Entry{sprite, texture, 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SpriteTextures::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A sprite last drawn in frame 0 survives the call that makes frame_ 600 and goes at 601.
    if (frame_ - it->second.lastUsed <= kKeepFrames) {
      ++it;
      continue;
    }
    atlas_.Remove(it->second.texture);
    it = entries_.erase(it);
  }
}

}  // namespace engine
