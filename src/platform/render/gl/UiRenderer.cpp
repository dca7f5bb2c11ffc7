/*
 * Walks the canvases' graphics in draw order and turns each image or text into painter calls
 * between Begin and End. Textures come from the two caches, which add what they lack during the
 * walk. Positions are in screen pixels with y upwards, so a rectangle's min is its bottom-left
 * corner.
 */
#include "platform/render/gl/UiRenderer.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

TextAlign Horizontal(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

// 0 bottom, 0.5 middle, 1 top: where the text block sits in the rectangle's height.
float Vertical(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1.0f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 0.0f;
    default:
      return 0.5f;
  }
}

}  // namespace

int UiRenderer::Draw(glm::ivec2 screen) {
  painter_.Begin(screen);
  int drawn = 0;
  for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image);
      ++drawn;
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      DrawText(*text);
      ++drawn;
    }
  }
  painter_.End();
  return drawn;
}

void UiRenderer::DrawImage(const Image& image) {
  const glm::vec4 color = image.drawColor();
  const UiTexture& texture = sprites_.Get(image.sprite);
  // Bordered sprites leave here, so the fill amount below applies only to plain rectangles and
  // unsliced sprites.
  if (texture.id != 0 && image.sprite.sliced()) {
    painter_.Sliced(image.SlicesOnScreen(), texture, color);
    return;
  }
  const Rect rect = image.rectTransform().screenRect();
  const float fill = image.fillAmount();
  // The quad and its texture range shrink together, so a partly filled picture is cut off, not
  // squeezed: 200 pixels at fill 0.25 show the left quarter in 50.
  const glm::vec2 size{rect.size.x * fill, rect.size.y};
  if (texture.id == 0) {
    painter_.Fill(rect.min, size, color);
    return;
  }
  painter_.Texture(rect.min, size, texture, glm::vec2(0.0f), glm::vec2(fill, 1.0f), color);
}

void UiRenderer::DrawText(const Text& text) {
  if (text.text().empty()) return;
  const Rect rect = text.rectTransform().screenRect();
  // Rendered at the size it is shown at, so it is sharp at every window size.
  const int pixelSize =
      static_cast<int>(std::lround(text.fontSize * text.rectTransform().scaleFactor()));
  if (pixelSize <= 0) return;
  // A rectangle narrower than the font size is too tight to wrap in: size 24 in 20 pixels passes
  // 0, which breaks only at the text's own line breaks.
  const int wrapWidth = rect.size.x >= pixelSize ? static_cast<int>(rect.size.x) : 0;
  const TextAlign align = Horizontal(text.alignment);
  const UiTexture& texture = text_.Get(text.text(), pixelSize, wrapWidth, align);
  if (texture.id == 0) return;
  const glm::vec2 size(texture.size);
  glm::vec2 at;
  switch (align) {
    case TextAlign::Left:
      at.x = rect.min.x;
      break;
    case TextAlign::Center:
      at.x = rect.min.x + (rect.size.x - size.x) * 0.5f;
      break;
    case TextAlign::Right:
      at.x = rect.max().x - size.x;
      break;
  }
  // Shares out the spare height: a block 20 high in a rectangle 50 high from y 100 sits at 100,
  // 115 or 130 for bottom, middle or top.
  at.y = rect.min.y + (rect.size.y - size.y) * Vertical(text.alignment);
  // Whole pixels: one texel on one pixel keeps the glyphs sharp.
  at = glm::floor(at + 0.5f);
  painter_.Texture(at, size, texture, text.drawColor());
}

}  // namespace engine
