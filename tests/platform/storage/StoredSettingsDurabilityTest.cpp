// A game killed in the middle of a stream of writes loses none that had returned: a child
// process writes and reports each index once SetInt returns, the parent kills it with SIGKILL
// and then reads the file back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::StoredSettings;
using namespace std::chrono_literals;

constexpr auto kWriteTime = 200ms;  // long enough for many commits, short enough for a test
constexpr int kFewestWrites = 6;    // fewer would not mean anything
// A disk busy with other work can take longer over the fewest writes; the wait ends with them.
constexpr auto kWaitForWrites = 60s;
constexpr auto kChildGivesUp = 90s;  // a child whose parent died stops by itself

std::string StepKey(int index) {
  return "step" + std::to_string(index);
}

[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int report) {
  auto settings = StoredSettings::Open(folder);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; std::chrono::steady_clock::now() - start < kChildGivesUp; ++i) {
    settings->SetInt(StepKey(i), i);
    if (write(report, &i, sizeof i) != sizeof i) _exit(1);
  }
  _exit(0);
}

TEST(StoredSettingsDurabilityTest, KilledMidStreamKeepsEveryWriteThatHadReturned) {
  storage_test::TempFolder temp;
  storage_test::TraceCapture trace;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    WriteUntilKilled(temp.path(), pipeEnds[1]);
  }
  close(pipeEnds[1]);

  int lastReturned = -1;
  int index = 0;
  auto start = std::chrono::steady_clock::now();
  auto writing = [&] {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return elapsed < kWaitForWrites && (elapsed < kWriteTime || lastReturned + 1 < kFewestWrites);
  };
  while (writing() && read(pipeEnds[0], &index, sizeof index) == sizeof index) lastReturned = index;
  kill(child, SIGKILL);
  // Whatever the child reported before it died had returned too.
  while (read(pipeEnds[0], &index, sizeof index) == sizeof index) lastReturned = index;
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped early";
  ASSERT_GE(lastReturned + 1, kFewestWrites) << "too few writes to mean anything";

  auto settings = StoredSettings::Open(temp.path());
  ASSERT_TRUE(settings->persistent());
  EXPECT_TRUE(trace.logLines.empty()) << "the killed writer left a file that needed repair";
  int missing = 0;
  for (int i = 0; i <= lastReturned; ++i) missing += settings->GetInt(StepKey(i), -1) != i;
  EXPECT_EQ(missing, 0) << "of " << lastReturned + 1 << " returned writes";
  // Killed between SetInt returning and the report, at most one more write is there.
  EXPECT_FALSE(settings->HasKey(StepKey(lastReturned + 2)));
}

}  // namespace
