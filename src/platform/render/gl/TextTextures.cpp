/*
 * Turns a string, size, wrap width and alignment into a texture, rendering only when that
 * combination is not cached. Get normalises the request, builds the key and calls Render on a
 * miss; EndFrame, called once a frame, drops what has gone unused. The one open font is shared, so
 * Render sets its size and alignment each time.
 */
#include "platform/render/gl/TextTextures.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Sizes beyond this are a layout mistake; clamping keeps one bad label from a huge texture.
constexpr int kMaxPixelSize = 512;
// Any size: every render sets its own.
constexpr int kOpenSize = 32;

// The text comes last because it may hold slashes itself: "a/b" at size 20, unwrapped and
// left-aligned, gives "20/0/0/a/b".
std::string Key(const std::string& text, int pixelSize, int wrapWidth, TextAlign align) {
  return std::to_string(pixelSize) + '/' + std::to_string(wrapWidth) + '/' +
         std::to_string(static_cast<int>(align)) + '/' + text;
}

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextTextures::TextTextures(UiAtlas& atlas, const char* fontPath) : atlas_(atlas) {
  // Counted by SDL2_ttf, so every user may start and stop it.
  if (TTF_Init() != 0) {
    error_ = std::string("SDL2_ttf does not start: ") + TTF_GetError();
    return;
  }
  ownsTtf_ = true;
  font_ = TTF_OpenFontIndex(fontPath, kOpenSize, 0);
  if (!font_)
    error_ = std::string("the font ") + fontPath + " does not open (" + TTF_GetError() +
             "); install fonts-wqy-microhei";
}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : entries_) atlas_.Remove(entry.texture);
  if (font_) TTF_CloseFont(font_);
  if (ownsTtf_) TTF_Quit();
}

const UiTexture& TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth,
                                   TextAlign align) {
  if (!font_ || text.empty() || pixelSize <= 0) return none_;
  // Clamped before the key is built, so sizes 600 and 512 share one entry.
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  const std::string key = Key(text, pixelSize, wrapWidth, align);
  auto it = entries_.find(key);
  // A failed render is stored too, as an empty texture, so a label still being asked for is not
  // retried and logged every frame.
  if (it == entries_.end())
    it = entries_.emplace(key, Entry{Render(text, pixelSize, wrapWidth, align), 0}).first;
  it->second.lastUsed = frame_;
  // Adding other texts leaves this reference valid, as unordered_map does not move its elements;
  // EndFrame may end it by erasing the entry.
  return it->second.texture;
}

void TextTextures::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed <= kKeepFrames) {
      ++it;
      continue;
    }
    atlas_.Remove(it->second.texture);
    it = entries_.erase(it);
  }
}

UiTexture TextTextures::Render(const std::string& text, int pixelSize, int wrapWidth,
                               TextAlign align) {
  TTF_SetFontSize(font_, pixelSize);
  TTF_SetFontWrappedAlign(font_, WrappedAlign(align));
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!rendered) {
    Log::Line(std::string("text \"") + text + "\" does not render: " + TTF_GetError());
    return {};
  }
  // Bytes R, G, B, A in memory, as GL_RGBA reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  // SDL gives the pitch in bytes and AddText wants pixels, at four bytes each.
  const UiTexture texture = atlas_.AddText(static_cast<const std::uint8_t*>(rgba->pixels),
                                           {rgba->w, rgba->h}, rgba->pitch / 4);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
