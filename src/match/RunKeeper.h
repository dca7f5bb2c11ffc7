#pragma once
// Keeps the run across a killed app: saves it whenever the shop opens, and when the battle was
// started to continue a saved run, puts that run's state back before its shop opens. A run
// that ends (results or skip) clears the save.

#include <optional>

#include "match/SavedRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class RunKeeper : public engine::Behaviour {
 public:
  // The next battle scene continues the stored run (the home screen's continue button).
  static void ContinueNextBattle() { continueNext_ = true; }
  // The run is over; nothing is left to continue.
  static void RunEnded() { SavedRun::Clear(); }
  // The map the next battle is fought on, kept with the run.
  static int battleMap;

  // The run as it stands now.
  static SavedRun Capture();
  // Puts a saved run's state into the running battle.
  static void Restore(const SavedRun& run);

 protected:
  void Start() override;
  void Update() override;

 private:
  // After every first frame's set-up, which would overwrite what is restored.
  engine::Routine RestoreAfterSetUp(SavedRun run);
  static bool ShopOpen();

  static bool continueNext_;
  bool shopWasOpen_ = false;
};
