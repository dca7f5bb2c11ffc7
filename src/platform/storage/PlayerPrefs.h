#pragma once
// The game's door to the stored settings: static calls forwarded to the installed store. With
// none installed they use a process-wide store in memory, so game code never fails on them.

#include <string_view>

namespace engine {

class StoredSettings;

class PlayerPrefs {
 public:
  // Not owned; nullptr uninstalls. A store uninstalls itself when it is destroyed.
  static void Install(StoredSettings* settings);
  static StoredSettings* installed();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

 private:
  static StoredSettings& Store();
};

}  // namespace engine
