// The battle HUD on the screens players hold: 16:9, a long 19.5:9 phone and a 4:3 tablet. Every
// corner widget keeps its margin from the screen's edge, none covers another, and the
// frame-time overlay (F3) covers none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadedBattle.h"
#include "platform/render/gl/FrameTimeOverlay.h"
#include "platform/ui/WidgetLocator.h"

namespace {

// Every widget that stays on screen through a fight.
const char* const kWidgets[] = {"MonsterCounter", "FighterCounter", "HealthPanel", "AmmoPanel",
                                "settingBtn",     "deadNoteBtn",    "pauseBtn",    "addTeam",
                                "addHeath",       "addAmmo",        "crossHair"};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Show(const engine::Rect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " +
         std::to_string(r.max().x) + ", " + std::to_string(r.max().y) + "]";
}

class HudLayout : public battletest::LoadedBattle {};

TEST_F(HudLayout, KeepsItsMarginsAndNothingCoversAnythingOnEveryScreenShape) {
  Load();
  for (const glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(2340, 1080),
                                  glm::ivec2(1024, 768), glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    input->SetScreenSize(screen);
    Step();
    // The HUD's margin is 40 of the 1080 reference rows; at least most of it stays.
    const float margin = 0.03f * static_cast<float>(screen.y);
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (const char* name : kWidgets) {
      const std::optional<engine::Rect> rect = engine::WidgetLocator::ScreenRect(world, name, 0);
      ASSERT_TRUE(rect) << name << " is not on screen";
      EXPECT_GE(rect->min.x, margin) << name << " " << Show(*rect);
      EXPECT_GE(rect->min.y, margin) << name << " " << Show(*rect);
      EXPECT_LE(rect->max().x, screen.x - margin) << name << " " << Show(*rect);
      EXPECT_LE(rect->max().y, screen.y - margin) << name << " " << Show(*rect);
      placed.emplace_back(name, *rect);
    }
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(Overlap(placed[i].second, placed[j].second))
            << placed[i].first << " " << Show(placed[i].second) << " and " << placed[j].first << " "
            << Show(placed[j].second);
    const engine::Rect overlay = engine::FrameTimeOverlay::PanelRect(screen);
    EXPECT_GE(overlay.min.y, 0.0f);
    EXPECT_GE(overlay.min.x, 0.0f);
    EXPECT_LE(overlay.max().x, screen.x);
    for (const auto& [name, rect] : placed)
      EXPECT_FALSE(Overlap(overlay, rect))
          << "the overlay " << Show(overlay) << " covers " << name << " " << Show(rect);
  }
}

}  // namespace
