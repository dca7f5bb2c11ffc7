// Control preferences: stored values kept within range, the sliders' arithmetic, and the
// mirror that moves a right hand's layout to a left hand's.
#include "player/ControlPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"

namespace {

using Layout = ControlPreferences::Layout;
// NaN fails every ordered comparison, so a range check written with plain comparisons can let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gives each test an empty store of its own. The store's initializer runs before the constructor's
// body even though it is declared below it, so the pointer installed is valid; the destructor
// uninstalls it before the store goes.
class ControlPreferencesTest : public ::testing::Test {
 protected:
  ControlPreferencesTest() { engine::PlayerPrefs::Install(settings.get()); }
  ~ControlPreferencesTest() override { engine::PlayerPrefs::Install(nullptr); }
  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
};

TEST_F(ControlPreferencesTest, FreshInstallIsRightHandedWithNoDeadZoneAndTheAuthoredTurnRate) {
  EXPECT_FALSE(ControlPreferences::LeftHanded());
  EXPECT_EQ(ControlPreferences::DeadZone(), 0.0f);
  EXPECT_EQ(ControlPreferences::Sensitivity(), 1.0f);
}

// Each row pairs what the file holds with what the getter must return.
struct StoredCase {
  const char* what;
  float deadZoneStored, deadZoneRead;
  float sensitivityStored, sensitivityRead;
};

TEST_F(ControlPreferencesTest, StoredValuesReadBackWithinTheirRangeAndDamagedOnesAsDefaults) {
  const StoredCase cases[] = {
      {"in range", 0.2f, 0.2f, 2.0f, 2.0f},
      {"beyond the top", 3.0f, ControlPreferences::kMaxDeadZone, 50.0f,
       ControlPreferences::kMaxSensitivity},
      {"below the bottom", -1.0f, 0.0f, 0.0f, ControlPreferences::kMinSensitivity},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Written behind the setters' backs, as an old or edited settings file would hold them.
    settings->SetFloat(ControlPreferences::DEADZONE, c.deadZoneStored);
    settings->SetFloat(ControlPreferences::SENSITIVITY, c.sensitivityStored);
    EXPECT_FLOAT_EQ(ControlPreferences::DeadZone(), c.deadZoneRead);
    EXPECT_FLOAT_EQ(ControlPreferences::Sensitivity(), c.sensitivityRead);
  }
  // Any number other than 1 reads as right-handed, so a damaged value falls back to the default.
  settings->SetInt(ControlPreferences::HANDEDNESS, 7);
  EXPECT_FALSE(ControlPreferences::LeftHanded()) << "only 1 means the left hand";
}

TEST_F(ControlPreferencesTest, SettersKeepTheirRangeAndRaiseTheRevision) {
  // The revision is shared by the whole program and other tests may have raised it, so only the
  // difference counts. Each of the three setters adds one, the one given NaN included.
  const int before = ControlPreferences::revision();
  ControlPreferences::SetDeadZone(0.9f);
  ControlPreferences::SetSensitivity(kNaN);
  ControlPreferences::SetLeftHanded(true);
  EXPECT_EQ(ControlPreferences::revision(), before + 3);
  // Read from the store itself, which shows that 0.9 was cut to 0.5 and NaN replaced by 1 when
  // written, not merely when read back.
  EXPECT_FLOAT_EQ(settings->GetFloat(ControlPreferences::DEADZONE), 0.5f);
  EXPECT_FLOAT_EQ(settings->GetFloat(ControlPreferences::SENSITIVITY), 1.0f);
  EXPECT_EQ(settings->GetInt(ControlPreferences::HANDEDNESS), 1);
}

struct SliderCase {
  float slider, deadZone, sensitivity;
};

// The dead zone is half the slider. Sensitivity is 4 to the power of (2 × slider - 1): a slider at
// 0.25 gives 4 to the -0.5, or 0.5, and one at 0.75 gives 2, so equal steps multiply the rate
// equally. Sliders past an end act as that end, and NaN acts as 0.
TEST(ControlPreferencesSliders, DeadZoneIsLinearAndSensitivityGeometricAroundTheMiddle) {
  const SliderCase cases[] = {
      {0.0f, 0.0f, 0.25f}, {0.25f, 0.125f, 0.5f}, {0.5f, 0.25f, 1.0f}, {0.75f, 0.375f, 2.0f},
      {1.0f, 0.5f, 4.0f},  {-3.0f, 0.0f, 0.25f},  {9.0f, 0.5f, 4.0f},  {kNaN, 0.0f, 0.25f},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.slider);
    EXPECT_NEAR(ControlPreferences::DeadZoneForSlider(c.slider), c.deadZone, 1e-5);
    EXPECT_NEAR(ControlPreferences::SensitivityForSlider(c.slider), c.sensitivity, 1e-5);
    // Out-of-range sliders have no way back: -3 and 0 both give a dead zone of 0, which can return
    // only one of them.
    if (c.slider < 0.0f || c.slider > 1.0f || std::isnan(c.slider)) continue;
    EXPECT_NEAR(ControlPreferences::SliderForDeadZone(c.deadZone), c.slider, 1e-5);
    EXPECT_NEAR(ControlPreferences::SliderForSensitivity(c.sensitivity), c.slider, 1e-5);
  }
  // The inverse needs a logarithm, which has no finite value at zero and none below it; both
  // inputs must land on the slider's low end.
  EXPECT_EQ(ControlPreferences::SliderForSensitivity(0.0f), 0.0f);
  EXPECT_EQ(ControlPreferences::SliderForSensitivity(-2.0f), 0.0f);
}

struct MirrorCase {
  const char* what;
  Layout right, left;
};

// Only the horizontal values change. The anchors swap as well as reflect, so the minimum stays
// below the maximum: 0 to 0.4 becomes 1 - 0.4 to 1 - 0, that is 0.6 to 1. The pivot becomes one
// less itself, and the offset changes sign.
TEST(ControlPreferencesMirror, ReflectsAnchorsPivotAndOffsetAboutTheCentreLine) {
  const MirrorCase cases[] = {
      {"joystick area: left 40% becomes right 40%",
       {{0.0f, 0.0f}, {0.4f, 0.7f}, {0.5f, 0.5f}, {0.0f, 0.0f}},
       {{0.6f, 0.0f}, {1.0f, 0.7f}, {0.5f, 0.5f}, {0.0f, 0.0f}}},
      {"a button 40 units in from the right edge, 90 below the middle",
       {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, -90.0f}},
       {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, -90.0f}}},
      {"centred stays centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 12.0f}},
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 12.0f}}},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout m = ControlPreferences::Mirrored(c.right);
    EXPECT_EQ(m.anchorMin, c.left.anchorMin);
    EXPECT_EQ(m.anchorMax, c.left.anchorMax);
    EXPECT_EQ(m.pivot, c.left.pivot);
    EXPECT_EQ(m.anchoredPosition, c.left.anchoredPosition);
    // Mirroring twice must give back the first layout, so switching hands back and forth does not
    // make the controls drift.
    const Layout back = ControlPreferences::Mirrored(m);
    EXPECT_EQ(back.anchorMin, c.right.anchorMin);
    EXPECT_EQ(back.anchoredPosition, c.right.anchoredPosition);
  }
}

}  // namespace
