#pragma once
// The game's door to the stored settings: static calls forwarded to the installed store. With
// none installed they use a process-wide store in memory, so game code never fails on them.

#include <string_view>

#include "platform/storage/SettingsDatabase.h"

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
  // Keys written together, and records in tables of their own (StoredSettings).
  static void SetMany(const StoredValues& values);
  static StoredValues GetTable(std::string_view table);
  static void SetTable(std::string_view table, const StoredValues& fields);
  static void DeleteTable(std::string_view table);

 private:
  static StoredSettings& Store();
};

}  // namespace engine
