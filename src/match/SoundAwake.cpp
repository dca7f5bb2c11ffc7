/*
 * Looks up the AudioSource once in Awake; without one, OnEnable does nothing.
 */
#include "match/SoundAwake.h"

#include "match/DataManager.h"
#include "platform/audio/AudioSource.h"

void SoundAwake::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
}

void SoundAwake::OnEnable() {
  if (audioSource && DataManager::IsSwitchOn(DataManager::GET_SOUNDFX())) audioSource->Play();
}
