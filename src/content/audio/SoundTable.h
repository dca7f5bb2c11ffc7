#pragma once
// The clip of every sound index, synthesised once at start-up: short cues for the game's events
// and two tunes that loop without a seam, for the home screen and for the fight.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Sound indices, as the game's callers name them.
inline constexpr int kSoundSpare = 0;  // no caller; kept so the table has no hole
inline constexpr int kSoundDeath = 1;
inline constexpr int kSoundWin = 2;
inline constexpr int kSoundCountdown = 3;
inline constexpr int kMusicHome = 4;
inline constexpr int kMusicFight = 5;
inline constexpr int kSoundClick = 6;
inline constexpr int kSoundAttention = 7;
inline constexpr int kSoundCount = 8;

// Indexed by sound index; made on the first call and shared by every SoundManager after it.
const std::vector<std::shared_ptr<const engine::AudioClip>>& SoundClips();

}  // namespace content
