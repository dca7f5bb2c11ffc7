/*
 * Flips the stored music and sound switches from their buttons and shows the result on their
 * marks. Each press reads the stored value afresh, so no copy of the state is kept here that could
 * drift.
 */
#include "frontend/SettingManager.h"

#include "match/DataManager.h"
#include "match/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

void SettingManager::Awake() {
  if (saveBtn) saveBtn->onClick.AddListener([this] { Save(); });
  if (bmg.btn) bmg.btn->onClick.AddListener([this] { SwitchBGM(); });
  if (sound.btn) sound.btn->onClick.AddListener([this] { SwitchSound(); });
}

void SettingManager::OnEnable() {
  UpdateStatus();
}

void SettingManager::UpdateStatus() {
  bmg.Show(DataManager::IsSwitchOn(DataManager::GET_BGM()));
  sound.Show(DataManager::IsSwitchOn(DataManager::GET_SOUNDFX()));
}

void SettingManager::SwitchBGM() {
  if (!DataManager::IsSwitchOn(DataManager::GET_BGM())) {
    DataManager::SET_BGM(kOn);
    bmg.Show(true);
    // From the start of the piece the screen put on, even if it never played.
    if (SoundManager::ins) SoundManager::ins->OnMusicPlay();
    return;
  }
  if (SoundManager::ins) SoundManager::ins->OnMusicStop();
  DataManager::SET_BGM(kOff);
  bmg.Show(false);
}

void SettingManager::SwitchSound() {
  // Only the stored value and the mark change; unlike the music switch, this one neither starts
  // nor stops playback.
  const bool turningOn = !DataManager::IsSwitchOn(DataManager::GET_SOUNDFX());
  DataManager::SET_SOUNDFX(turningOn ? kOn : kOff);
  sound.Show(turningOn);
}

void SettingManager::Save() {
  // Nothing is stored on closing, because each switch has stored itself already.
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(kCloseSound);
  gameObject().SetActive(false);
}
