#pragma once
// The buff shop's catalogue: every buff id once, spread over the unlock tiers so that the small
// buffs come first and the teammates and big buffs arrive as the waves grow.

#include <vector>

#include "shop/Item.h"

namespace content {

// In authored order. Holds three first-tier entries: the first shop needs two different ones.
std::vector<Item> BuffCatalogue();

}  // namespace content
