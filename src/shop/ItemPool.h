#pragma once
// The buff shop's unlock tiers: an entry of tier n is on offer once the shop's tier reaches n.

enum class ItemPool {
  Pool1 = 0,
  Pool2 = 1,
  Pool3 = 2,
  Pool4 = 3,
  Pool5 = 4,
  Pool6 = 5,
  Pool7 = 6,
};
