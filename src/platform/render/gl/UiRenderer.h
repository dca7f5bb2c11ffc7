#pragma once
// Draws the widgets of every enabled canvas in their draw order: images (sprites or plain
// rectangles, filled part of the way, bordered sprites in nine slices) and text labels, each at its
// effective group opacity.

#include "platform/render/gl/ScreenPainter.h"
#include "platform/render/gl/SpriteTextures.h"
#include "platform/render/gl/TextTextures.h"

namespace engine {

class Image;
class Text;

class UiRenderer {
 public:
  UiRenderer(ScreenPainter& painter, TextTextures& text, SpriteTextures& sprites)
      : painter_(painter), text_(text), sprites_(sprites) {}

  // Draws over the whole drawable; returns the number of widgets drawn.
  int Draw(glm::ivec2 screen);

 private:
  void DrawImage(const Image& image);
  void DrawText(const Text& text);

  ScreenPainter& painter_;
  TextTextures& text_;
  SpriteTextures& sprites_;
};

}  // namespace engine
