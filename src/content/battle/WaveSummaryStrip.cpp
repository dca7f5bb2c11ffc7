/*
 * Builds a row of five empty cells in the shop panel and hands them to a WaveSummary. That
 * component is put on the canvas, not on the strip, so hiding the shop panel does not switch it
 * off.
 */
#include "content/battle/WaveSummaryStrip.h"

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shop/WaveSummary.h"

namespace content {
namespace {

// Canvas units: the strip fills the shop panel's margin under its cards (1280 wide, 60 high).
constexpr glm::vec2 kStripSize{1240.0f, 50.0f};
// The strip's top is at 6 + 50 = 56 units, just inside the 60 free below the cards.
constexpr float kStripLift = 6.0f;
constexpr glm::vec2 kCellSize{248.0f, 46.0f};  // a fifth of the strip each
constexpr int kFont = 30;
const glm::vec4 kStripColour{0.16f, 0.19f, 0.27f, 1.0f};
const glm::vec4 kTextColour{0.75f, 0.78f, 0.85f, 1.0f};

engine::Text& Cell(engine::SceneObject& strip, const char* name, int column) {
  // Column 2 is the middle, so columns 0 to 4 sit at -496, -248, 0, 248 and 496 and fill the 1240
  // width exactly.
  const float x = (static_cast<float>(column) - 2.0f) * kCellSize.x;
  auto& label = Label(strip, name, "", kFont, {0.5f, 0.5f}, {x, 0.0f}, kCellSize);
  label.color = kTextColour;
  return label;
}

}  // namespace

void BuildWaveSummary(engine::SceneObject& canvas, engine::SceneObject& shopPanel) {
  auto& strip =
      Panel(shopPanel, "waveSummary", {0.5f, 0.0f}, {0.0f, kStripLift}, kStripSize, kStripColour);
  auto& summary = canvas.AddComponent<WaveSummary>();
  summary.summaryPanel = &strip.gameObject();
  summary.summaryKills = &Cell(strip.gameObject(), "summaryKills", 0);
  summary.summaryShots = &Cell(strip.gameObject(), "summaryShots", 1);
  summary.summaryHits = &Cell(strip.gameObject(), "summaryHits", 2);
  summary.summaryDamage = &Cell(strip.gameObject(), "summaryDamage", 3);
  summary.summaryTime = &Cell(strip.gameObject(), "summaryTime", 4);
}

}  // namespace content
