// Any settings file the game may find in its data folder: raw bytes, or a database built from
// the input (tables of other shapes, values of every type, huge keys) and then damaged, with or
// without a left-over journal. Opening it never fails the game; once the store says it is
// backed by a file and logged no failed write, what was written is there when it opens again.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

// Sizes that keep one run in the low milliseconds while still reaching SQLite's overflow pages.
constexpr size_t kMostRows = 16;
constexpr size_t kLongestKey = 1 << 20;  // bytes: far beyond any key the game writes
constexpr size_t kMostDamagedBytes = 8;

constexpr std::array<const char*, 6> kTables = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE prefs(key, value)",
    "CREATE TABLE prefs(key INTEGER, value TEXT)",
    "CREATE TABLE prefs(value REAL, key BLOB, extra)",
    "CREATE TABLE prefs(key TEXT)",
    "CREATE TABLE other(key TEXT, value)",
};
constexpr std::array<int, 3> kPageSizes = {512, 1024, 4096};

fs::path g_folder;

// Counts the log lines the store writes: a failed write is always logged.
class LogCount : public engine::TraceSink {
 public:
  void Write(long long, double, const engine::TraceEvent& event) override {
    lines += event.kind() == "log";
  }
  int lines = 0;
};

std::string Key(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return in.ConsumeRandomLengthString(64);
  const size_t length = in.ConsumeIntegralInRange<size_t>(0, kLongestKey);
  return std::string(length, in.ConsumeIntegral<char>());
}

void BindValue(FuzzedDataProvider& in, sqlite3_stmt* insert) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      sqlite3_bind_int64(insert, 2, in.ConsumeIntegral<sqlite3_int64>());
      break;
    case 1: {
      // Any bit pattern, NaN and infinities included.
      const uint64_t bits = in.ConsumeIntegral<uint64_t>();
      double value;
      static_assert(sizeof value == sizeof bits);
      std::memcpy(&value, &bits, sizeof value);
      sqlite3_bind_double(insert, 2, value);
      break;
    }
    case 2: {
      const std::string text = in.ConsumeRandomLengthString(32);
      sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.ConsumeRandomLengthString(32);
      sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    default:
      sqlite3_bind_null(insert, 2);
  }
}

// Errors are part of the game: a table without a value column refuses the rows.
void BuildDatabase(FuzzedDataProvider& in, const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string setUp = "PRAGMA page_size=" + std::to_string(in.PickValueInArray(kPageSizes)) +
                            (in.ConsumeBool() ? ";PRAGMA journal_mode=WAL;" : ";") +
                            in.PickValueInArray(kTables);
  sqlite3_exec(db, setUp.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert,
                     nullptr);
  const size_t rows = in.ConsumeIntegralInRange<size_t>(0, kMostRows);
  for (size_t row = 0; insert && row < rows; ++row) {
    const std::string key = Key(in);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    BindValue(in, insert);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

void Damage(FuzzedDataProvider& in, const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size == 0) return;
  if (in.ConsumeBool()) fs::resize_file(file, in.ConsumeIntegralInRange<uintmax_t>(0, size), error);
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  const size_t damaged = in.ConsumeIntegralInRange<size_t>(0, kMostDamagedBytes);
  for (size_t i = 0; i < damaged && bytes; ++i) {
    bytes.seekp(static_cast<std::streamoff>(in.ConsumeIntegralInRange<uintmax_t>(0, size - 1)));
    bytes.put(in.ConsumeIntegral<char>());
  }
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void PrepareFolder(FuzzedDataProvider& in) {
  const fs::path file = g_folder / engine::StoredSettings::kFileName;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      WriteFile(file, in.ConsumeRandomLengthString(kLongestKey));
      break;
    case 1:
      BuildDatabase(in, file);
      Damage(in, file);
      break;
    default:
      BuildDatabase(in, file);
      WriteFile(file.string() + "-journal", in.ConsumeRandomLengthString(8192));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder in memory where there is one: every write syncs, and syncs cost nothing there.
  std::error_code error;
  std::string pattern =
      (fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      "horde-settings-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  g_folder = pattern;
  // The store's log lines explain a finding: HORDE_FUZZ_VERBOSE=1 shows them.
  engine::Log::SetEcho(std::getenv("HORDE_FUZZ_VERBOSE") != nullptr);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  for (const auto& entry : fs::directory_iterator(g_folder)) fs::remove_all(entry.path());
  PrepareFolder(in);
  LogCount log;
  engine::Trace::SetSink(&log);

  const std::string key = Key(in);
  const int value = in.ConsumeIntegral<int>();
  bool checkable = false;
  {
    auto store = engine::StoredSettings::Open(g_folder);
    store->GetInt(key);
    store->GetFloat(key);
    const int linesBefore = log.lines;
    store->SetInt(key, value);
    checkable = store->persistent() && log.lines == linesBefore;
  }
  if (checkable) {
    // A file the game wrote itself opens cleanly and holds the value.
    const int linesBefore = log.lines;
    auto again = engine::StoredSettings::Open(g_folder);
    if (!again->persistent() || again->GetInt(key, ~value) != value || log.lines != linesBefore) {
      std::fprintf(stderr, "reopened: persistent %d, a %zu-byte key reads %d of %d, %d log lines\n",
                   again->persistent(), key.size(), again->GetInt(key, ~value), value,
                   log.lines - linesBefore);
      std::abort();
    }
  }
  engine::Trace::SetSink(nullptr);
  return 0;
}
