/*
 * Fills an engine with the game's systems and with the builders of its scenes. InstallServices
 * adds the systems one by one in a fixed order and ends with the advert services; RegisterScenes
 * hands over a build function for each scene index. The Platform value steers both: it picks the
 * audio device, is passed to the adverts as a headless flag, and decides whether keys move the
 * fighter.
 */
#include "content/Content.h"

#include <memory>
#include <string>

#include "content/AdvertService.h"
#include "content/battle/BattleScene.h"
#include "content/home/HomeScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"

namespace content {
namespace {

// Never returns null: when SDL's device fails to open, the reason is logged and the silent device
// takes its place, so the game still runs on a machine without sound.
std::unique_ptr<engine::AudioDevice> OpenAudio(Platform platform) {
  if (platform == Platform::Headless) return std::make_unique<engine::NullAudioDevice>();
  std::string error;
  if (auto device = engine::SdlAudioDevice::Open(error)) return device;
  engine::Log::Line("no sound: " + error);
  return std::make_unique<engine::NullAudioDevice>();
}

}  // namespace

void InstallServices(engine::Engine& engine, Platform platform,
                     const std::filesystem::path& dataDir) {
  // Input first: every other service reads this frame's input; pointer routing reads it next.
  engine.AddSystem(std::make_unique<engine::Input>());
  engine.AddSystem(std::make_unique<engine::EventSystem>());
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine.AddSystem(std::make_unique<engine::NavigationWorld>());
  engine.AddSystem(std::make_unique<engine::AnimationSystem>());
  engine.AddSystem(std::make_unique<engine::AudioMixer>(OpenAudio(platform)));
  InstallAdvertServices(engine, platform == Platform::Headless, dataDir);
}

void RegisterScenes(engine::Engine& engine, Platform platform) {
  engine.RegisterScene(kHomeSceneIndex, BuildHomeScene);
  BattleSceneOptions battle;
  battle.moveByKey = platform == Platform::Windowed;
  // The options are copied into the lambda, because the local is gone once this function returns.
  engine.RegisterScene(kBattleSceneIndex,
                       [battle](engine::Scene& scene) { BuildBattleScene(scene, battle); });
}

}  // namespace content
