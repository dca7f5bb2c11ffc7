#pragma once
// The stored settings: 32-bit integers and floats by string key, kept in one SQLite file in the
// player's data folder and read from memory. A key never written reads 0 / 0.0.
//
// Integers and floats share one key namespace: writing a float to a key replaces its integer
// and the other way round, and reading a key as the other kind gives the default, as if absent.
// Every write is committed to the disk before it returns. Nothing here stops the game: a folder
// that cannot be used gives a store in memory, a damaged file is moved aside for a fresh one,
// and a write that fails is logged and kept in memory for the session.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/SettingsDatabase.h"

namespace engine {

class StoredSettings {
 public:
  static constexpr const char* kFileName = "settings.db";

  // The store in folder/settings.db; the folder is created when missing.
  static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& folder);
  // A store that keeps nothing after the process ends.
  static std::unique_ptr<StoredSettings> OpenInMemory();
  // The player's data folder as SDL names it; the working directory's HordeArena-data when
  // SDL has none (no home folder).
  static std::filesystem::path PrefPath();

  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  // NaN is refused with a log line: SQLite would store it as NULL, a value lost.
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  // Several keys in one transaction (a purchase: the coins spent and what they bought), so a
  // kill never leaves one without the other.
  void SetMany(const StoredValues& values);

  // A record in a table of its own (a saved run), written whole in one transaction; empty when
  // there is none. A write that fails is logged and the record kept for the session.
  StoredValues GetTable(std::string_view table) const;
  void SetTable(std::string_view table, const StoredValues& fields);
  void DeleteTable(std::string_view table);

  // Backed by a file (a write may still fail at run time; that is logged).
  bool persistent() const { return database_ != nullptr; }
  // The settings file; empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  StoredSettings(std::filesystem::path path, std::unique_ptr<SettingsDatabase> database,
                 StoredValues values);
  static std::unique_ptr<StoredSettings> InMemory(StoredValues values, const std::string& why);
  static std::unique_ptr<StoredSettings> StartFresh(const std::filesystem::path& file,
                                                    const std::string& why);
  void Save(std::string_view key);
  bool Commit(std::string_view key);
  void SaveUnsaved();

  std::filesystem::path path_;
  std::unique_ptr<SettingsDatabase> database_;
  StoredValues values_;
  // Keys whose value in memory did not reach the file; retried with each later write.
  std::set<std::string, std::less<>> unsaved_;
  // Records read or written this session; a deleted one is empty.
  mutable std::map<std::string, StoredValues, std::less<>> tables_;
};

}  // namespace engine
