// The stored settings on a real SQLite file: values across reopening, keys taken literally,
// damaged files, unusable folders and writes that fail while the game runs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <limits>
#include <regex>

#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;
using engine::StoredSettings;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::TraceCapture;
using storage_test::WriteBytes;

// Runs StoredSettings through its whole life on real files: writing, closing, reopening, losing
// the file mid-session, and opening a damaged file or an unusable folder. Most checks write
// through one store, destroy it and open another on the same folder, so that what is read comes
// from disk and not from memory. The trace capture records the log lines and prefs events, and
// their exact counts show that a problem is reported once and not per write. The parameterized
// suites below reuse this fixture, with a function that prepares the bad file or folder before the
// store is opened.
class StoredSettingsTest : public ::testing::Test {
 protected:
  fs::path file() const { return temp.path() / StoredSettings::kFileName; }
  std::unique_ptr<StoredSettings> Open() { return StoredSettings::Open(temp.path()); }

  TempFolder temp;
  TraceCapture trace;
};

// Works on the file through a connection of its own, behind the store's back. sqlite3_open creates
// a missing file, which the helpers that build a foreign database rely on. The ASSERT returns only
// from this function, not from the test that called it.
void ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(StoredSettingsTest, FreshStoreReadsZeroAndCreatesItsFile) {
  auto settings = Open();
  EXPECT_TRUE(settings->persistent());
  EXPECT_EQ(settings->path(), file());
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(settings->GetInt("COIN"), 0);
  EXPECT_EQ(settings->GetFloat("BGM"), 0.0f);
  EXPECT_EQ(settings->GetInt("COIN", 7), 7);
  EXPECT_FALSE(settings->HasKey("COIN"));
  EXPECT_TRUE(trace.logLines.empty());
}

TEST_F(StoredSettingsTest, ExtremeIntsAndFloatsSurviveReopenBitForBit) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f,  // integral: must come back a float, not an integer
                          -2.5e-7f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    // The inner block destroys the store before the file is opened again.
    auto settings = Open();
    for (size_t i = 0; i < std::size(ints); ++i) settings->SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
      settings->SetFloat("f" + std::to_string(i), floats[i]);
    settings->SetInt("overwritten", 1);
    settings->SetInt("overwritten", 2);
    settings->SetInt("deleted", 5);
    settings->DeleteKey("deleted");
  }
  auto settings = Open();
  for (size_t i = 0; i < std::size(ints); ++i) {
    EXPECT_TRUE(settings->HasKey("i" + std::to_string(i)));
    EXPECT_EQ(settings->GetInt("i" + std::to_string(i), 99), ints[i]) << i;
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    float back = settings->GetFloat("f" + std::to_string(i), 99.0f);
    // Compared as bits because == would take -0.0f for 0.0f and hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i]))
        << i << ": " << floats[i] << " came back as " << back;
  }
  EXPECT_EQ(settings->GetInt("overwritten"), 2);
  EXPECT_FALSE(settings->HasKey("deleted"));
}

TEST_F(StoredSettingsTest, IntAndFloatShareAKeyAndTheLastKindWrittenWins) {
  {
    auto settings = Open();
    settings->SetInt("BGM", 3);
    settings->SetFloat("BGM", 1.0f);
    settings->SetFloat("SOUNDFX", 0.5f);
    settings->SetInt("SOUNDFX", 4);
    // Read as the other kind, a key is absent: the default comes back.
    EXPECT_EQ(settings->GetInt("BGM", -1), -1);
    // Each key was written as both kinds, in opposite orders, so neither kind wins merely by being
    // the float or the integer.
    EXPECT_EQ(settings->GetFloat("SOUNDFX", -1.0f), -1.0f);
  }
  auto settings = Open();
  EXPECT_EQ(settings->GetFloat("BGM"), 1.0f);
  EXPECT_EQ(settings->GetInt("BGM"), 0);
  EXPECT_EQ(settings->GetInt("SOUNDFX"), 4);
  EXPECT_EQ(settings->GetFloat("SOUNDFX"), 0.0f);
}

TEST_F(StoredSettingsTest, KeysWithQuotesAndSqlAreStoredLiterally) {
  const std::string keys[] = {
      "'", "\"",   "'; DROP TABLE prefs; --",   "COIN' OR '1'='1", "COIN%", "_", "?1", "\\",
      "",  "关卡", std::string("COIN\0tail", 9)};
  {
    auto settings = Open();
    // A plain COIN beside the look-alikes: a wildcard, injected SQL or a key cut at its NUL byte
    // would overwrite this -1 or read it back. The last key is given its length, 9, so that the
    // NUL and the tail after it are part of it.
    settings->SetInt("COIN", -1);
    for (size_t i = 0; i < std::size(keys); ++i) settings->SetInt(keys[i], static_cast<int>(i));
  }
  auto settings = Open();
  EXPECT_EQ(settings->GetInt("COIN"), -1);
  for (size_t i = 0; i < std::size(keys); ++i)
    EXPECT_EQ(settings->GetInt(keys[i], 99), static_cast<int>(i)) << "key " << keys[i];
  EXPECT_FALSE(settings->HasKey("COINS"));
  EXPECT_FALSE(settings->HasKey("%"));
}

TEST_F(StoredSettingsTest, NanIsRefusedWithALogLineAndTheOldValueKept) {
  auto settings = Open();
  settings->SetFloat("BGM", 1.0f);
  // Drops the event of the valid write, so an empty list below means the refused one was not
  // traced.
  trace.prefs.clear();
  settings->SetFloat("BGM", std::nanf(""));
  EXPECT_EQ(settings->GetFloat("BGM"), 1.0f);
  EXPECT_TRUE(trace.prefs.empty());
  ASSERT_EQ(trace.logLines.size(), 1u);
  EXPECT_NE(trace.logLines[0].find("NaN"), std::string::npos);
  // A second store on the same file, while the first is still open, shows that the old value is
  // also the one on disk.
  EXPECT_EQ(Open()->GetFloat("BGM"), 1.0f);
}

TEST_F(StoredSettingsTest, EveryWriteIsTracedWithItsKeyAndValue) {
  std::unique_ptr<StoredSettings> stores[] = {Open(), StoredSettings::OpenInMemory()};
  for (auto& settings : stores) {
    trace.prefs.clear();
    settings->SetInt("COIN", 10000);
    settings->SetFloat("BGM", 1.0f);
    settings->SetFloat("SOUNDFX", 0.25f);
    settings->SetInt("COIN", 10000);  // the same value again is still a write the game made
    // Writes made together give one event per key, each carrying the number of keys in the group,
    // here 2.
    settings->SetMany({{"COIN", 400}, {"MAP_2", 1}});
    EXPECT_EQ(trace.prefs, (std::vector<std::string>{
                               R"(,"key":"COIN","v":10000)", R"(,"key":"BGM","v":1)",
                               R"(,"key":"SOUNDFX","v":0.25)", R"(,"key":"COIN","v":10000)",
                               R"(,"together":2,"key":"COIN","v":400)",
                               R"(,"together":2,"key":"MAP_2","v":1)"}));
  }
}

TEST_F(StoredSettingsTest, PrefPathIsTheProgramsFolderUnderTheUsersDataHome) {
  const char* previous = getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  fs::path folder = StoredSettings::PrefPath();
  if (previous)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  // The empty last part gives the expected path a trailing separator, and path comparison does
  // tell "a/b/" from "a/b".
  EXPECT_EQ(folder, temp.path() / "HordeArena" / "HordeArena" / "");
  EXPECT_TRUE(fs::is_directory(folder));
}

// ---- a write that fails while the game runs ----

TEST_F(StoredSettingsTest, LostFileIsLoggedOnceValuesStayInMemoryAndAreSavedWhenItIsBack) {
  auto settings = Open();
  settings->SetInt("COIN", 1);
  fs::path away = temp.path() / "away.db";
  // Moves the file from under the open store, so the writes that follow fail to save.
  fs::rename(file(), away);

  settings->SetInt("COIN", 2);
  settings->SetInt("LEVEL", 3);
  settings->SetFloat("BGM", 1.0f);
  EXPECT_EQ(settings->GetInt("COIN"), 2);
  EXPECT_EQ(settings->GetInt("LEVEL"), 3);
  EXPECT_EQ(settings->GetFloat("BGM"), 1.0f);
  // Three writes failed and one line was logged, naming the first key that could not be saved.
  ASSERT_EQ(trace.logLines.size(), 1u);
  EXPECT_NE(trace.logLines[0].find("could not save \\\"COIN\\\""), std::string::npos)
      << trace.logLines[0];
  // One write before the loss and three after it.
  EXPECT_EQ(trace.prefs.size(), 4u) << "the game's writes are traced even when the disk fails";

  // The file comes back (space freed, folder restored): the next write saves everything.
  fs::rename(away, file());
  settings->SetInt("FRISTPLAY", 1);
  // The second line comes with the write that succeeds again; the LEVEL and BGM values read below
  // were set while the file was away.
  EXPECT_EQ(trace.logLines.size(), 2u);
  settings.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("COIN"), 2);
  EXPECT_EQ(reopened->GetInt("LEVEL"), 3);
  EXPECT_EQ(reopened->GetFloat("BGM"), 1.0f);
  EXPECT_EQ(reopened->GetInt("FRISTPLAY"), 1);
}

TEST_F(StoredSettingsTest, DeletedFileNeverCrashesAndKeepsServingTheSession) {
  auto settings = Open();
  settings->SetInt("COIN", 1);
  fs::remove(file());
  // Twenty failing writes, 0 to 19, must still add only one log line, and the last value must be
  // the one served.
  for (int i = 0; i < 20; ++i) settings->SetInt("KILLCOUNT_MONSTER0", i);
  settings->DeleteKey("COIN");
  EXPECT_EQ(settings->GetInt("KILLCOUNT_MONSTER0"), 19);
  EXPECT_FALSE(settings->HasKey("COIN"));
  EXPECT_EQ(trace.logLines.size(), 1u);
  settings.reset();  // one more line: what never reached the disk is named as lost
  EXPECT_EQ(trace.logLines.size(), 2u);
}

// ---- damaged files ----

struct Damage {
  const char* name;
  // Leaves a damaged file at the given path; the folder exists already, the file does not.
  void (*make)(const fs::path& file);
};

void GarbageBytes(const fs::path& file) {
  std::string bytes;
  // A fixed pattern, the same on every run. It starts 0, 138, so it cannot pass for the text
  // header that opens an SQLite file.
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919) % 251);
  WriteBytes(file, bytes);
}

// A real settings file with 400 kill counts, written in one transaction to keep the test fast.
std::string FullSettingsFile(const fs::path& file) {
  // The store returned here is destroyed at the end of the statement, so it has created the real
  // table and closed the file before the rows go in.
  StoredSettings::Open(file.parent_path());
  ExecSql(file,
          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
          "INSERT INTO prefs SELECT 'KILLCOUNT_MONSTER' || i, i FROM n");
  return ReadBytes(file);
}

// SQLite keeps the numbers in its file header most significant byte first: the bytes 0x10 0x00
// read with width 2 give 4096.
uint32_t BigEndian(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The table's first page overwritten: reading the table already fails.
void TornTablePage(const fs::path& file) {
  std::string bytes = FullSettingsFile(file);
  // The header holds the page size in two bytes at offset 16.
  size_t pageSize = BigEndian(bytes, 16, 2);
  ASSERT_GT(bytes.size(), 3 * pageSize);
  // Page 1 holds the file header and the schema, so the second page starts at offset pageSize. Its
  // first 64 bytes include the page's own header, without which its rows cannot be found.
  for (size_t i = pageSize; i < pageSize + 64; ++i) bytes[i] = '\xee';
  WriteBytes(file, bytes);
}

// The list of free pages damaged: every value reads fine, only the check finds it.
void DamagedFreePages(const fs::path& file) {
  FullSettingsFile(file);
  // Deleting all rows but one empties most of the table's pages, and SQLite puts them on its free
  // list instead of shrinking the file.
  ExecSql(file, "DELETE FROM prefs WHERE key <> 'KILLCOUNT_MONSTER3'");
  std::string bytes = ReadBytes(file);
  size_t pageSize = BigEndian(bytes, 16, 2);
  // Offset 32 of the header holds the number of the first page of the free list, or 0 when there
  // is none.
  uint32_t trunk = BigEndian(bytes, 32, 4);
  ASSERT_GT(trunk, 1u) << "no free pages to damage";
  // Pages count from 1, so with 4096-byte pages page 3 starts at 2 * 4096 = 8192, and its leaf
  // count is at 8196 to 8199. The count becomes 0x7f7f7f7f, far more than a page can list.
  for (size_t i = 4; i < 8; ++i) bytes[(trunk - 1) * pageSize + i] = '\x7f';  // leaf count
  WriteBytes(file, bytes);
}

// A healthy SQLite file whose table has the expected name but other columns, so neither opening it
// nor finding the table is enough to accept it.
void SomeOtherDatabase(const fs::path& file) {
  ExecSql(file, "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1)");
}

// Writes would go in, but without a unique key and with a float column an integer comes back
// as another value.
void PrefsOfAnotherShape(const fs::path& file) {
  ExecSql(file,
          "CREATE TABLE prefs(value REAL, key BLOB, extra);"
          "INSERT INTO prefs VALUES(1, 'KILLCOUNT_MONSTER3', 0)");
}

// A key's bytes changed so that the rows are out of order: every row reads, but a write of that
// key would add a second row beside the first, and which one a later start reads is chance.
// Only the full check finds this.
void KeysOutOfOrder(const fs::path& file) {
  StoredSettings::Open(file.parent_path());
  ExecSql(file, "INSERT INTO prefs VALUES('COIN', 1), ('KILLCOUNT_MONSTER3', 3), ('LEVEL', 2)");
  std::string bytes = ReadBytes(file);
  // Finds the key's text in the raw file, where SQLite stores it as plain bytes.
  const size_t coin = bytes.find("COIN");
  ASSERT_NE(coin, std::string::npos);
  // COIN becomes ZOIN, which should sort after LEVEL but still stands where COIN was.
  bytes[coin] = 'Z';
  WriteBytes(file, bytes);
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class DamagedSettingsTest : public StoredSettingsTest,
                            public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsTest, IsMovedAsideUnderADatedNameAndAFreshStoreWorks) {
  GetParam().make(file());
  std::string damagedBytes = ReadBytes(file());
  // Some of the damaging functions open a store themselves; only lines from the opening below
  // should count.
  trace.logLines.clear();

  auto settings = Open();
  ASSERT_TRUE(settings->persistent());
  // Several of the damaged files hold this key, so its absence shows that nothing was carried over
  // from them.
  EXPECT_FALSE(settings->HasKey("KILLCOUNT_MONSTER3"));
  settings->SetInt("COIN", 10000);

  std::vector<fs::path> moved;
  // Eight digits, a dash and six digits, matched against the whole file name.
  const std::regex dated(R"(settings\.db\.corrupt-\d{8}-\d{6})");
  for (const auto& entry : fs::directory_iterator(temp.path()))
    if (std::regex_match(entry.path().filename().string(), dated)) moved.push_back(entry.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), damagedBytes) << "the old file is kept as it was";
  ASSERT_EQ(trace.logLines.size(), 1u);
  EXPECT_NE(trace.logLines[0].find(moved[0].string()), std::string::npos) << trace.logLines[0];

  // The fresh store must be closed and opened once more to show that it is not itself taken for
  // damaged.
  settings.reset();
  EXPECT_EQ(Open()->GetInt("COIN"), 10000);
  EXPECT_EQ(trace.logLines.size(), 1u) << "the fresh file is healthy";
}

TEST_F(StoredSettingsTest, SecondDamageTheSameSecondGetsItsOwnName) {
  GarbageBytes(file());
  Open();
  // Each Open above and below drops its store at once, so this overwrites the closed fresh file
  // that the first opening left behind.
  GarbageBytes(file());
  Open();
  int moved = 0;
  // Only the start of the name is compared: two files moved within one second cannot share the
  // same dated name, so one may differ in its ending.
  for (const auto& entry : fs::directory_iterator(temp.path()))
    moved += entry.path().filename().string().starts_with("settings.db.corrupt-");
  EXPECT_EQ(moved, 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSettingsTest,
                         ::testing::Values(Damage{"GarbageBytes", GarbageBytes},
                                           Damage{"TornTablePage", TornTablePage},
                                           Damage{"DamagedFreePages", DamagedFreePages},
                                           Damage{"SomeOtherDatabase", SomeOtherDatabase},
                                           Damage{"PrefsOfAnotherShape", PrefsOfAnotherShape},
                                           Damage{"KeysOutOfOrder", KeysOutOfOrder}),
                         [](const auto& info) { return info.param.name; });

// ---- folders that cannot hold the file ----

struct Unusable {
  const char* name;
  fs::path (*make)(const fs::path& temp);  // returns the folder to open
};

// The folder would have to be created beneath a regular file, which the file system refuses.
fs::path UnderARegularFile(const fs::path& temp) {
  WriteBytes(temp / "file", "x");
  return temp / "file" / "HordeArena";
}
// The path exists but is no folder, so no file can be placed in it.
fs::path FolderIsARegularFile(const fs::path& temp) {
  WriteBytes(temp / "file", "x");
  return temp / "file";
}
// The folder itself is fine, but a directory already has the settings file's name, so SQLite
// cannot open it.
fs::path SettingsFileIsAFolder(const fs::path& temp) {
  fs::create_directory(temp / StoredSettings::kFileName);
  return temp;
}

class UnusableFolderTest : public StoredSettingsTest,
                           public ::testing::WithParamInterface<Unusable> {};

// Opening never gives null: the caller gets a store that works for the session, and tells it from
// a saved one by persistent() and the empty path.
TEST_P(UnusableFolderTest, GivesAWorkingStoreInMemoryAndOneWarning) {
  fs::path folder = GetParam().make(temp.path());
  auto settings = StoredSettings::Open(folder);
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->persistent());
  EXPECT_TRUE(settings->path().empty());
  settings->SetInt("COIN", 10000);
  settings->SetFloat("BGM", 1.0f);
  EXPECT_EQ(settings->GetInt("COIN"), 10000);
  EXPECT_EQ(settings->GetFloat("BGM"), 1.0f);
  ASSERT_EQ(trace.logLines.size(), 1u);
  EXPECT_NE(trace.logLines[0].find("memory"), std::string::npos) << trace.logLines[0];
  // Writes are traced in memory as they are on disk, and add no warnings of their own.
  EXPECT_EQ(trace.prefs.size(), 2u);
}

// The last argument names each case after its name field; GoogleTest needs these to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::Values(Unusable{"UnderARegularFile", UnderARegularFile},
                                           Unusable{"FolderIsARegularFile", FolderIsARegularFile},
                                           Unusable{"SettingsFileIsAFolder",
                                                    SettingsFileIsAFolder}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
