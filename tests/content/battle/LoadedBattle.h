#pragma once
// The real battle scene loaded on the headless services, with stored settings in memory written
// before the load, a 60 Hz clock stepped by hand, and clicks and taps on widgets by name.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "content/Content.h"
#include "content/battle/BattleScene.h"
#include "match/MatchTestScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/WidgetLocator.h"

namespace battletest {

constexpr float kFrame = 1.0f / 60.0f;

class LoadedBattle : public ::testing::Test {
 protected:
  LoadedBattle() {
    engine::Log::SetEcho(false);
    engine::Trace::SetSink(&sink);
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt("FRISTPLAY", 3);  // no tutorial: the shop opens after a second
    content::InstallServices(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
    world.RegisterScene(content::kBattleSceneIndex,
                        [](engine::Scene& s) { content::BuildBattleScene(s); });
  }
  ~LoadedBattle() override {
    engine::PlayerPrefs::Install(nullptr);
    engine::Trace::SetSink(nullptr);
    engine::Log::SetEcho(true);
  }
  void Load() {
    world.LoadSceneNow(content::kBattleSceneIndex);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Frames for that many seconds of the clock, paused or not.
  void RunFrames(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  std::optional<glm::vec2> Centre(const std::string& name) const {
    return engine::WidgetLocator::Centre(world, name, 0);
  }
  // Down in one frame, up in the next, on the widget's centre.
  void Tap(const std::string& name) {
    const std::optional<glm::vec2> at = Centre(name);
    ASSERT_TRUE(at) << name << " is not on screen";
    TapAt(*at);
  }
  void TapAt(glm::vec2 at) {
    input->TouchDown(0, at);
    Step();
    input->TouchUp(0, at);
    Step();
  }
  bool Shown(const std::string& name) const {
    const engine::SceneObject* o = world.Find(name);
    return o && o->activeInHierarchy();
  }

  matchtest::CatchingSink sink;
  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world{5};
  engine::Input* input = nullptr;
};

}  // namespace battletest
