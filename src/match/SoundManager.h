#pragma once
// The game's music and its interface and event sounds, from one clip table through two sources:
// one for music, one for sounds, each honouring its stored switch. It survives scene loads, so
// the home screen's music plays on into the battle; a later copy removes its own object.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
 public:
  // The surviving instance.
  static engine::Ref<SoundManager> ins;

  // One sound at a time: a new one cuts the one playing.
  engine::Ref<engine::AudioSource> soundSource;
  // Other parts stop and start it directly (countdown, win, death, revive, settings).
  engine::Ref<engine::AudioSource> musicSource;
  // Indexed by sound index; music and sounds share it.
  std::vector<std::shared_ptr<const engine::AudioClip>> sounds;

  // With sounds switched on, plays sounds[soundNumber] from its start on soundSource.
  void OnSoundPlay(int soundNumber);
  // Always puts sounds[musicNumber] on musicSource, so switching music on later plays the right
  // piece; starts it only with music switched on.
  void OnMusicPlay(int musicNumber);
  void OnMusicStop();
  // Starts musicSource's current clip whatever the music switch says.
  void OnMusicPlay();

 protected:
  void Awake() override;

 private:
  // The clip of a sound index, or nullptr (logged) for an index outside the table.
  std::shared_ptr<const engine::AudioClip> Clip(int index) const;
};
