#pragma once
// The one door to what the game keeps on the device between launches: coins, run counter, the
// music and sound switches, first-play progress and the lifetime kill count of each monster kind.
// Everything goes straight to engine::PlayerPrefs; nothing is cached.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DataManager : public engine::Component {
 public:
  // The stored keys.
  static constexpr std::string_view COIN = "COIN";
  static constexpr std::string_view LEVEL = "LEVEL";
  static constexpr std::string_view BGM = "BGM";
  static constexpr std::string_view SOUNDFX = "SOUNDFX";
  static constexpr std::string_view FRISTPLAY = "FRISTPLAY";
  // A kill key is this prefix followed by the monster kind in decimal ("KILLCOUNT_MONSTER3").
  static constexpr std::string_view KILLCOUNT_MONSTER = "KILLCOUNT_MONSTER";

  // Set in Awake; the battle scene holds one for the kill counts.
  static engine::Ref<DataManager> ins;

  // The adding setters: the stored value becomes the current one plus `value`; the coin total
  // saturates at the 32-bit limits.
  static void SET_COIN(int value);
  static int GET_COIN();
  static void SET_LEVEL(int value);
  static int GET_LEVEL();
  // A finished run: its coins added and the run counted, in one transaction, so that a kill
  // never books the one without the other.
  static void BookRun(int coins);

  // Switches: exactly 0 is on, anything else (1, or a stray 0.5) is off.
  static void SET_BGM(float value);
  static float GET_BGM();
  static void SET_SOUNDFX(float value);
  static float GET_SOUNDFX();

  // 0 never played, 1 first play begun, 2 tutorial step 1 shown, 3 tutorial finished.
  static void SET_FRISTPLAY(int value);
  static int GET_FRISTPLAY();

  // The reading every switch reader shares, so a fresh install (0.0) starts with both on.
  static bool IsSwitchOn(float switchValue) { return switchValue == 0.0f; }

  // One more lifetime kill of monster kind `id`.
  void SetKillValue(int id);
  int GetKillValue(int id);

  static std::string KillKey(int id);

 protected:
  void Awake() override;
};
