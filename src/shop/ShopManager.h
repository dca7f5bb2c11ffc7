#pragma once
// The buff shop shown before every wave: each time its panel is switched on it captions the
// coming wave, raises its unlock tier every fourth wave, and fills the two offer cards with two
// different entries drawn from the catalogue entries unlocked so far. A claim on a card is the
// only way on.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "shop/Item.h"

namespace engine {
class Text;
}
class BuffDisplay;

class ShopManager : public engine::Behaviour {
 public:
  // Cards can show fewer entries than this only when fewer are unlocked.
  static constexpr int kOffers = 2;
  static constexpr const char* kWaveCaption = "关卡";

  std::vector<Item> items;                             // the catalogue, in authored order
  engine::Ref<engine::SceneObject> spawnPos;           // authored; nothing reads it
  std::vector<engine::Ref<BuffDisplay>> buffDisplays;  // cards 0 and 1 are filled
  // Highest tier on offer; 0 when the scene loads, +1 at every opening for a multiple of 4.
  int currentPool = 0;
  engine::Ref<engine::Text> waveText;

  // Captions the wave, maybe raises the tier (logged), and draws the two offers.
  void Init();
  // Shows pools[i] on card `slot`.
  void InitDataItem(int i, int slot, const std::vector<Item>& pools);

 protected:
  void OnEnable() override;

 private:
  std::vector<Item> EligibleItems() const;
  // With fewer eligible entries than cards: logs it and shows each entry once on its own card,
  // hiding the rest; with none, card 0 stays up with an offer that grants nothing.
  void ShowFewer(const std::vector<Item>& pools);
  void ShowNoOffer(int slot);
  void ShowCard(int slot, bool shown);
};
