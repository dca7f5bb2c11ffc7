/*
 * Moves a marker back and forth and turns its position into a multiplier, then into the reward
 * value and label of the result panel. Each update sweeps, places the marker and follows it, until
 * a press of the advert button stops all three and so freezes the reward.
 */
#include "shop/RewardSlide.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/ResuftManager.h"

namespace {

int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

void RewardSlide::Awake() {
  if (resuftManager && resuftManager->collectByAdsBtn)
    resuftManager->collectByAdsBtn->onClick.AddListener([this] { Stop(); });
}

void RewardSlide::OnEnable() {
  Follow();
  PlaceMarker();
}

void RewardSlide::Update() {
  if (stopped_) return;
  Sweep(engine::Time::deltaTime());
  PlaceMarker();
  Follow();
}

int RewardSlide::MultiplierAt(float position) {
  const int span = kHighestMultiplier - kLowestMultiplier + 1;
  // Four equal zones: 0.6 * 4 = 2.4 gives step 2, so x4. Position 1.0 gives step 4, which the next
  // line cuts to 3, so x5.
  const int step = static_cast<int>(std::clamp(position, 0.0f, 1.0f) * span);
  return kLowestMultiplier + std::min(step, span - 1);
}

void RewardSlide::Sweep(float deltaTime) {
  position_ += direction_ * deltaTime / kCrossSeconds;
  if (position_ >= 1.0f) {
    // Overshoot is reflected off the end: 1.01 becomes 0.99, heading left.
    position_ = 2.0f - position_;
    direction_ = -1.0f;
  } else if (position_ <= 0.0f) {
    position_ = -position_;
    direction_ = 1.0f;
  }
  // A very long frame can overshoot by more than a full bar: 2.5 reflects to -0.5, which is held
  // at 0.
  position_ = std::clamp(position_, 0.0f, 1.0f);
}

void RewardSlide::PlaceMarker() {
  if (!marker) return;
  const engine::RectTransform* bar = marker->parentRect();
  const float width = bar ? bar->size().x : 0.0f;
  marker->anchoredPosition.x = (position_ - 0.5f) * width;
}

void RewardSlide::Follow() {
  const int multiplier = MultiplierAt(position_);
  // Value and label are rewritten only when the multiplier changes; the initial 0 matches no
  // multiplier, so the first call writes.
  if (multiplier == shownMultiplier_) return;
  shownMultiplier_ = multiplier;
  // With seven kills, x3 gives 3 * 8 = 24, or 2400 coins: three times the free 800.
  SetRewardValue(Saturate(int64_t{multiplier} * (int64_t{ResuftManager::Kills()} + 1)));
}

void RewardSlide::SetRewardValue(int value) {
  if (!resuftManager) return;
  resuftManager->rewardValue = value;
  // The label says what the advert collection will book.
  if (resuftManager->adsCollectValue)
    resuftManager->adsCollectValue->SetText("+" +
                                            std::to_string(ResuftManager::AdvertCoins(value)));
}
