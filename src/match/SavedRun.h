#pragma once
// A run as the shop of its wave left it, kept in a table of its own in the stored settings so
// that a run survives the app being killed: the wave and its two values, the human fighter's
// state, the teammates alive, the kills and the map. Written whole in one transaction; a record
// that is damaged or from another version is discarded with a log line.

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/SettingsDatabase.h"

struct SavedRun {
  static constexpr std::string_view kTable = "saved_run";
  // Raised whenever a field changes meaning; a record of another version is not read.
  static constexpr int kVersion = 1;
  // More teammates than this never fit in an arena: a larger count is a damaged record.
  static constexpr int kMaxTeammates = 100;
  static constexpr int kWeaponCount = 4;

  int wave = 1;  // the wave whose shop is open
  int enemySpawnValue = 1;
  int round = 1;
  int health = 100;
  int healthMax = 100;
  float speed = 3.0f;
  float atkSpeed = 1.0f;
  int damage = 0;  // bonus damage of every bullet
  int weapon = 0;  // WeaponType
  int ammo = 50;
  int teammates = 0;  // AI fighters alive
  int kills = 0;      // the human fighter's, this run
  int map = 0;

  engine::StoredValues ToFields() const;
  // The run a record holds, or nothing and why.
  static std::optional<SavedRun> FromFields(const engine::StoredValues& fields, std::string& why);

  // The stored run, if there is a sound one; a damaged one is deleted and logged.
  static std::optional<SavedRun> Load();
  void Store() const;
  static void Clear();

  bool operator==(const SavedRun&) const = default;
};
