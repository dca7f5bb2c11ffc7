// The first-play tutorial run by the real program: the joystick hint, the drag hint 3 seconds
// after the joystick is touched (a touch on the drag area before then does nothing), and the
// shop 1 second after the drag area is touched.
#include <gtest/gtest.h>

#include <string>

#include "content/audio/SoundTable.h"
#include "scenarios/Program.h"

namespace {

using scenario::FrameOf;
using scenario::Lines;
using scenario::Result;

constexpr double kFramesPerSecond = 60.0;  // the headless runner's fixed frame time
constexpr double kTolerance = 0.05;        // seconds: a few frames

// Screen pixels, origin bottom-left: the joystick over the lower left, the drag area right.
const char* const kScript = R"(prefs int FRISTPLAY 0
wait 0.5
touch down 0 300 300
frames 1
touch up 0 300 300
wait 1
# during the 3-second wait
touch down 0 1300 500
frames 1
touch up 0 1300 500
wait 2.5
touch down 0 1300 500
frames 1
touch up 0 1300 500
wait 1.5
)";

double Seconds(const std::string& line) {
  return static_cast<double>(FrameOf(line)) / kFramesPerSecond;
}

std::string Shown(const std::string& object, bool shown) {
  return "\"obj\":\"" + object + "\",\"v\":" + (shown ? "true" : "false");
}

std::string Progress(int value) {
  return "\"key\":\"FRISTPLAY\",\"v\":" + std::to_string(value);
}

TEST(TutorialScenario, JoystickThenDragAreaOpenTheShopAndAnEarlyDragDoesNothing) {
  const Result run = scenario::RunHeadless(kScript, "--scene 1 --seed 3");
  ASSERT_EQ(run.exitStatus, 0) << run.output;

  const auto hint0 = Lines(run, {"\"ev\":\"active\"", Shown("step0", true)});
  ASSERT_EQ(hint0.size(), 1u);
  EXPECT_LT(Seconds(hint0[0]), 0.1) << "shown on the first frame";

  const auto stored1 = Lines(run, {"\"ev\":\"prefs\"", Progress(1)});
  ASSERT_EQ(stored1.size(), 1u);
  EXPECT_NEAR(Seconds(stored1[0]), 0.5, kTolerance);
  const auto hidden0 = Lines(run, {"\"ev\":\"active\"", Shown("step0", false)});
  ASSERT_EQ(hidden0.size(), 1u);
  EXPECT_EQ(FrameOf(hidden0[0]), FrameOf(stored1[0]));

  const auto stored2 = Lines(run, {"\"ev\":\"prefs\"", Progress(2)});
  const auto hint1 = Lines(run, {"\"ev\":\"active\"", Shown("step1", true)});
  ASSERT_EQ(stored2.size(), 1u);
  ASSERT_EQ(hint1.size(), 1u);
  EXPECT_NEAR(Seconds(hint1[0]) - Seconds(stored1[0]), 3.0, kTolerance);

  // The touch at 1.5 s stored nothing; the one after the hint ends the tutorial.
  const auto stored3 = Lines(run, {"\"ev\":\"prefs\"", Progress(3)});
  ASSERT_EQ(stored3.size(), 1u);
  EXPECT_GT(FrameOf(stored3[0]), FrameOf(hint1[0]));
  EXPECT_EQ(Lines(run, {"\"ev\":\"active\"", Shown("step1", false)}).size(), 1u);

  const auto shop = Lines(run, {"\"ev\":\"active\"", Shown("shopManager", true)});
  ASSERT_EQ(shop.size(), 1u) << "the shop waits for the tutorial";
  EXPECT_NEAR(Seconds(shop[0]) - Seconds(stored3[0]), 1.0, kTolerance);

  const std::string dismiss = content::SoundClips()[content::kSoundAttention]->name();
  EXPECT_EQ(Lines(run, {"\"ev\":\"sound\"", "\"clip\":\"" + dismiss + "\""}).size(), 2u);
}

}  // namespace
