/*
 * Routes the static calls to one settings store, looked up again through Store() on each call, so
 * installing or removing a store takes effect from the next call. Nothing is copied between
 * stores: values written to the fallback do not reach a store installed later.
 */
#include "platform/storage/PlayerPrefs.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace engine {

namespace {

StoredSettings* g_installed = nullptr;
bool g_warnedFallback = false;  // once per stretch without an installed store

StoredSettings& Fallback() {
  // Built on first use and then kept, so values written here are found again if the installed
  // store goes away later.
  static std::unique_ptr<StoredSettings> store = StoredSettings::OpenInMemory();
  return *store;
}

}  // namespace

void PlayerPrefs::Install(StoredSettings* settings) {
  g_installed = settings;
  // Reset for nullptr too, so the first call after an uninstall warns again.
  g_warnedFallback = false;
}

StoredSettings* PlayerPrefs::installed() {
  return g_installed;
}

StoredSettings& PlayerPrefs::Store() {
  if (g_installed) return *g_installed;
  if (!g_warnedFallback) {
    g_warnedFallback = true;
    Log::Line("PlayerPrefs: no stored settings installed; using one in memory, nothing is saved");
  }
  return Fallback();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::SetMany(const StoredValues& values) {
  Store().SetMany(values);
}
StoredValues PlayerPrefs::GetTable(std::string_view table) {
  return Store().GetTable(table);
}
void PlayerPrefs::SetTable(std::string_view table, const StoredValues& fields) {
  Store().SetTable(table, fields);
}
void PlayerPrefs::DeleteTable(std::string_view table) {
  Store().DeleteTable(table);
}

}  // namespace engine
