// The real program killed with SIGKILL at random moments while it books what it stores (coins at
// every start at home, kill counts in the battle, the run saved at each shop), again and again on
// the same data folder. After every kill the sqlite3 shell reads the settings file: it must be
// whole, every key must hold the value the game last committed (the last one its trace showed,
// or the one write whose trace line the kill cut off), never an older one, and a saved run is
// there whole or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match/SavedRun.h"
#include "scenarios/Program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// 100 kills in all, in groups that ctest runs side by side, each on a data folder of its own.
constexpr int kGroups = 5;
constexpr int kKillsPerGroup = 20;
// A kill comes at a random moment of a launch, or earlier, right after one of its first writes
// (the next may already be under way). The built-in player books a kill count for each monster
// it shoots; later launches carry on from what the earlier ones stored.
constexpr int kMostWritesBeforeKill = 5;  // the script's own first
constexpr auto kMostDelayAfterWrite = 500us;
constexpr auto kShortestLaunch = 1000ms;
constexpr auto kLongestLaunch = 4000ms;
constexpr auto kPoll = 100us;

struct Stored {
  std::string type;  // as sqlite3's typeof(): integer, real, text, ...
  std::string value;
};
using Values = std::map<std::string, Stored>;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

std::string Sqlite(const fs::path& file, const std::string& sql) {
  return Shell("sqlite3 -batch -separator '|' '" + file.string() + "' '" + sql + "' 2>&1");
}

// What the sqlite3 shell reads: the integrity verdict, and the key|type|value rows once the
// table is there (a kill during the very first start may come before it). Opening the file
// rolls a cut-off transaction back, as the game's own next start would.
std::string ReadWithShell(const fs::path& file, Values& values) {
  if (!fs::exists(file)) return "ok";
  std::istringstream head(Sqlite(file,
                                 "PRAGMA integrity_check; SELECT count(*) FROM sqlite_schema"
                                 " WHERE type = \"table\" AND name = \"prefs\";"));
  std::string verdict, tables;
  std::getline(head, verdict);
  std::getline(head, tables);
  if (verdict != "ok" || tables != "1") return verdict;
  std::istringstream lines(Sqlite(file, "SELECT key, typeof(value), value FROM prefs;"));
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find('|');
    const auto second = line.find('|', first + 1);
    if (second == std::string::npos) return "unreadable row: " + line;
    values[line.substr(0, first)] = {line.substr(first + 1, second - first - 1),
                                     line.substr(second + 1)};
  }
  return verdict;
}

// The saved run's rows as the sqlite3 shell reads them; an empty record when there is none.
std::string ReadSavedRun(const fs::path& file, engine::StoredValues& fields) {
  const std::string table(SavedRun::kTable);
  if (!fs::exists(file) ||
      Sqlite(file, "SELECT count(*) FROM sqlite_schema WHERE name = \"" + table + "\";") != "1\n")
    return "";
  std::istringstream lines(Sqlite(file, "SELECT field, typeof(value), value FROM " + table + ";"));
  for (std::string line; std::getline(lines, line);) {
    const auto first = line.find('|');
    const auto second = line.find('|', first + 1);
    if (second == std::string::npos) return "unreadable row: " + line;
    const std::string type = line.substr(first + 1, second - first - 1);
    const std::string value = line.substr(second + 1);
    if (type == "integer")
      fields[line.substr(0, first)] = std::stoi(value);
    else if (type == "real")
      fields[line.substr(0, first)] = std::stof(value);
    else
      return "a field of type " + type + ": " + line;
  }
  return "";
}

// The prefs writes of a trace, in order, as key and value text; a line the kill cut in half is
// not there.
std::vector<std::pair<std::string, std::string>> TracedWrites(const fs::path& trace) {
  std::vector<std::pair<std::string, std::string>> writes;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"prefs\"") == std::string::npos || line.back() != '}') continue;
    const auto key = line.find("\"key\":\"") + 7;
    const auto value = line.find(",\"v\":", key) + 5;
    writes.emplace_back(line.substr(key, line.find('"', key) - key),
                        line.substr(value, line.size() - 1 - value));
  }
  return writes;
}

// Counts the prefs writes of a trace that is still being written, reading only what is new.
class WriteCounter {
 public:
  explicit WriteCounter(const fs::path& trace) : path_(trace) {}
  size_t Count() {
    if (!in_.is_open()) in_.open(path_);
    std::string more(4096, '\0');
    while (in_.read(more.data(), more.size()), in_.gcount() > 0)
      pending_.append(more, 0, in_.gcount());
    in_.clear();
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      const size_t write = pending_.find("\"ev\":\"prefs\"");
      count_ += write < end;
    }
    return count_;
  }

 private:
  fs::path path_;
  std::ifstream in_;
  std::string pending_;  // the start of a line still being written
  size_t count_ = 0;
};

// The one write after `last` whose trace line a kill may have cut off. Counters only ever go one
// step on; other keys may take any new value.
bool CouldBeNext(const std::string& key, const std::optional<std::string>& last,
                 const std::string& stored) {
  const auto before = [&] { return last ? std::stoll(*last) : 0LL; };
  if (key.starts_with("KILLCOUNT_MONSTER")) return std::stoll(stored) == before() + 1;
  if (key == "FRISTPLAY") return std::stoll(stored) > before();
  // Coins go up at every start at home and with a run's results, down with a purchase.
  return !last || stored != *last;
}

// Numbers as the trace writes them: integers plainly, floats with up to six digits.
bool SameValue(const std::string& traced, const Stored& stored) {
  if (stored.type == "integer") return traced == stored.value;
  return std::abs(std::stod(traced) - std::stod(stored.value)) <=
         1e-5 * std::max(1.0, std::abs(std::stod(traced)));
}

class Launch {
 public:
  // Runs on past the script's end until it is killed.
  Launch(const fs::path& data, const fs::path& script, const fs::path& trace, int seed) {
    const std::vector<std::string> args = {
        HORDE_ARENA_EXE, "--headless",  "--autoplay", "--seed",        std::to_string(seed),
        "--data-dir",    data.string(), "--script",   script.string(), "--trace",
        trace.string(),  "--seconds",   "100000"};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, args[0].c_str(), &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&quiet);
  }
  bool running() const { return pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == 0; }
  // True when it was still running, so the kill is what ended it.
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  mutable int status_ = 0;
};

class DurabilityScenario : public ::testing::TestWithParam<int> {};

TEST_P(DurabilityScenario, EveryKillLeavesTheLastCommittedValues) {
  const int group = GetParam();
  const fs::path dir = scenario::TempDir();
  const fs::path data = dir / "data";
  const fs::path file = data / "settings.db";
  fs::create_directories(data);
  // Past the first-play hints: home, then the battle through its Play button.
  const fs::path script = dir / "skip-tutorial.txt";
  std::ofstream(script) << "prefs int FRISTPLAY 3\n";
  std::mt19937 random(static_cast<unsigned>(group));
  Values committed;         // what the file held after the previous kill
  int killedMidWrites = 0;  // a commit done whose trace line the kill cut off
  int launchesThatWrote = 0;
  int killsInsideACommit = 0;  // the journal of a transaction left behind
  int killsWithASavedRun = 0;

  for (int kill = 0; kill < kKillsPerGroup; ++kill) {
    const fs::path trace = dir / ("trace" + std::to_string(kill) + ".jsonl");
    const size_t writesBeforeKill =
        std::uniform_int_distribution<size_t>(2, kMostWritesBeforeKill)(random);
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, kMostDelayAfterWrite.count())(random));
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<long>(
                           std::chrono::milliseconds(kShortestLaunch).count(),
                           std::chrono::milliseconds(kLongestLaunch).count())(random));

    Launch launch(data, script, trace, group * 1000 + kill);
    WriteCounter writes(trace);
    while (launch.running() && Clock::now() < deadline && writes.Count() < writesBeforeKill)
      std::this_thread::sleep_for(kPoll);
    std::this_thread::sleep_for(delay);
    ASSERT_TRUE(launch.Kill()) << "launch " << kill << " ended before it was killed";

    launchesThatWrote += TracedWrites(trace).size() > 1;  // more than the script's own
    killsInsideACommit += fs::exists(data / "settings.db-journal");
    Values stored;
    const std::string verdict = ReadWithShell(file, stored);
    ASSERT_EQ(verdict, "ok") << "after kill " << kill;
    std::map<std::string, std::optional<std::string>> last;
    for (const auto& [key, value] : committed) last[key] = value.value;
    for (const auto& [key, value] : TracedWrites(trace)) last[key] = value;
    for (const auto& [key, value] : stored) {
      ASSERT_TRUE(value.type == "integer" || value.type == "real") << key << " is " << value.type;
      const auto known = last.find(key);
      const std::optional<std::string> before = known == last.end() ? std::nullopt : known->second;
      const bool same = before && SameValue(*before, value);
      ASSERT_TRUE(same || CouldBeNext(key, before, value.value))
          << "after kill " << kill << ": " << key << " holds " << value.value << ", last committed "
          << before.value_or("nothing");
      killedMidWrites += !same;
    }
    for (const auto& [key, value] : last)
      ASSERT_TRUE(stored.contains(key)) << key << " was committed and is gone after kill " << kill;
    committed = stored;

    engine::StoredValues run;
    ASSERT_EQ(ReadSavedRun(file, run), "") << "after kill " << kill;
    std::string why;
    ASSERT_TRUE(run.empty() || SavedRun::FromFields(run, why))
        << "after kill " << kill << " the saved run is torn: " << why;
    killsWithASavedRun += !run.empty();
  }
  // A file that needed repair would have been moved aside by the next launch.
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().starts_with("settings.db.corrupt"));
  fs::remove_all(dir);
  std::printf(
      "%d kills: %d after the game had booked, %d inside a commit, %d between a commit and its "
      "trace line, %d with a saved run\n",
      kKillsPerGroup, launchesThatWrote, killsInsideACommit, killedMidWrites, killsWithASavedRun);
}

INSTANTIATE_TEST_SUITE_P(Groups, DurabilityScenario, ::testing::Range(0, kGroups));

}  // namespace
