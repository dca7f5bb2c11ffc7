#pragma once
// The reward slide of the result panel: a marker sweeps to and fro over the multipliers x2 to x5
// until the player presses the advert collection, and the advert bonus follows it: multiplier
// times what the free collection books.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
}
class ResuftManager;

class RewardSlide : public engine::Behaviour {
 public:
  static constexpr int kLowestMultiplier = 2;
  static constexpr int kHighestMultiplier = 5;
  // Seconds for the marker to cross the bar once: slow enough to aim at a multiplier.
  static constexpr float kCrossSeconds = 1.6f;

  engine::Ref<ResuftManager> resuftManager;
  // Moves along the bar; its parent's width is the bar's.
  engine::Ref<engine::RectTransform> marker;

  void SetRewardValue(int value);
  // Where the marker stands, 0 (left) to 1 (right), and the multiplier under it.
  float position() const { return position_; }
  static int MultiplierAt(float position);
  bool stopped() const { return stopped_; }
  // Holds the marker where it is: the advert collection was pressed.
  void Stop() { stopped_ = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Sweep(float deltaTime);
  void PlaceMarker();
  void Follow();

  float position_ = 0.0f;
  float direction_ = 1.0f;
  bool stopped_ = false;
  int shownMultiplier_ = 0;
};
