// Records in tables of their own and keys written together: they come back whole after the
// game starts again, a bad table name loses nothing, and a writer killed mid-stream leaves the
// old record or the new one, never a mixture, as the sqlite3 shell reads the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::StoredSettings;
using engine::StoredValues;
using namespace std::chrono_literals;

constexpr const char* kTable = "saved_run";
constexpr int kFields = 12;
// Saves before the kill: enough to land inside one of them by chance, whatever the disk's pace.
constexpr int kSavesBeforeKill = 8;
// Both limits end early once the saves are in; they are wide for a disk busy with other work.
constexpr auto kWaitForSaves = 60s;
constexpr auto kChildGivesUp = 90s;

// Every field of generation g holds g (integers) or g + 0.5 (floats).
StoredValues Generation(int g) {
  StoredValues fields;
  for (int i = 0; i < kFields; ++i) {
    const std::string name = "field" + std::to_string(i);
    if (i % 2)
      fields[name] = g;
    else
      fields[name] = static_cast<float>(g) + 0.5f;
  }
  return fields;
}

TEST(StoredTables, RecordsAndKeysWrittenTogetherComeBackAfterARestart) {
  storage_test::TempFolder temp;
  storage_test::TraceCapture trace;
  {
    auto settings = StoredSettings::Open(temp.path());
    settings->SetInt("COIN", 900);
    settings->SetTable(kTable, Generation(7));
    settings->SetMany({{"COIN", 400}, {"MAP_2", 1}});
    settings->SetTable("other_record", {{"a", 1}});
    settings->DeleteTable("other_record");
  }
  auto settings = StoredSettings::Open(temp.path());
  EXPECT_EQ(settings->GetTable(kTable), Generation(7));
  EXPECT_TRUE(settings->GetTable("other_record").empty());
  EXPECT_TRUE(settings->GetTable("never_written").empty());
  EXPECT_EQ(settings->GetInt("COIN"), 400);
  EXPECT_EQ(settings->GetInt("MAP_2"), 1);
  EXPECT_TRUE(trace.logLines.empty());
}

TEST(StoredTables, BadTableNameIsLoggedAndTheRecordKeptForTheSession) {
  storage_test::TempFolder temp;
  storage_test::TraceCapture trace;
  auto settings = StoredSettings::Open(temp.path());
  for (const char* bad : {"prefs", "x; DROP TABLE prefs", "", "Upper"}) {
    SCOPED_TRACE(bad);
    trace.logLines.clear();
    settings->SetTable(bad, Generation(1));
    EXPECT_EQ(trace.logLines.size(), 1u);
    EXPECT_EQ(settings->GetTable(bad), Generation(1));
  }
  settings->SetInt("COIN", 5);
  EXPECT_EQ(StoredSettings::Open(temp.path())->GetInt("COIN"), 5) << "the prefs were harmed";
}

TEST(StoredTables, SetManyWithANaNChangesNothing) {
  storage_test::TraceCapture trace;
  auto settings = StoredSettings::OpenInMemory();
  settings->SetInt("COIN", 10);
  settings->SetMany({{"COIN", 0}, {"SPEED", std::numeric_limits<float>::quiet_NaN()}});
  EXPECT_EQ(settings->GetInt("COIN"), 10);
  EXPECT_FALSE(settings->HasKey("SPEED"));
  EXPECT_EQ(trace.logLines.size(), 1u);
}

[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int report) {
  auto settings = StoredSettings::Open(folder);
  auto start = std::chrono::steady_clock::now();
  for (int g = 1; std::chrono::steady_clock::now() - start < kChildGivesUp; ++g) {
    settings->SetTable(kTable, Generation(g));
    settings->SetMany({{"COIN", -g}, {"MAP_COUNT", g}});
    if (write(report, &g, sizeof g) != sizeof g) _exit(1);
  }
  _exit(0);
}

// What the sqlite3 shell prints for a query on the file, trimmed of the last newline.
std::string Shell(const std::filesystem::path& file, const std::string& sql) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(StoredTables, RecordWrittenDuringAKillIsNeverHalfPresent) {
  storage_test::TempFolder temp;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    SaveUntilKilled(temp.path(), pipeEnds[1]);
  }
  close(pipeEnds[1]);
  int last = 0, g = 0;
  auto start = std::chrono::steady_clock::now();
  while (last < kSavesBeforeKill && std::chrono::steady_clock::now() - start < kWaitForSaves &&
         read(pipeEnds[0], &g, sizeof g) == sizeof g)
    last = g;
  kill(child, SIGKILL);
  while (read(pipeEnds[0], &g, sizeof g) == sizeof g) last = g;
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early";
  ASSERT_GE(last, kSavesBeforeKill) << "too few saves to mean anything";

  const auto file = temp.path() / StoredSettings::kFileName;
  // One generation throughout: the one last reported or the one after it.
  const std::string record =
      Shell(file,
            "SELECT count(*), count(DISTINCT CAST(value AS INTEGER)), min(CAST(value AS INTEGER)) "
            "FROM saved_run");
  const std::string lastWhole = std::to_string(kFields) + "|1|" + std::to_string(last);
  const std::string nextWhole = std::to_string(kFields) + "|1|" + std::to_string(last + 1);
  EXPECT_TRUE(record == lastWhole || record == nextWhole) << record << " after save " << last;
  const std::string pair =
      Shell(file, "SELECT sum(value) FROM prefs WHERE key IN ('COIN', 'MAP_COUNT')");
  EXPECT_EQ(pair, "0") << "the coins and what they bought came apart";
}

}  // namespace
