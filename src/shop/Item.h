#pragma once
// One entry of the buff shop's catalogue: which buff it grants, from which tier on, and how its
// card looks.

#include <string>

#include "platform/ui/Sprite.h"
#include "shop/ItemPool.h"

struct Item {
  int id = 0;  // buff id: the key into BuffDisplay's buff table
  ItemPool itemPool = ItemPool::Pool1;
  std::string title;
  engine::Sprite smallIcon;
  engine::Sprite bigIcon;
  // Printed on the card as "(+valueFirst)"; display only, the buff table decides the amount.
  float valueFirst = 0.0f;
};
