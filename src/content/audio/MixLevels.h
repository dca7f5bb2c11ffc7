#pragma once
// How loud each kind of sound is made: the peak of its clip, full scale being 1. Cues stand
// clear over the fight, shots and hits sit under them, the music under everything; a usual mix
// stays below the mixer's knee (-6 dBFS), so its limiter seldom has to bend anything, and the
// output never passes -3 dBFS.

namespace content {

inline constexpr float kCuePeak = 0.5f;     // -6 dBFS
inline constexpr float kShotPeak = 0.4f;    // -8 dBFS: ten a second from the heavy gun
inline constexpr float kHitPeak = 0.35f;    // -9 dBFS: many monsters struck at once
inline constexpr float kMusicPeak = 0.45f;  // played at kMusicVolume, about -12 dBFS
// The music's dip while the countdown and the win popup show: about -9 dB, over a fifth of a
// second each way.
inline constexpr float kMusicDuckedGain = 0.35f;
inline constexpr float kMusicDuckSeconds = 0.2f;
// A paused game falls silent: a player pauses to answer the door or the phone, and a game sent
// to the background must not play on. The music fades out and back in at the dip's pace.
inline constexpr float kMusicPausedGain = 0.0f;

}  // namespace content
