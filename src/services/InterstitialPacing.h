#pragma once
// When an interstitial advert may interrupt the game: not in the first waves of a launch, not
// while a wave is being fought, not within two minutes of play of the last one, and never
// without the 3-2-1 countdown that warns the player first. Rewarded adverts are not paced: the
// player asks for each of them.

#include <string_view>

class InterstitialPacing {
 public:
  // Seconds of play between two interstitials: one every two minutes is as often as players
  // put up with, and a launch's first one comes after two minutes of play at the soonest.
  static constexpr float kMinPlaySecondsBetween = 120.0f;
  // The first waves of a launch are for getting into the game: no interstitial while the waves
  // started since launch are this many or fewer.
  static constexpr int kQuietWaves = 3;

  enum class Decision {
    CountDownFirst,  // allowed: show the countdown, then ask again
    Show,            // the countdown is over: show it now
    EarlyWaves,      // refused: too few waves started since launch
    WaveRunning,     // refused: monsters are being fought
    TooSoon,         // refused: too little play since the last one
  };

  struct Request {
    int wavesStarted = 0;        // since the launch
    bool waveRunning = false;    // monsters out and the human fighter alive
    bool countdownDone = false;  // the 3-2-1 countdown for this request has run
  };

  Decision Decide(const Request& request) const;
  static bool Allowed(Decision d) { return d == Decision::CountDownFirst || d == Decision::Show; }
  // What the log says about a decision.
  static std::string_view Reason(Decision d);

  // Game time played (pauses do not count); and an interstitial shown, which starts the wait.
  void Played(float seconds);
  void Shown() { playSinceLast_ = 0.0f; }
  float playSinceLast() const { return playSinceLast_; }

 private:
  float playSinceLast_ = 0.0f;  // seconds of play since the last interstitial or the launch
};
