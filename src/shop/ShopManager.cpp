#include "shop/ShopManager.h"

#include <algorithm>
#include <string>

#include "match/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/BuffDisplay.h"
#include "shop/BuffId.h"

void ShopManager::OnEnable() {
  Init();
}

void ShopManager::Init() {
  // Without a wave director (a fixture, a broken scene) the shop still shows the first wave's.
  const int wave = LevelManager::ins ? LevelManager::ins->waveCurrent : 1;
  if (waveText) waveText->SetText(kWaveCaption + std::to_string(wave));
  if ((wave & 3) == 0) {
    ++currentPool;
    engine::Log::Line(std::to_string(currentPool));
  }

  const std::vector<Item> pools = EligibleItems();
  const int n = static_cast<int>(pools.size());
  if (n < kOffers) {
    ShowFewer(pools);
    return;
  }
  int x = engine::RandomRange(0, n);
  const int y = engine::RandomRange(0, n);
  while (x == y) x = engine::RandomRange(0, n);
  ShowCard(0, true);
  ShowCard(1, true);
  InitDataItem(y, 0, pools);
  InitDataItem(x, 1, pools);
}

std::vector<Item> ShopManager::EligibleItems() const {
  std::vector<Item> pools;
  for (const Item& item : items)
    if (static_cast<int>(item.itemPool) <= currentPool) pools.push_back(item);
  return pools;
}

// Redrawing until the two offers differ would never end with fewer than two entries. That is a
// catalogue fault, so it is logged; the shop still shows what there is and keeps one claim button
// up, since a claim is the only way to the next wave.
void ShopManager::ShowFewer(const std::vector<Item>& pools) {
  const int n = static_cast<int>(pools.size());
  engine::Log::Line("shop: " + std::to_string(n) + " of " + std::to_string(items.size()) +
                    " entries on offer at tier " + std::to_string(currentPool) + ", fewer than " +
                    std::to_string(kOffers) + " cards");
  const int shown = std::max(n, 1);
  for (int slot = 0; slot < kOffers; ++slot) ShowCard(slot, slot < shown);
  for (int slot = 0; slot < n; ++slot) InitDataItem(slot, slot, pools);
  if (n == 0) ShowNoOffer(0);
}

void ShopManager::ShowNoOffer(int slot) {
  if (slot >= static_cast<int>(buffDisplays.size()) || !buffDisplays[slot]) return;
  BuffDisplay& card = *buffDisplays[slot];
  card.IdBuff = BuffId::kNone;
  if (card.title) card.title->SetText("");
  if (card.value) card.value->SetText("");
  if (card.currentValue) card.currentValue->SetText("");
}

void ShopManager::ShowCard(int slot, bool shown) {
  if (slot >= static_cast<int>(buffDisplays.size()) || !buffDisplays[slot]) return;
  buffDisplays[slot]->gameObject().SetActive(shown);
}

void ShopManager::InitDataItem(int i, int slot, const std::vector<Item>& pools) {
  if (i < 0 || i >= static_cast<int>(pools.size())) return;
  if (slot < 0 || slot >= static_cast<int>(buffDisplays.size()) || !buffDisplays[slot]) return;
  const Item& e = pools[i];
  BuffDisplay& card = *buffDisplays[slot];
  card.IdBuff = e.id;
  if (card.title) card.title->SetText(e.title);
  if (card.iconSmall) card.iconSmall->sprite = e.smallIcon;
  if (card.iconBig) card.iconBig->sprite = e.bigIcon;
  if (card.value) card.value->SetText("(+" + BuffDisplay::FloatText(e.valueFirst) + ")");
  if (card.currentValue) card.currentValue->SetText(BuffDisplay::CurrentValue(e.id));
}
