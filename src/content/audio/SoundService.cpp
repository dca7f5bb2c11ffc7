#include "content/audio/SoundService.h"

#include "content/audio/SoundTable.h"
#include "match/SoundManager.h"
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

}  // namespace content
