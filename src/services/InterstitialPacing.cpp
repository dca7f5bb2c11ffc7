/*
 * Answers whether an interstitial may show, from the caller's request and the play time gathered
 * since the last one; deciding changes no state.
 */
#include "services/InterstitialPacing.h"

InterstitialPacing::Decision InterstitialPacing::Decide(const Request& request) const {
  // The order of checks settles which refusal is reported: three waves started with one still
  // running gives EarlyWaves, not WaveRunning.
  if (request.wavesStarted <= kQuietWaves) return Decision::EarlyWaves;
  if (request.waveRunning) return Decision::WaveRunning;
  if (playSinceLast_ < kMinPlaySecondsBetween) return Decision::TooSoon;
  return request.countdownDone ? Decision::Show : Decision::CountDownFirst;
}

std::string_view InterstitialPacing::Reason(Decision d) {
  switch (d) {
    case Decision::CountDownFirst:
      return "allowed, after the countdown";
    case Decision::Show:
      return "shown";
    case Decision::EarlyWaves:
      return "not in the first waves of a launch";
    case Decision::WaveRunning:
      return "not while a wave is fought";
    case Decision::TooSoon:
      return "too soon after the last one";
  }
  return "";
}

void InterstitialPacing::Played(float seconds) {
  // Zero or negative steps are ignored, so the gathered time never shrinks here.
  if (seconds > 0.0f) playSinceLast_ += seconds;
}
