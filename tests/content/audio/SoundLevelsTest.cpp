// Every clip the game plays leaves headroom at its peak and starts and ends at silence, so
// nothing clicks when it starts, when it ends, or where a tune loops round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/audio/MixLevels.h"
#include "content/audio/ShotSounds.h"
#include "content/audio/SoundTable.h"

namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

std::vector<std::shared_ptr<const engine::AudioClip>> AllClips() {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips = content::SoundClips();
  for (WeaponType w :
       {WeaponType::WEAPON_01, WeaponType::WEAPON_02, WeaponType::WEAPON_03, WeaponType::WEAPON_04})
    clips.push_back(content::ShotClip(w));
  return clips;
}

TEST(SoundLevels, EveryClipPeaksBelowMinusSixDecibelsAndFadesInAndOut) {
  for (const auto& clip : AllClips()) {
    SCOPED_TRACE(clip->name());
    const std::vector<float>& s = clip->samples();
    ASSERT_GT(s.size(), 100u);
    EXPECT_LE(Peak(s), content::kCuePeak + 1e-4f);
    // It starts and ends at silence, and its first and last quarter millisecond stay quiet: no
    // sound jumps in or drops out at full strength.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    const size_t edge = static_cast<size_t>(clip->sampleRate() / 4000);
    const float quiet = 0.3f * Peak(s);
    for (size_t i = 0; i < edge; ++i) {
      EXPECT_LE(std::fabs(s[i]), quiet) << "at the start, sample " << i;
      EXPECT_LE(std::fabs(s[s.size() - 1 - i]), quiet) << "at the end, sample " << i;
    }
  }
}

}  // namespace
