// The saved run's record: every field comes back as written, after the game starts again too;
// a damaged record or one of another version is discarded with a log line and deleted.
#include "match/SavedRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::StoredValues;

// A record that Load accepts as it stands, so each damage case below fails for its own change
// alone. The two floats, 4.5 and 1.25, are exact in binary and can be compared with ==.
SavedRun EveryFieldSet() {
  SavedRun run;
  run.wave = 5;
  run.enemySpawnValue = 5;
  run.round = 10;
  run.health = 73;
  run.healthMax = 300;
  run.speed = 4.5f;
  run.atkSpeed = 1.25f;
  run.damage = 12;
  run.weapon = 2;
  run.ammo = 140;
  run.teammates = 3;
  run.kills = 41;
  run.map = 2;
  return run;
}

TEST(SavedRun, EveryFieldSurvivesARestart) {
  storage_test::TempFolder temp;
  storage_test::TraceCapture trace;
  {
    // The inner block stands for the first run of the game: its settings object is gone at the
    // closing brace, so the second Open has to read what was written to the folder.
    auto settings = engine::StoredSettings::Open(temp.path());
    engine::PlayerPrefs::Install(settings.get());
    EXPECT_FALSE(SavedRun::Load()) << "a fresh install has no run";
    EveryFieldSet().Store();
  }
  auto settings = engine::StoredSettings::Open(temp.path());
  // PlayerPrefs must point at the new settings before Load, since the earlier object no longer
  // exists.
  engine::PlayerPrefs::Install(settings.get());
  const std::optional<SavedRun> back = SavedRun::Load();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, EveryFieldSet());
  SavedRun::Clear();
  EXPECT_FALSE(SavedRun::Load());
  // Neither an absent run nor a cleared one counts as damage, so nothing is logged for them.
  EXPECT_TRUE(trace.logLines.empty());
  engine::PlayerPrefs::Install(nullptr);
}

// One way to spoil a good record: a label for failure messages, the edit to its fields, and the
// start of the reason expected in the log line.
struct DamageCase {
  const char* what;
  std::function<void(StoredValues&)> damage;
  const char* why;
};

TEST(SavedRun, DamagedOrForeignRecordIsDiscardedWithALogLine) {
  // A missing field, a wrong type and a value out of range share one message, so most cases give
  // only its beginning. The 5.0f case holds the right number in the wrong type and must still be
  // refused.
  const DamageCase cases[] = {
      {"another version", [](StoredValues& f) { f["version"] = 2; }, "not a version 1 record"},
      {"no version", [](StoredValues& f) { f.erase("version"); }, "not a version 1 record"},
      {"a field missing", [](StoredValues& f) { f.erase("ammo"); }, "its ammo is missing"},
      {"a float where an integer goes", [](StoredValues& f) { f["wave"] = 5.0f; },
       "its wave is missing"},
      {"wave 0", [](StoredValues& f) { f["wave"] = 0; }, "its wave is missing or out of range"},
      {"a dead fighter", [](StoredValues& f) { f["health"] = -4; }, "its health is missing"},
      {"no such weapon", [](StoredValues& f) { f["weapon"] = 4; }, "its weapon is missing"},
      {"an arena's worth of teammates", [](StoredValues& f) { f["teammates"] = 5000; },
       "its teammates is missing"},
      {"no speed", [](StoredValues& f) { f["speed"] = 0.0f; }, "its speed is missing"},
      {"an infinite attack speed",
       [](StoredValues& f) { f["atk_speed"] = std::numeric_limits<float>::infinity(); },
       "its atk_speed is missing"},
  };
  storage_test::TraceCapture trace;
  auto settings = engine::StoredSettings::OpenInMemory();
  engine::PlayerPrefs::Install(settings.get());
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count of one line below belongs to this record alone.
    trace.logLines.clear();
    StoredValues fields = EveryFieldSet().ToFields();
    c.damage(fields);
    // Written straight to the table instead of through Store, so the damaged fields arrive exactly
    // as edited.
    engine::PlayerPrefs::SetTable(SavedRun::kTable, fields);
    EXPECT_FALSE(SavedRun::Load());
    ASSERT_EQ(trace.logLines.size(), 1u);
    EXPECT_NE(trace.logLines[0].find(std::string("saved run discarded: ") + c.why),
              std::string::npos)
        << trace.logLines[0];
    // The bad record must be gone after the failed load, otherwise the next start would meet it
    // again.
    EXPECT_TRUE(engine::PlayerPrefs::GetTable(SavedRun::kTable).empty()) << "left behind";
  }
  engine::PlayerPrefs::Install(nullptr);
}

}  // namespace
