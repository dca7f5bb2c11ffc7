/*
 * Plays clips from one table through two sources. Both calls that take an index go through Clip,
 * and when it gives nullptr they return with the source unchanged. The stored switches are read at
 * each such call, so flipping one neither starts nor stops anything here by itself.
 */
#include "match/SoundManager.h"

#include <string>

#include "match/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"

engine::Ref<SoundManager> SoundManager::ins;

void SoundManager::Awake() {
  engine::ClaimPersistentSingleton(*this, ins);
}

std::shared_ptr<const engine::AudioClip> SoundManager::Clip(int index) const {
  // An entry within range may itself be null; that is not logged, but the callers stop just the
  // same.
  if (index >= 0 && index < static_cast<int>(sounds.size())) return sounds[index];
  engine::Log::Line("SoundManager: no sound index " + std::to_string(index) + " in a table of " +
                    std::to_string(sounds.size()));
  return nullptr;
}

void SoundManager::OnSoundPlay(int soundNumber) {
  if (!DataManager::IsSwitchOn(DataManager::GET_SOUNDFX()) || !soundSource) return;
  auto clip = Clip(soundNumber);
  if (!clip) return;
  soundSource->clip = std::move(clip);
  soundSource->Play();
}

void SoundManager::OnMusicPlay(int musicNumber) {
  if (!musicSource) return;
  auto clip = Clip(musicNumber);
  if (!clip) return;
  musicSource->clip = std::move(clip);
  if (DataManager::IsSwitchOn(DataManager::GET_BGM())) musicSource->Play();
}

void SoundManager::OnMusicStop() {
  if (musicSource) musicSource->Stop();
}

void SoundManager::OnMusicPlay() {
  if (musicSource) musicSource->Play();
}
