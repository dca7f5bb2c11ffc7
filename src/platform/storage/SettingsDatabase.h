#pragma once
// The settings file: one SQLite table of key → 32-bit integer or float, every write committed
// to the disk before it returns. StoredSettings decides what to do when it cannot be used.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

using StoredValue = std::variant<int, float>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

class SettingsDatabase {
 public:
  enum class Status {
    kOk,
    kReadOnly,     // readable, but the file or folder refuses writes; values were loaded
    kDamaged,      // not a database, fails its check, or not a settings database
    kUnavailable,  // cannot be opened at all (a directory, no permission, locked, ...)
  };
  struct Opened {
    Status status = Status::kUnavailable;
    std::unique_ptr<SettingsDatabase> database;  // set for kOk only
    StoredValues values;                         // what the file held (kOk, kReadOnly)
    std::string why;                             // SQLite's or our reason, for the log
  };

  // Opens the file, creating it when absent, checks it and loads every value.
  static Opened Open(const std::filesystem::path& file);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // Each returns true once the change is committed; otherwise why() says what went wrong.
  bool Write(std::string_view key, const StoredValue& value);
  bool Delete(std::string_view key);
  // Several keys in one transaction: every one of them is committed, or none.
  bool WriteAll(const StoredValues& values);

  // Records of their own beside the settings, one table each (field → integer or float), always
  // replaced whole in one transaction, so a kill leaves the old record or the new one. Table
  // names are lower-case letters and underscores, and never "prefs".
  static bool ValidTableName(std::string_view table);
  bool ReplaceTable(std::string_view table, const StoredValues& fields);
  // False on a failure; a table that does not exist reads as empty.
  bool ReadTable(std::string_view table, StoredValues& fields);
  bool DropTable(std::string_view table);
  const std::string& why() const { return why_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  explicit SettingsDatabase(Connection db) : db_(std::move(db)) {}
  Status Prepare(StoredValues& values);
  Status CheckIntegrity();
  Status CheckShape();
  Status Exec(const char* sql);
  Status Load(StoredValues& values);
  // Loads the rows of a two-column select (a name, then an integer or a float).
  bool LoadRows(const std::string& sql, StoredValues& values);
  bool Run(const std::string& sql);
  bool CheckTableName(std::string_view table);
  // Runs body between BEGIN and COMMIT; rolls back when body or the commit fails.
  template <class Body>
  bool InTransaction(Body&& body);
  Status Fail(int code);
  bool Finish(sqlite3_stmt* statement);

  Connection db_;
  Statement write_;
  Statement delete_;
  std::string why_;
};

}  // namespace engine
