#include "content/audio/SoundService.h"

#include "content/audio/MixLevels.h"
#include "content/audio/SoundTable.h"
#include "match/SoundManager.h"
#include "platform/audio/AudioDucker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace content {
namespace {

// Music stays under the cues and the weapons.
constexpr float kMusicVolume = 0.6f;

}  // namespace

SoundManager& AddSoundManager(engine::Scene& scene) {
  engine::SceneObject& root = scene.Create("SoundManager");
  auto& sounds = root.CreateChild("soundSource").AddComponent<engine::AudioSource>();
  auto& music = root.CreateChild("musicSource").AddComponent<engine::AudioSource>();
  music.loop = true;
  music.volume = kMusicVolume;
  music.traceKind = "music";

  auto& manager = root.AddComponent<SoundManager>();
  manager.soundSource = &sounds;
  manager.musicSource = &music;
  manager.sounds = SoundClips();
  return manager;
}

void AddMusicDucker(engine::Scene& scene, SoundManager& sceneCopy,
                    std::vector<engine::Ref<engine::SceneObject>> cues) {
  auto& ducker = scene.Create("MusicDucker").AddComponent<engine::AudioDucker>();
  // Nothing serves yet while the scene is built: its own copy will wake as the service.
  ducker.target = SoundManager::ins ? SoundManager::ins->musicSource : sceneCopy.musicSource;
  ducker.watched = std::move(cues);
  ducker.duckedGain = kMusicDuckedGain;
  ducker.rampSeconds = kMusicDuckSeconds;
  ducker.pausedGain = kMusicPausedGain;
}

}  // namespace content
