/*
 * Keeps every key's current value in memory, so lookups by key never touch the file. A write
 * changes the map first; Save then has Commit copy that key's state to the database, and a key
 * that fails waits in unsaved_ until a later save gets through. Open settles once whether there is
 * a database at all: without one the same methods work on memory alone. Records go through tables_
 * instead, which is filled from the file the first time a table is asked for.
 */
#include "platform/storage/StoredSettings.h"

#include <SDL.h>

#include <cmath>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/PlayerPrefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The names SDL builds the data folder from (~/.local/share/HordeArena/HordeArena/ on Linux).
constexpr const char* kPrefOrganisation = "HordeArena";
constexpr const char* kPrefApplication = "HordeArena";
constexpr const char* kFallbackFolder = "HordeArena-data";
constexpr const char* kInMemoryNote = "; settings live in memory only this session";

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

// Gives local time as 15 characters for a four-digit year, well inside the 32 of the buffer. It
// holds no separators that a file name could not carry.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Appends to the whole file name instead of replacing the extension: settings.db with "-wal"
// becomes settings.db-wal, the name SQLite gives its companion file.
fs::path Sibling(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

// Renames a damaged file to file.corrupt-YYYYMMDD-HHMMSS (with -2, -3, ... when that is taken)
// and takes its journal along, so SQLite never replays the old file's journal into the fresh
// one. Returns the new name, or an empty path and the reason.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
  fs::path moved = Sibling(file, ".corrupt-" + TimeStamp());
  std::string base = moved.string();
  // Counts from the untouched base, so the third try ends in -3 and not in -2-3. An error makes
  // exists return false, which ends the loop and leaves the rename to report the reason.
  for (int n = 2; fs::exists(moved, error); ++n) moved = base + "-" + std::to_string(n);
  // The main file goes first: if it cannot be moved, its companions have not been touched and
  // still match it.
  fs::rename(file, moved, error);
  if (error) return {};
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::path side = Sibling(file, suffix);
    if (!fs::exists(side, ignored)) continue;
    // The companion takes the moved file's full name plus its own suffix, so the damaged database
    // and its journal still belong together. One that cannot be renamed is deleted instead, to
    // keep it away from the fresh file.
    fs::rename(side, Sibling(moved, suffix), ignored);
    if (ignored) fs::remove(side, ignored);
  }
  return moved;
}

}  // namespace

StoredSettings::StoredSettings(fs::path path, std::unique_ptr<SettingsDatabase> database,
                               StoredValues values)
    : path_(std::move(path)), database_(std::move(database)), values_(std::move(values)) {}

StoredSettings::~StoredSettings() {
  // PlayerPrefs would otherwise keep pointing at a destroyed object. A different store installed
  // since then is left alone.
  if (PlayerPrefs::installed() == this) PlayerPrefs::Install(nullptr);
  if (!database_ || unsaved_.empty()) return;
  // The last chance for values whose earlier writes failed; whatever is still in unsaved_
  // afterwards exists nowhere but in this object.
  SaveUnsaved();
  if (!unsaved_.empty()) {
    Log::Line("settings: " + std::to_string(unsaved_.size()) + " value(s) never reached " +
              path_.string() + " and are lost (" + database_->why() + ")");
  }
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return InMemory({},
                    "cannot create the folder " + folder.string() + " (" + error.message() + ")");
  }
  fs::path file = folder / kFileName;
  SettingsDatabase::Opened opened = SettingsDatabase::Open(file);
  switch (opened.status) {
    case SettingsDatabase::Status::kOk:
      return std::unique_ptr<StoredSettings>(
          new StoredSettings(file, std::move(opened.database), std::move(opened.values)));
    case SettingsDatabase::Status::kReadOnly:
      // The values that could be read are kept, but the database is not handed on, so later writes
      // change memory only and path() is empty.
      return InMemory(std::move(opened.values),
                      file.string() + " is read only (" + opened.why + "); its values are used");
    case SettingsDatabase::Status::kDamaged:
      return StartFresh(file, opened.why);
    // Nothing says that the file itself is bad, so it stays where it is and the session starts
    // with no values.
    case SettingsDatabase::Status::kUnavailable:
      break;
  }
  return InMemory({}, "cannot open " + file.string() + " (" + opened.why + ")");
}

std::unique_ptr<StoredSettings> StoredSettings::OpenInMemory() {
  return std::unique_ptr<StoredSettings>(new StoredSettings({}, nullptr, {}));
}

std::unique_ptr<StoredSettings> StoredSettings::InMemory(StoredValues values,
                                                         const std::string& why) {
  Log::Line("settings: " + why + kInMemoryNote);
  return std::unique_ptr<StoredSettings>(new StoredSettings({}, nullptr, std::move(values)));
}

// One log line whatever happens, naming where the old file went.
std::unique_ptr<StoredSettings> StoredSettings::StartFresh(const fs::path& file,
                                                           const std::string& why) {
  std::string damaged = file.string() + " was damaged (" + why + ")";
  std::error_code error;
  fs::path moved = MoveAside(file, error);
  // An empty path is MoveAside's sign of failure. The damaged file then still holds the name, so
  // no fresh one can be opened there.
  if (moved.empty()) {
    return InMemory({}, damaged + " and could not be moved aside (" + error.message() + ")");
  }
  // The name is free now, so this open is expected to create the file. Any other status ends in
  // memory; there is no second attempt at moving aside, which could otherwise go round in circles.
  SettingsDatabase::Opened fresh = SettingsDatabase::Open(file);
  if (fresh.status != SettingsDatabase::Status::kOk) {
    return InMemory({}, damaged + "; moved it to " + moved.string() +
                            " but cannot start a fresh file (" + fresh.why + ")");
  }
  Log::Line("settings: " + damaged + "; moved it to " + moved.string() +
            " and started fresh settings");
  return std::unique_ptr<StoredSettings>(new StoredSettings(file, std::move(fresh.database), {}));
}

fs::path StoredSettings::PrefPath() {
  if (char* path = SDL_GetPrefPath(kPrefOrganisation, kPrefApplication)) {
    fs::path folder(path);
    // SDL allocates the string and the caller must release it with SDL_free, after the path has
    // taken its copy.
    SDL_free(path);
    return folder;
  }
  std::error_code error;
  // If the working directory cannot be read, current_path gives an empty path and the folder
  // becomes a relative one.
  fs::path folder = fs::current_path(error) / kFallbackFolder;
  Log::Line(std::string("settings: SDL has no data folder (") + SDL_GetError() + "); using " +
            folder.string());
  return folder;
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // get_if gives null when the key holds a float, and nothing is converted: after SetFloat("k",
  // 2.0f), GetInt("k", 7) returns 7.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

bool StoredSettings::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void StoredSettings::SetInt(std::string_view key, int value) {
  // Memory must change before Save, because Commit reads the value to write from values_.
  values_.insert_or_assign(std::string(key), value);
  Save(key);
  if (Trace::enabled()) Trace::Emit(TraceEvent("prefs").Str("key", key).Int("v", value));
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Line("settings: SetFloat(" + Quoted(key) + ", NaN) refused; the value is unchanged");
    return;
  }
  values_.insert_or_assign(std::string(key), value);
  Save(key);
  if (Trace::enabled()) Trace::Emit(TraceEvent("prefs").Str("key", key).Num("v", value));
}

void StoredSettings::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  // A key missing from memory can still be in unsaved_ when an earlier delete did not reach the
  // file. Deleting it again then tries the file once more.
  if (found == values_.end() && !unsaved_.contains(key)) return;
  // Erased before Save, since Commit takes a missing key to mean a delete.
  if (found != values_.end()) values_.erase(found);
  Save(key);
}

// The first failure of a run of them is logged; the value stays in memory and in unsaved_.
void StoredSettings::Save(std::string_view key) {
  if (!database_) return;
  if (!Commit(key)) {
    if (unsaved_.empty()) {
      Log::Line("settings: could not save " + Quoted(key) + " to " + path_.string() + " (" +
                database_->why() + "); it is kept for this session and retried with every " +
                "later write");
    }
    // Only the key is remembered, so a retry writes whatever value is current by then, and
    // repeated failures of one key take one entry.
    unsaved_.emplace(key);
    return;
  }
  if (unsaved_.empty()) return;
  // This key has just been written, so it leaves the backlog before the rest is retried.
  if (auto found = unsaved_.find(key); found != unsaved_.end()) unsaved_.erase(found);
  SaveUnsaved();
  if (unsaved_.empty()) Log::Line("settings: saving to " + path_.string() + " works again");
}

// Brings the file's entry in line with memory. If SetInt fails and DeleteKey follows, the retry
// deletes the key and the older value is never written.
bool StoredSettings::Commit(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return database_->Delete(key);
  return database_->Write(key, found->second);
}

// Works in key order and stops at the first failure: with a, b and c waiting and b failing, a is
// done while b and c stay.
void StoredSettings::SaveUnsaved() {
  while (!unsaved_.empty() && Commit(*unsaved_.begin())) unsaved_.erase(unsaved_.begin());
}

void StoredSettings::SetMany(const StoredValues& values) {
  // All values are checked before the first one is stored, so a refusal cannot leave half of the
  // set applied.
  for (const auto& [key, value] : values) {
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
      Log::Line("settings: SetMany with " + Quoted(key) + " = NaN refused; nothing is changed");
      return;
    }
  }
  for (const auto& [key, value] : values) values_.insert_or_assign(key, value);
  if (database_ && !database_->WriteAll(values)) {
    Log::Line("settings: could not save " + std::to_string(values.size()) + " values together to " +
              path_.string() + " (" + database_->why() + "); they are kept for this session");
    for (const auto& entry : values) unsaved_.insert(entry.first);
  }
  if (!Trace::enabled()) return;
  // Each line says how many were committed with it, so a reader of a cut-off trace knows
  // whether the rest of the transaction is missing from the trace or from the file.
  const auto together = static_cast<long long>(values.size());
  for (const auto& [key, value] : values) {
    TraceEvent event("prefs");
    event.Int("together", together).Str("key", key);
    if (const int* i = std::get_if<int>(&value))
      event.Int("v", *i);
    else
      event.Num("v", std::get<float>(value));
    Trace::Emit(event);
  }
}

// Const to callers, yet it fills the mutable tables_. An empty result is remembered too, so a
// table is looked up in the file once at most.
StoredValues StoredSettings::GetTable(std::string_view table) const {
  if (auto found = tables_.find(table); found != tables_.end()) return found->second;
  StoredValues fields;
  if (database_ && !database_->ReadTable(table, fields))
    Log::Line("settings: could not read the table " + Quoted(table) + " (" + database_->why() +
              ")");
  tables_.insert_or_assign(std::string(table), fields);
  return fields;
}

void StoredSettings::SetTable(std::string_view table, const StoredValues& fields) {
  // Replaces the whole record, so fields absent from the new one are gone. Tables have no
  // counterpart to unsaved_: a failed write is not repeated by later ones.
  tables_.insert_or_assign(std::string(table), fields);
  if (database_ && !database_->ReplaceTable(table, fields))
    Log::Line("settings: could not save the table " + Quoted(table) + " to " + path_.string() +
              " (" + database_->why() + "); it is kept for this session");
}

void StoredSettings::DeleteTable(std::string_view table) {
  // An empty record is stored instead of erasing the entry, because GetTable would otherwise go
  // back to the file and could find the old record if the drop failed.
  tables_.insert_or_assign(std::string(table), StoredValues{});
  if (database_ && !database_->DropTable(table))
    Log::Line("settings: could not delete the table " + Quoted(table) + " from " + path_.string() +
              " (" + database_->why() + ")");
}

}  // namespace engine
