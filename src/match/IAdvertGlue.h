#pragma once
// What the battle asks of the advert glue: the count of waves started since launch and the
// advert requests. The glue registers itself in `ins` once it exists; until then every caller
// skips its advert step and nothing is counted.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/InterstitialPacing.h"

class IAdvertGlue : public engine::Behaviour {
 public:
  inline static engine::Ref<IAdvertGlue> ins;

  // Waves started since the app was launched; LevelManager::Init is its only writer.
  int playCount = 0;
  // When an interstitial may come; it lives as long as the glue, so across scene loads.
  InterstitialPacing interstitialPacing;

  virtual void LoadBannerAd() = 0;
  virtual void ShowInterAd() = 0;
  // An interstitial is loaded and can be shown now.
  virtual bool InterAdReady() const { return false; }
  virtual void ShowRewardedAd(int rewardId) = 0;
};
