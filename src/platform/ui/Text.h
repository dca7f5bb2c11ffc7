#pragma once
// A text label: UTF-8 text in the game's font, colour, size and alignment in its rectangle.
// Changing the text of a live label is an observable event of the run ("text" in the trace).

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  // Canvas units, as sizeDelta: the height of a line before the canvas scale.
  static constexpr int kDefaultFontSize = 36;

  int fontSize = kDefaultFontSize;
  // Centred: most of the game's labels sit on buttons and badges.
  TextAnchor alignment = TextAnchor::MiddleCenter;

  const std::string& text() const { return text_; }
  // Traced on every set that changes the value while the object is in a running scene; setting
  // the same text again is no event, so a label refreshed every frame does not flood the trace.
  void SetText(std::string text);

 private:
  std::string text_;
};

}  // namespace engine
