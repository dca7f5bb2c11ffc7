/*
 * Runs the modal quit question: it lays the panel out, turns keys, clicks and taps into an answer,
 * and paints it. Events reach Handle, which answers keys directly and sends pointer positions to
 * Pick; both finish through Close, which clears the open flag. Pick and Draw each derive their
 * rectangles from LayoutFor, so what is painted and what can be hit agree as long as both get the
 * same screen size. Positions here are in drawable pixels with y growing upwards.
 */
#include "platform/render/gl/QuitPrompt.h"

#include <cmath>
#include <string>

#include "platform/render/gl/ScreenPainter.h"
#include "platform/render/gl/SdlInputFeed.h"
#include "platform/render/gl/TextTextures.h"

namespace engine {

namespace {

// Centres one line of text in the rectangle; the font size is rounded to a whole number for the
// texture lookup.
void Label(ScreenPainter& painter, TextTextures& text, const std::string& line, const Rect& rect,
           float pixelSize) {
  const UiTexture& t =
      text.Get(line, static_cast<int>(std::lround(pixelSize)), 0, TextAlign::Center);
  // Adding a half before the floor rounds to a whole pixel, so the glyphs are not smeared: centre
  // 538 and width 101 give 488.
  const glm::vec2 at = glm::floor(rect.center() - glm::vec2(t.size) * 0.5f + 0.5f);
  painter.Texture(at, glm::vec2(t.size), t, glm::vec4(1.0f));
}

}  // namespace

// At 1280 by 720 the panel starts at (420, 260), Quit spans x 448 to 628 and Stay 652 to 832,
// leaving 24 pixels between them. Only the height sets the scale.
QuitPrompt::Layout QuitPrompt::LayoutFor(glm::ivec2 screen) {
  // Laid out for a 720-pixel-high screen and scaled, like the game's own widgets.
  const float unit = static_cast<float>(screen.y) / 720.0f;
  const glm::vec2 size{440.0f * unit, 200.0f * unit};
  Layout layout;
  layout.panel = {glm::vec2(screen) * 0.5f - size * 0.5f, size};
  const glm::vec2 button{180.0f * unit, 56.0f * unit};
  const float y = layout.panel.min.y + 24.0f * unit;
  layout.quit = {{layout.panel.min.x + 28.0f * unit, y}, button};
  layout.stay = {{layout.panel.max().x - 28.0f * unit - button.x, y}, button};
  return layout;
}

QuitPrompt::Answer QuitPrompt::Handle(const SDL_Event& event, glm::ivec2 windowSize,
                                      glm::ivec2 drawableSize) {
  if (!open_) return Answer::None;
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_Y:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          return Close(Answer::Quit);
        case SDL_SCANCODE_N:
        case SDL_SCANCODE_ESCAPE:
          return Close(Answer::Stay);
        default:
          return Answer::None;
      }
    case SDL_MOUSEBUTTONUP:
      // SDL can repeat a touch as a mouse event; skipping those leaves taps to the finger case
      // below.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return Answer::None;
      return Pick(
          SdlInputFeed::WindowToScreen({event.button.x, event.button.y}, windowSize, drawableSize),
          drawableSize);
    case SDL_FINGERUP:
      // Finger positions run from 0 to 1 with y downwards, so y is flipped: 0.25 on a
      // 720-pixel-high screen becomes 540.
      return Pick({event.tfinger.x * static_cast<float>(drawableSize.x),
                   (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y)},
                  drawableSize);
    default:
      return Answer::None;
  }
}

// A point outside both buttons gives None and leaves the prompt open.
QuitPrompt::Answer QuitPrompt::Pick(glm::vec2 point, glm::ivec2 screen) {
  const Layout layout = LayoutFor(screen);
  if (layout.quit.Contains(point)) return Close(Answer::Quit);
  if (layout.stay.Contains(point)) return Close(Answer::Stay);
  return Answer::None;
}

QuitPrompt::Answer QuitPrompt::Close(Answer answer) {
  open_ = false;
  return answer;
}

// Later fills cover earlier ones, so the order is dimming, panel, buttons, then labels.
void QuitPrompt::Draw(ScreenPainter& painter, TextTextures& text, glm::ivec2 screen) const {
  if (!open_) return;
  const Layout layout = LayoutFor(screen);
  const float unit = static_cast<float>(screen.y) / 720.0f;
  painter.Begin(screen);
  painter.Fill({0.0f, 0.0f}, glm::vec2(screen), {0.0f, 0.0f, 0.0f, 0.45f});
  painter.Fill(layout.panel.min, layout.panel.size, {0.12f, 0.13f, 0.17f, 0.95f});
  painter.Fill(layout.quit.min, layout.quit.size, {0.75f, 0.22f, 0.18f, 1.0f});
  painter.Fill(layout.stay.min, layout.stay.size, {0.25f, 0.45f, 0.75f, 1.0f});
  // The title takes the strip between the buttons' top edge and the panel's.
  const Rect title{{layout.panel.min.x, layout.quit.max().y},
                   {layout.panel.size.x, layout.panel.max().y - layout.quit.max().y}};
  Label(painter, text, "Quit Horde Arena?", title, 30.0f * unit);
  Label(painter, text, "Quit (Y)", layout.quit, 22.0f * unit);
  Label(painter, text, "Keep playing (N)", layout.stay, 22.0f * unit);
  painter.End();
}

}  // namespace engine
