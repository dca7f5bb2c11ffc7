#pragma once
// Text rendered by SDL2_ttf into the widgets' atlas at the exact pixel size it is shown at, so
// labels stay crisp at every window size. The text is rendered white and tinted when drawn, so one
// copy serves every colour of a string; copies unused for a while are freed, so a label that
// changes every frame does not fill the atlas.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/gl/UiAtlas.h"

struct _TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextTextures {
 public:
  // The CJK-capable font the game's captions need ("关卡").
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // Frames a texture stays cached without being drawn: a few seconds at 60 frames a second.
  static constexpr long long kKeepFrames = 180;

  // Opens the font; without it, text is not drawn and the reason is in error().
  explicit TextTextures(UiAtlas& atlas, const char* fontPath = kFontPath);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  bool ready() const { return font_ != nullptr; }
  const std::string& error() const { return error_; }

  // wrapWidth: pixels to break lines at (0: only at line breaks). An empty texture (id 0) for
  // empty text or text the font cannot render.
  const UiTexture& Get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Frees what was not drawn for kKeepFrames frames.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    UiTexture texture;
    long long lastUsed = 0;
  };
  UiTexture Render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);

  UiAtlas& atlas_;
  _TTF_Font* font_ = nullptr;
  bool ownsTtf_ = false;
  std::string error_;
  std::unordered_map<std::string, Entry> entries_;
  long long frame_ = 0;
  UiTexture none_;
};

}  // namespace engine
