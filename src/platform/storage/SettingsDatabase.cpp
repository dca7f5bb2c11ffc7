#include "platform/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Another copy of the game holding the file is waited for this long (milliseconds) before a
// write gives up; longer would freeze the frame for the player to see.
constexpr int kBusyTimeoutMs = 200;

// Durability: autocommit, so each statement is its own transaction, with a rollback journal
// and synchronous=FULL, so the journal and then the file are synced before the write returns.
// A kill or a crash at any point leaves either the old value or the new one, never less than
// what was already returned. WAL would need fewer syncs, but in WAL mode SQLite keeps writing
// into a settings file that was deleted or moved under it and reports success; with a rollback
// journal that write fails (SQLITE_READONLY_DBMOVED), so a lost file is logged, not silent.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    // No declared type on value: no affinity, so an integer stays INTEGER and a float REAL,
    // which is how the two kinds share one key namespace.
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;";

// The prefs table of kSetUp as pragma table_info lists it: name, declared type, key position.
constexpr const char* kShape = "key TEXT 1;value  0;";

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

void SettingsDatabase::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SettingsDatabase::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file) {
  Opened opened;
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);  // a handle comes back even when opening fails, and must be closed
  if (code != SQLITE_OK) {
    opened.why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    return opened;
  }
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(std::move(db)));
  opened.status = database->Prepare(opened.values);
  opened.why = database->why_;
  if (opened.status == Status::kOk) opened.database = std::move(database);
  return opened;
}

SettingsDatabase::Status SettingsDatabase::Prepare(StoredValues& values) {
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  if (Status status = CheckIntegrity(); status != Status::kOk) return status;
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    Load(values);  // a file without our table simply holds nothing
    why_ = "the file cannot be written";
    return Status::kReadOnly;
  }
  if (Status status = Exec(kSetUp); status != Status::kOk) return status;
  if (Status status = CheckShape(); status != Status::kOk) return status;

  sqlite3_stmt* raw = nullptr;
  const char* write = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";
  int code = sqlite3_prepare_v3(db_.get(), write, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  write_.reset(raw);
  if (code == SQLITE_OK) {
    const char* remove = "DELETE FROM prefs WHERE key = ?1";
    code = sqlite3_prepare_v3(db_.get(), remove, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    delete_.reset(raw);
  }
  // A prefs table of another shape: some other program's database, not ours to write into.
  if ((code & 0xff) == SQLITE_ERROR) {
    why_ = std::string("not a settings database: ") + sqlite3_errmsg(db_.get());
    return Status::kDamaged;
  }
  if (code != SQLITE_OK) return Fail(code);
  return Load(values);
}

// The full check, not the quick one: a file with its keys out of order passes the quick check,
// and a write then stores a second row for a key, of which a later start may read the old one.
// On a file of a few hundred settings it costs well under a millisecond.
SettingsDatabase::Status SettingsDatabase::CheckIntegrity() {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_.get(), "PRAGMA integrity_check(1)", -1, &raw, nullptr);
  Statement check(raw);
  if (code != SQLITE_OK) return Fail(code);
  std::string verdict;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    if (auto* text = sqlite3_column_text(raw, 0)) verdict = reinterpret_cast<const char*>(text);
  }
  if (code != SQLITE_DONE) return Fail(code);
  if (verdict == "ok") return Status::kOk;
  why_ = "integrity check failed: " + verdict;
  return Status::kDamaged;
}

// A prefs table that only looks like ours (no unique key, or a typed value column that turns an
// integer into a float) would take writes and give back other values; it is not ours.
SettingsDatabase::Status SettingsDatabase::CheckShape() {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_.get(), "SELECT name, type, pk FROM pragma_table_info('prefs')",
                                -1, &raw, nullptr);
  Statement columns(raw);
  if (code != SQLITE_OK) return Fail(code);
  std::string shape;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) {
      auto* text = sqlite3_column_text(raw, column);
      shape += text ? reinterpret_cast<const char*>(text) : "";
      shape += column < 2 ? " " : ";";
    }
  }
  if (code != SQLITE_DONE) return Fail(code);
  if (shape == kShape) return Status::kOk;
  why_ = "not a settings database: its prefs table has the columns " + shape;
  return Status::kDamaged;
}

SettingsDatabase::Status SettingsDatabase::Exec(const char* sql) {
  int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return Status::kOk;
  if ((code & 0xff) != SQLITE_ERROR) return Fail(code);
  why_ = std::string("not a settings database: ") + sqlite3_errmsg(db_.get());
  return Status::kDamaged;
}

SettingsDatabase::Status SettingsDatabase::Load(StoredValues& values) {
  if (LoadRows("SELECT key, value FROM prefs", values)) return Status::kOk;
  return IsDamage(sqlite3_extended_errcode(db_.get())) ? Status::kDamaged : Status::kUnavailable;
}

bool SettingsDatabase::LoadRows(const std::string& sql, StoredValues& values) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr);
  Statement select(raw);
  if (code != SQLITE_OK) {
    why_ = sqlite3_errmsg(db_.get());
    return false;
  }
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    switch (sqlite3_column_type(raw, 1)) {
      case SQLITE_INTEGER: {
        // Only a tool could have put a wider integer here; it is not one of ours.
        sqlite3_int64 value = sqlite3_column_int64(raw, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
          values[std::move(key)] = static_cast<int>(value);
        break;
      }
      case SQLITE_FLOAT:
        values[std::move(key)] = static_cast<float>(sqlite3_column_double(raw, 1));
        break;
      default:
        break;  // text or blobs written by a tool: not a setting
    }
  }
  if (code != SQLITE_DONE) {
    why_ = sqlite3_errmsg(db_.get());
    return false;
  }
  return true;
}

SettingsDatabase::Status SettingsDatabase::Fail(int code) {
  why_ = sqlite3_errmsg(db_.get());
  return IsDamage(code) ? Status::kDamaged : Status::kUnavailable;
}

bool SettingsDatabase::Write(std::string_view key, const StoredValue& value) {
  sqlite3_stmt* statement = write_.get();
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                    SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, *number);
  } else {
    sqlite3_bind_double(statement, 2, std::get<float>(value));
  }
  return Finish(statement);
}

bool SettingsDatabase::Delete(std::string_view key) {
  sqlite3_stmt* statement = delete_.get();
  sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                    SQLITE_STATIC);
  return Finish(statement);
}

bool SettingsDatabase::Finish(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    why_ = code == SQLITE_READONLY_DBMOVED ? "the file was moved or deleted while the game ran"
                                           : sqlite3_errmsg(db_.get());
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);  // the key binding points into the caller's memory
  return code == SQLITE_DONE;
}

bool SettingsDatabase::Run(const std::string& sql) {
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  why_ = sqlite3_errmsg(db_.get());
  return false;
}

template <class Body>
bool SettingsDatabase::InTransaction(Body&& body) {
  // IMMEDIATE takes the write lock first, so another copy of the game cannot slip in between.
  if (!Run("BEGIN IMMEDIATE")) return false;
  if (body() && Run("COMMIT")) return true;
  const std::string why = why_;
  sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  why_ = why;
  return false;
}

bool SettingsDatabase::WriteAll(const StoredValues& values) {
  return InTransaction([&] {
    for (const auto& [key, value] : values)
      if (!Write(key, value)) return false;
    return true;
  });
}

bool SettingsDatabase::ValidTableName(std::string_view table) {
  if (table.empty() || table == "prefs") return false;
  for (char c : table)
    if (!(c >= 'a' && c <= 'z') && c != '_') return false;
  return true;
}

bool SettingsDatabase::CheckTableName(std::string_view table) {
  if (ValidTableName(table)) return true;
  why_ = "not a table name: \"" + std::string(table) + "\"";
  return false;
}

bool SettingsDatabase::ReplaceTable(std::string_view table, const StoredValues& fields) {
  if (!CheckTableName(table)) return false;
  const std::string name(table);
  return InTransaction([&] {
    // Untyped value, as in prefs: integers stay integers and floats floats.
    if (!Run("CREATE TABLE IF NOT EXISTS " + name +
             "(field TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID") ||
        !Run("DELETE FROM " + name))
      return false;
    sqlite3_stmt* raw = nullptr;
    const std::string insert = "INSERT INTO " + name + "(field, value) VALUES(?1, ?2)";
    if (sqlite3_prepare_v2(db_.get(), insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      why_ = sqlite3_errmsg(db_.get());
      return false;
    }
    Statement statement(raw);
    for (const auto& [field, value] : fields) {
      sqlite3_bind_text(raw, 1, field.c_str(), static_cast<int>(field.size()), SQLITE_STATIC);
      if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(raw, 2, *number);
      else
        sqlite3_bind_double(raw, 2, std::get<float>(value));
      if (!Finish(raw)) return false;
    }
    return true;
  });
}

bool SettingsDatabase::ReadTable(std::string_view table, StoredValues& fields) {
  fields.clear();
  if (!CheckTableName(table)) return false;
  StoredValues names;
  const std::string exists = "SELECT name, 1 FROM sqlite_schema WHERE type = 'table' AND name = '" +
                             std::string(table) + "'";
  if (!LoadRows(exists, names)) return false;
  if (names.empty()) return true;
  return LoadRows("SELECT field, value FROM " + std::string(table), fields);
}

bool SettingsDatabase::DropTable(std::string_view table) {
  if (!CheckTableName(table)) return false;
  return Run("DROP TABLE IF EXISTS " + std::string(table));
}

}  // namespace engine
