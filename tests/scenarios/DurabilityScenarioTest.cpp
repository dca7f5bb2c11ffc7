// The real program killed with SIGKILL at random moments while it books what it stores (coins at
// every start at home, kill counts in the battle, the run saved at each shop), again and again on
// the same data folder. After every kill the sqlite3 shell reads the settings file: it must be
// whole, every key must hold the value the game last committed (the last one its trace showed,
// or the one write whose trace line the kill cut off), never an older one, and a saved run is
// there whole or not at all. Then kills aimed at the coins' bookings in a scripted launch (a map
// bought, a run's results collected, the run saved): each transaction the trace shows must be
// one booking the game makes (coins with the map they bought, coins with the run they ended),
// and the file must hold those and at most one more, whole, never half a booking nor a second
// collection of the same results.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/home/MapShopPanel.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MapShop.h"
#include "match/DataManager.h"
#include "match/SavedRun.h"
#include "scenarios/Program.h"
#include "shop/ResuftManager.h"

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

struct TracedWrite {
  std::string key;
  std::string value;  // as the trace writes it
  size_t together;    // the keys committed in the same transaction, this one included
};

// The prefs writes of a trace, in order; a line the kill cut in half is not there.
std::vector<TracedWrite> TracedWrites(const fs::path& trace) {
  std::vector<TracedWrite> writes;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"prefs\"") == std::string::npos || line.back() != '}') continue;
    const auto key = line.find("\"key\":\"") + 7;
    const auto value = line.find(",\"v\":", key) + 5;
    const auto together = line.find("\"together\":");
    writes.push_back({line.substr(key, line.find('"', key) - key),
                      line.substr(value, line.size() - 1 - value),
                      together == std::string::npos ? 1 : std::stoul(line.substr(together + 11))});
  }
  return writes;
}

// Counts the lines of a trace that is still being written that hold a fragment, reading only
// what is new.
class LineCounter {
 public:
  LineCounter(const fs::path& trace, std::string fragment)
      : path_(trace), fragment_(std::move(fragment)) {}
  size_t Count() {
    if (!in_.is_open()) in_.open(path_);
    std::string more(4096, '\0');
    while (in_.read(more.data(), more.size()), in_.gcount() > 0)
      pending_.append(more, 0, in_.gcount());
    in_.clear();
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      count_ += pending_.find(fragment_) < end;
    return count_;
  }

 private:
  fs::path path_;
  std::string fragment_;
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
  // The program with these arguments after its own name, quiet; it runs until it is killed.
  explicit Launch(const std::vector<std::string>& options) {
    std::vector<std::string> args = {HORDE_ARENA_EXE};
    args.insert(args.end(), options.begin(), options.end());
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
  // A headless run of the script that goes on past its end.
  static std::vector<std::string> Headless(const fs::path& data, const fs::path& script,
                                           const fs::path& trace, int seed) {
    return {
        "--headless",    "--seed",  std::to_string(seed), "--data-dir", data.string(), "--script",
        script.string(), "--trace", trace.string(),       "--seconds",  "100000"};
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

    std::vector<std::string> options = Launch::Headless(data, script, trace, group * 1000 + kill);
    options.push_back("--autoplay");
    Launch launch(options);
    LineCounter writes(trace, "\"ev\":\"prefs\"");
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
    for (const TracedWrite& write : TracedWrites(trace)) last[write.key] = write.value;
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

// ---- Bookings a script makes: map purchases and result collections ----

// 100 kills more, each aimed at one booking of a launch that plays a script: from a coin total
// it sets, the two maps for sale bought in the map shop, then twice a battle left at once from
// the pause panel (its run saved as its first shop opened) and its results collected. The
// launches go on from what the killed ones left.
constexpr int kBookingGroups = 5;
constexpr int kBookingKillsPerGroup = 20;
constexpr int kCoinsAtStart = 35000;  // with the home screen's gift, both maps to the coin
constexpr size_t kScriptWrites = 5;   // the script's own prefs lines, first in every trace
// A kill waits for the trace line just before its booking, then either for the booking's
// journal to appear and a moment more, or for a moment that spans the frames up to and
// through the booking.
constexpr auto kMostDelayInCommit = 1000us;
constexpr auto kMostDelayAfterTrigger = 15ms;
constexpr auto kGiveUp = 60s;  // a trace line that never comes is a failure, not a hang
constexpr auto kJournalPoll = 10us;

std::string BookingScript() {
  std::string script = "prefs int FRISTPLAY 3\nprefs int COIN " + std::to_string(kCoinsAtStart) +
                       "\nprefs int MAPUNLOCK3 0\nprefs int MAPUNLOCK4 0\nprefs int MAP 0\n"
                       "ads nofill\nwait 0.5\n"
                       "click changeMap\nclick btnNext\nclick btnNext\nclick btnNext\n"
                       "click buyMapBtn\nclick btnNext\nclick buyMapBtn\nclick sellectBtn\n";
  for (int run = 0; run < 2; ++run)
    script +=
        "click sellectBtn\nwait 1.5\nclick pauseBtn\nclick leaveBtn\nclick collectFreeBtn\n"
        "wait 0.5\n";
  return script + "wait 100000\n";
}

using Ints = std::map<std::string, long long>;

long long Get(const Ints& values, std::string_view key) {
  const auto found = values.find(std::string(key));
  return found == values.end() ? 0 : found->second;
}

// What a kill leaves of a launch: the file's integers before and after, and its saved run.
struct Outcome {
  const Ints& before;
  const Ints& after;
  bool savedRun;
};

struct Aim {
  const char* booking;
  std::string trigger;  // the trace line before it, and which one
  size_t occurrence;
  std::string done;  // a trace line that comes once it is over, and which one
  size_t doneOccurrence;
  std::function<bool(const Outcome&)> booked;
};

bool Bought(const Outcome& o, int map) {
  return Get(o.after, MapShop::UnlockKey(map)) == 1;
}
long long Collections(const Outcome& o) {
  return Get(o.after, DataManager::LEVEL) - Get(o.before, DataManager::LEVEL);
}

const std::string kResults = R"("obj":"resultPanel","v":true)";
const std::string kCollected = R"("key":"LEVEL")";
const Aim kAims[] = {
    {"buying map 3", R"("key":"MAP","v":2)", 1, R"("key":"MAPUNLOCK3","v":1)", 1,
     [](const Outcome& o) { return Bought(o, 3); }},
    {"buying map 4", R"("key":"MAP","v":3)", 1, R"("key":"MAPUNLOCK4","v":1)", 1,
     [](const Outcome& o) { return Bought(o, 4); }},
    {"saving the run", R"("obj":"shopManager","v":true)", 1, kResults, 1,
     [](const Outcome& o) { return o.savedRun || Collections(o) > 0; }},
    {"the first collection", kResults, 1, kCollected, 1,
     [](const Outcome& o) { return Collections(o) >= 1; }},
    {"the second collection", kResults, 2, kCollected, 2,
     [](const Outcome& o) { return Collections(o) >= 2; }},
};

// Why going from `before` to `after` is not one commit the game makes; empty when it is (or
// when nothing changed). Coins only ever move with what they pay for or come from.
std::string NotOneBooking(const Ints& before, const Ints& after) {
  for (const auto& [key, value] : before)
    if (!after.contains(key)) return key + " was committed and is gone";
  std::vector<std::string> changed;
  for (const auto& [key, value] : after)
    if (!before.contains(key) || before.at(key) != value) changed.push_back(key);
  if (changed.empty()) return "";
  const std::string coin(DataManager::COIN);
  const long long coins = Get(after, coin) - Get(before, coin);
  const bool withCoins = changed.size() == 2 && std::ranges::count(changed, coin) == 1;
  const std::string paid = !withCoins ? "" : changed[0] == coin ? changed[1] : changed[0];
  if (paid.starts_with(MapShop::MAPUNLOCK)) {
    const int map = std::stoi(paid.substr(MapShop::MAPUNLOCK.size()));
    if (Get(before, paid) != 1 && Get(after, paid) == 1 && coins == -content::kMapPrices[map])
      return "";
    return "map " + std::to_string(map) + " went from " + std::to_string(Get(before, paid)) +
           " to " + std::to_string(Get(after, paid)) + " for " + std::to_string(coins) + " coins";
  }
  if (paid == DataManager::LEVEL) {
    if (Get(after, paid) == Get(before, paid) + 1 && coins >= ResuftManager::kCoinsPerRun)
      return "";
    return "the run counter went from " + std::to_string(Get(before, paid)) + " to " +
           std::to_string(Get(after, paid)) + " with " + std::to_string(coins) + " coins";
  }
  if (changed.size() != 1) {
    std::string keys;
    for (const std::string& key : changed) keys += " " + key;
    return "more than one booking at once:" + keys;
  }
  const std::string& key = changed[0];
  if (key == coin)
    return coins == HomeUIManager::kCoinsPerStart
               ? ""
               : std::to_string(coins) + " coins with nothing bought or collected";
  if (key.starts_with(MapShop::MAPUNLOCK) || key == DataManager::LEVEL)
    return key + " changed without its coins";
  if (key.starts_with(DataManager::KILLCOUNT_MONSTER) && Get(after, key) != Get(before, key) + 1)
    return key + " did not go one step on";
  return "";  // the chosen map, first-play progress: any value
}

// Why a file holding `stored` is not what a kill may leave of a launch that started from
// `before` and traced `writes`: every transaction the trace shows whole, each one a booking
// the game makes, and then at most one more, which may have reached the trace in part.
std::string NotWhatTheGameCommitted(const Ints& before, const std::vector<TracedWrite>& writes,
                                    const Ints& stored) {
  Ints state = before;
  size_t i = 0;
  for (; i < kScriptWrites && i < writes.size(); ++i)
    state[writes[i].key] = std::stoll(writes[i].value);
  while (i < writes.size() && i + writes[i].together <= writes.size()) {
    Ints next = state;
    for (size_t end = i + writes[i].together; i < end; ++i)
      next[writes[i].key] = std::stoll(writes[i].value);
    if (std::string why = NotOneBooking(state, next); !why.empty())
      return "the game booked, before the kill: " + why;
    state = std::move(next);
  }
  // What is left is the start of a transaction the kill cut off in the trace, not in the file.
  for (; i < writes.size(); ++i)
    if (Get(stored, writes[i].key) != std::stoll(writes[i].value))
      return writes[i].key + " holds " + std::to_string(Get(stored, writes[i].key)) +
             ", committed " + writes[i].value;
  if (std::string why = NotOneBooking(state, stored); !why.empty())
    return "after the last whole booking in the trace: " + why;
  return "";
}

// The integers of the file; anything else is a failure of its own.
Ints IntsOf(const Values& values) {
  Ints ints;
  for (const auto& [key, value] : values) {
    EXPECT_EQ(value.type, "integer") << key;
    ints[key] = std::stoll(value.value);
  }
  return ints;
}

class BookingDurabilityScenario : public ::testing::TestWithParam<int> {};

TEST_P(BookingDurabilityScenario, APurchaseOrACollectionIsBookedWholeOrNotAtAllAndOnce) {
  const int group = GetParam();
  const fs::path dir = scenario::TempDir();
  const fs::path data = dir / "data";
  const fs::path file = data / "settings.db";
  const fs::path journal = data / "settings.db-journal";
  fs::create_directories(data);
  const fs::path script = dir / "bookings.txt";
  std::ofstream(script) << BookingScript();
  std::mt19937 random(static_cast<unsigned>(100 + group));
  Ints committed;
  // Where the kills came, for the aimed booking.
  int beforeIt = 0, insideItsCommit = 0, betweenItsCommitAndTrace = 0, afterIt = 0;
  int killsWithASavedRun = 0;

  for (int kill = 0; kill < kBookingKillsPerGroup; ++kill) {
    const Aim& aim = kAims[kill % std::size(kAims)];
    const bool atTheJournal = kill / std::size(kAims) % 2 == 0;
    const fs::path trace = dir / ("bookings" + std::to_string(kill) + ".jsonl");
    Launch launch(Launch::Headless(data, script, trace, 100 * group + kill));
    LineCounter triggers(trace, aim.trigger);
    LineCounter done(trace, aim.done);
    LineCounter results(trace, kResults);
    const auto giveUp = Clock::now() + kGiveUp;
    while (launch.running() && Clock::now() < giveUp && triggers.Count() < aim.occurrence)
      std::this_thread::sleep_for(kPoll);
    ASSERT_GE(triggers.Count(), aim.occurrence) << aim.booking << ": its trace line never came";
    if (atTheJournal) {
      // Until the commit is under way, or over already.
      while (!fs::exists(journal) && done.Count() < aim.doneOccurrence && Clock::now() < giveUp)
        std::this_thread::sleep_for(kJournalPoll);
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<long>(0, kMostDelayInCommit.count())(random)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(
          0, std::chrono::microseconds(kMostDelayAfterTrigger).count())(random)));
    }
    ASSERT_TRUE(launch.Kill()) << "launch " << kill << " ended before it was killed";

    const bool inside = fs::exists(journal);
    const bool traced = done.Count() >= aim.doneOccurrence;
    Values values;
    ASSERT_EQ(ReadWithShell(file, values), "ok") << "after kill " << kill;
    const Ints stored = IntsOf(values);
    const std::vector<TracedWrite> writes = TracedWrites(trace);
    ASSERT_EQ(NotWhatTheGameCommitted(committed, writes, stored), "")
        << "after kill " << kill << ", aimed at " << aim.booking;
    // Never twice: no more runs counted than results were shown.
    ASSERT_LE(Collections({committed, stored, false}), static_cast<long long>(results.Count()))
        << "after kill " << kill << ": more collections than results";
    engine::StoredValues run;
    ASSERT_EQ(ReadSavedRun(file, run), "") << "after kill " << kill;
    std::string why;
    ASSERT_TRUE(run.empty() || SavedRun::FromFields(run, why))
        << "after kill " << kill << " the saved run is torn: " << why;
    killsWithASavedRun += !run.empty();

    if (aim.booked({committed, stored, !run.empty()})) {
      betweenItsCommitAndTrace += !traced;
      afterIt += traced;
    } else {
      insideItsCommit += inside;
      beforeIt += !inside;
    }
    committed = stored;
  }
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().starts_with("settings.db.corrupt"));
  fs::remove_all(dir);
  std::printf(
      "%d kills aimed at purchases, collections and saves: %d before the booking, %d inside "
      "its commit, %d between its commit and its trace lines, %d after it; %d with a saved run\n",
      kBookingKillsPerGroup, beforeIt, insideItsCommit, betweenItsCommitAndTrace, afterIt,
      killsWithASavedRun);
}

INSTANTIATE_TEST_SUITE_P(Groups, BookingDurabilityScenario, ::testing::Range(0, kBookingGroups));

}  // namespace
