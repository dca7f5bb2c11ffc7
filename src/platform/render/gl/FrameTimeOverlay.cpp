/*
 * Keeps the latest frame times in a ring and draws them as a bar graph with a line of text. Record
 * fills the ring and now and then rewrites the label from the average and the worst time; Draw
 * only reads what Record left. The panel's sizes all come from one unit based on the screen
 * height, so PanelRect and Draw agree on the layout.
 */
#include "platform/render/gl/FrameTimeOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/gl/ScreenPainter.h"
#include "platform/render/gl/TextTextures.h"

namespace engine {

void FrameTimeOverlay::Record(double seconds) {
  ms_[static_cast<size_t>(next_)] = static_cast<float>(seconds * 1000.0);
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
  // The time is stored on each call, but the text changes once in kLabelEvery calls, which keeps
  // the digits readable.
  if (recorded_++ % kLabelEvery != 0) return;
  const double average = averageMs();
  char line[96];
  std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  worst %.1f ms", average,
                average > 0.0 ? 1000.0 / average : 0.0, worstMs());
  label_ = line;
}

double FrameTimeOverlay::averageMs() const {
  if (count_ == 0) return 0.0;
  double sum = 0.0;
  // Order does not matter to a sum, so the slots are read from 0 without finding the oldest.
  for (int i = 0; i < count_; ++i) sum += ms_[static_cast<size_t>(i)];
  return sum / count_;
}

double FrameTimeOverlay::worstMs() const {
  // With no frames recorded there is no largest element to dereference, so the answer is 0.
  return count_ == 0 ? 0.0 : *std::max_element(ms_.begin(), ms_.begin() + count_);
}

namespace {

// Sized by the screen height so it reads the same on every window.
float Unit(glm::ivec2 screen) {
  // A 1080-pixel-high screen gives 1.5; at 720 or below the unit stays at 1, so thin bars do not
  // vanish.
  return std::max(1.0f, static_cast<float>(screen.y) / 720.0f);
}

}  // namespace

Rect FrameTimeOverlay::PanelRect(glm::ivec2 screen) {
  const float unit = Unit(screen);
  // Two units for each frame plus a margin of 8 on both sides.
  const glm::vec2 panel{kFrames * 2.0f * unit + 16.0f * unit, 90.0f * unit};
  return {{std::floor((static_cast<float>(screen.x) - panel.x) * 0.5f), 8.0f * unit}, panel};
}

void FrameTimeOverlay::Draw(ScreenPainter& painter, TextTextures& text, glm::ivec2 screen) const {
  if (!visible_) return;
  const float unit = Unit(screen);
  const Rect rect = PanelRect(screen);
  const glm::vec2 panel = rect.size, origin = rect.min;
  painter.Begin(screen);
  painter.Fill(origin, panel, {0.0f, 0.0f, 0.0f, 0.6f});

  const glm::vec2 graph{origin.x + 8.0f * unit, origin.y + 8.0f * unit};
  const float graphHeight = 44.0f * unit;
  // Uses the same scale as the bars, so a bar reaching past this line took longer than 16.7 ms.
  painter.Fill({graph.x, graph.y + graphHeight * (16.7f / kScaleMs)}, {kFrames * 2.0f * unit, unit},
               {0.3f, 1.0f, 0.3f, 0.5f});
  // Once the ring is full, next_ is both the slot to overwrite and the oldest frame, so the graph
  // starts there; adding kFrames keeps the index from going negative.
  for (int i = 0; i < count_; ++i) {
    // Oldest on the left.
    const int slot = (next_ - count_ + i + kFrames) % kFrames;
    const float ms = ms_[static_cast<size_t>(slot)];
    const float h = std::min(ms / kScaleMs, 1.0f) * graphHeight;
    const glm::vec4 color =
        ms > 20.0f ? glm::vec4(1.0f, 0.35f, 0.25f, 1.0f) : glm::vec4(0.85f, 0.85f, 0.9f, 1.0f);
    // Bars are 1.5 units wide on a 2-unit pitch, which leaves a gap, and at least one unit high so
    // that very short frames still show.
    painter.Fill({graph.x + i * 2.0f * unit, graph.y}, {1.5f * unit, std::max(h, unit)}, color);
  }

  const UiTexture& label =
      text.Get(label_, static_cast<int>(std::lround(16.0f * unit)), 0, TextAlign::Left);
  // Rounded down to whole pixels so that the text's texels line up with the screen's.
  const glm::vec2 at = glm::floor(
      glm::vec2(graph.x, origin.y + panel.y - 6.0f * unit - static_cast<float>(label.size.y)));
  painter.Texture(at, glm::vec2(label.size), label, glm::vec4(1.0f));
  painter.End();
}

}  // namespace engine
