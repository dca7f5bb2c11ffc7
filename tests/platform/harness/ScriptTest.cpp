// Script parsing errors name their line; the runner feeds input frame by frame.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/harness/Script.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/TraceFile.h"
#include "platform/input/Input.h"

namespace {

using engine::Script;
using engine::ScriptError;

// One malformed script and the error expected for it: text goes to the parser whole, line counts
// from 1, and message is only a fragment of the full wording, so the rest of a message can change
// without touching the table.
struct BadLine {
  const char* text;
  int line;
  const char* message;
};

class BadScript : public ::testing::TestWithParam<BadLine> {};

// Three checks on one exception: the line it carries, the fragment in its wording, and the prefix
// that repeats the line for someone reading only the text.
TEST_P(BadScript, NamesTheLineAndTheFault) {
  try {
    Script::Parse(GetParam().text);
    // Reached only when Parse did not throw; FAIL also returns from the test, so a script accepted
    // by mistake cannot pass silently.
    FAIL() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), GetParam().line);
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the prefix, such as "script:2: " for a fault on the second line.
    EXPECT_EQ(std::string(e.what()).rfind("script:" + std::to_string(GetParam().line) + ": ", 0),
              0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScript,
    ::testing::Values(BadLine{"wait 1\njump\n", 2, "unknown command 'jump'"},
                      BadLine{"# comment\n\nwait soon\n", 3, "SECONDS must be a number"},
                      BadLine{"wait -1\n", 1, "must not be negative"},
                      BadLine{"frames 1.5\n", 1, "whole number"},
                      BadLine{"key F5\nkey F55\n", 2, "unknown key 'F55'"},
                      BadLine{"click\n", 1, "usage: click NAME[#K]"},
                      BadLine{"click btnClaim#x\n", 1, "K in NAME#K"},
                      BadLine{"touch press 0 1 1\n", 1, "touch phase"},
                      BadLine{"touch down 0 1\n", 1, "usage: touch"},
                      BadLine{"prefs bool COIN 1\n", 1, "int or float"},
                      BadLine{"prefs int COIN 99999999999\n", 1, "32-bit integer"},
                      BadLine{"prefs int FRISTPLAY 99999999999\n", 1,
                              "VALUE 99999999999 is out of the 32-bit integer range "
                              "(-2147483648 to 2147483647)"},
                      BadLine{"frames -2147483649\n", 1, "out of the 32-bit integer range"},
                      // Wider than the single-precision fields they are stored in.
                      BadLine{"prefs float VOLUME 1e39\n", 1, "out of the single-precision range"},
                      BadLine{"touch down 0 1e300 5\n", 1,
                              "X 1e300 is out of the single-precision"},
                      BadLine{"drag touchField 1 -4e38\n", 1, "DY -4e38 is out of the single"},
                      BadLine{"wait 1e999\n", 1, "SECONDS 1e999 is out of range"},
                      BadLine{"wait inf\n", 1, "must be a finite number, not 'inf'"},
                      BadLine{"ads maybe\n", 1, "fill, nofill, earn or skip"},
                      BadLine{"quit now\n", 1, "usage: quit"}));

TEST(Script, CommentsAndWidgetIndexesAreToldApart) {
  auto script =
      Script::Parse("# header\nclick reviveBtn#1 # the second one\n  wait 0.5\t# tab before\n");
  ASSERT_EQ(script.commands().size(), 2u);
  EXPECT_EQ(script.commands()[0].name, "reviveBtn");
  EXPECT_EQ(script.commands()[0].index, 1);
  EXPECT_EQ(script.commands()[0].line, 2);
  EXPECT_DOUBLE_EQ(script.commands()[1].number, 0.5);
}

TEST(Script, MissingFileIsAnErrorNotACrash) {
  EXPECT_THROW(Script::Load("/nonexistent/script.txt"), ScriptError);
}

class RunnerTest : public ::testing::Test {
 protected:
  // The engine owns the Input; the fixture keeps a plain pointer to it, valid only as long as
  // world holds that system.
  RunnerTest() { input = &world.AddSystem(std::make_unique<engine::Input>()); }
  // Runs frames while the script asks for them; returns how many ran.
  int Play(engine::ScriptRunner& runner, int limit = 1000) {
    int frames = 0;
    // The runner goes before the step so that the input it feeds belongs to the frame about to
    // run. The limit is tested first, so a script that never finishes ends the loop with limit as
    // the result instead of hanging the test.
    while (frames < limit && runner.BeforeFrame(world, *input)) {
      world.Step(engine::ScriptRunner::kFrameTime);
      ++frames;
      // Called after the step and before the runner's next turn, so a test sees the input just as
      // that frame had it.
      onFrame();
    }
    return frames;
  }
  engine::Engine world;
  engine::Input* input;
  // Does nothing by default, because calling an empty std::function would throw.
  std::function<void()> onFrame = [] {};
};

TEST_F(RunnerTest, WaitOneSecondRunsSixtyFramesAndFramesRunsExactlyN) {
  engine::ScriptRunner runner(Script::Parse("wait 1\nframes 5\n"), {});
  // One second at sixty frames makes 60, and the 5 asked for by number bring it to 65.
  EXPECT_EQ(Play(runner), 65);
}

TEST_F(RunnerTest, KeyIsDownForOneFrameAndClickPressesThenReleasesOnTheWidget) {
  engine::ScriptRunner::Hooks hooks;
  // Knows a single widget, btn with index 1, so the click succeeds only if the runner passes on
  // both the name and the index from btn#1.
  hooks.widgetCentre = [](const std::string& name, int index) -> std::optional<glm::vec2> {
    if (name == "btn" && index == 1) return glm::vec2(100, 200);
    return std::nullopt;
  };
  engine::ScriptRunner runner(Script::Parse("key F5\nclick btn#1\n"), hooks);
  std::vector<std::string> seen;
  onFrame = [&] {
    std::string s;
    if (input->GetKeyDown(engine::KeyCode::F5)) s += "F5down ";
    if (input->GetKey(engine::KeyCode::F5)) s += "F5held ";
    if (input->GetMouseButtonDown(0)) s += "press@" + std::to_string(int(input->mousePosition().x));
    if (input->GetMouseButtonUp(0)) s += "release";
    seen.push_back(s);
  };
  Play(runner);
  // The key takes one frame and the click two. No F5 text in the second entry means the key was
  // let go before the press, and the press and release never share a frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"F5down F5held ", "press@100", "release"}));
}

TEST_F(RunnerTest, ClickOnAMissingWidgetStopsWithItsLine) {
  engine::ScriptRunner runner(Script::Parse("wait 0.1\nclick nothing\n"), {});
  try {
    Play(runner);
    FAIL();
  } catch (const ScriptError& e) {
    // This fault shows up only while running, after the wait, yet the error still names the line
    // the command was parsed from.
    EXPECT_EQ(e.line(), 2);
  }
}

TEST_F(RunnerTest, PrefsAfterTheFirstFrameIsRefused) {
  std::vector<std::string> written;
  engine::ScriptRunner::Hooks hooks;
  hooks.prefs = [&](const std::string& key, bool, double) { written.push_back(key); };
  engine::ScriptRunner runner(Script::Parse("prefs int FRISTPLAY 1\nwait 0.1\nprefs int COIN 5\n"),
                              hooks);
  // Only the settings ahead of the first command that takes frames are applied here: FRISTPLAY is
  // written, and COIN, behind the wait, is not. Playing on then reaches COIN and throws.
  runner.ApplyPrelude(world, *input);
  EXPECT_EQ(written, std::vector<std::string>{"FRISTPLAY"});
  EXPECT_THROW(Play(runner), ScriptError);
}

TEST(TraceFormat, LinesStartWithFrameTimeAndKindAndEscapeText) {
  engine::TraceEvent event("text");
  // Covers text beyond ASCII, which stays as it is, and quotes and a newline, which must be
  // escaped to keep the event on one line. The time is rounded to three decimals, 1.0166667
  // becoming 1.017.
  event.Str("obj", "readyText").Str("v", "关卡\"1\"\n");
  EXPECT_EQ(
      engine::TraceFile::Format(61, 1.0166667, event),
      "{\"f\":61,\"t\":1.017,\"ev\":\"text\",\"obj\":\"readyText\",\"v\":\"关卡\\\"1\\\"\\n\"}");
  engine::TraceEvent prefs("prefs");
  // Int writes the number without quotes, unlike Str, and a zero time still shows its three
  // decimals.
  prefs.Str("key", "COIN").Int("v", 10000);
  EXPECT_EQ(engine::TraceFile::Format(0, 0, prefs),
            "{\"f\":0,\"t\":0.000,\"ev\":\"prefs\",\"key\":\"COIN\",\"v\":10000}");
}

}  // namespace
