#include "shop/ShopManager.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shop/BuffDisplay.h"
#include "shop/BuffId.h"
#include "shop/ShopTestScene.h"

namespace {

using shoptest::Entry;
using shoptest::ShopTestScene;

ItemPool Tier(int tier) {
  return static_cast<ItemPool>(std::min(tier, static_cast<int>(ItemPool::Pool7)));
}

// ---- the tier by wave ----

struct TierCase {
  const char* name;
  std::vector<int> openings;  // wave numbers the shop opens for, in turn, after the first (1)
  int tier;                   // currentPool at the last opening
};

void PrintTo(const TierCase& c, std::ostream* os) {
  *os << c.name;
}

class ShopTiers : public testing::TestWithParam<TierCase> {};

// The catalogue holds two entries of exactly the expected tier and one just above it: the last
// opening must offer the two and never the one above. Earlier openings find fewer entries.
TEST_P(ShopTiers, LastOpeningOffersExactlyTheEntriesUpToItsTier) {
  const TierCase& c = GetParam();
  std::vector<Item> items = {Entry(BuffId::kSpeed, Tier(c.tier), "at tier A"),
                             Entry(BuffId::kHealth, Tier(c.tier), "at tier B")};
  if (c.tier < static_cast<int>(ItemPool::Pool7))
    items.push_back(Entry(BuffId::kAmmo, Tier(c.tier + 1), "above tier"));
  ShopTestScene s(items);
  for (int wave : c.openings) s.OpenFor(wave);

  EXPECT_EQ(s.shop->currentPool, c.tier);
  const int wave = c.openings.empty() ? 1 : c.openings.back();
  EXPECT_EQ(s.shop->waveText->text(), "关卡" + std::to_string(wave));
  ASSERT_TRUE(s.CardShown(0) && s.CardShown(1));
  EXPECT_EQ((std::set<std::string>{s.Title(0), s.Title(1)}),
            (std::set<std::string>{"at tier A", "at tier B"}));
}

INSTANTIATE_TEST_SUITE_P(
    ByWave, ShopTiers,
    testing::Values(TierCase{"FirstShop", {}, 0}, TierCase{"Wave3", {2, 3}, 0},
                    TierCase{"Wave4", {2, 3, 4}, 1}, TierCase{"Wave5", {2, 3, 4, 5}, 1},
                    TierCase{"Wave8", {2, 3, 4, 5, 6, 7, 8}, 2},
                    // A wave the shop does not open for raises nothing.
                    TierCase{"Wave4Skipped", {3, 5, 6, 7}, 0},
                    // Each opening for a multiple of 4 counts, even the same wave twice.
                    TierCase{"Wave4Twice", {4, 4}, 2},
                    // Past the last tier the count goes on and everything stays on offer.
                    TierCase{"Wave24", {4, 8, 12, 16, 20, 24}, 6},
                    TierCase{"Wave28", {4, 8, 12, 16, 20, 24, 28}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopTierLog, EachRaiseLogsTheNewTierAndOtherOpeningsLogNothing) {
  ShopTestScene s;
  s.OpenFor(4);
  s.OpenFor(5);
  s.OpenFor(8);
  EXPECT_EQ(s.LogLines(), (std::vector<std::string>{"1", "2"}));
}

// ---- the draw ----

// Three first-tier entries, as in the authored catalogue: over many openings the two cards never
// show the same entry, and every ordered pair comes up, so neither card is stuck to one entry.
TEST(ShopDraw, TwoCardsShowTwoDifferentEntriesAndEveryPairComesUp) {
  ShopTestScene s({{Entry(0, ItemPool::Pool1, "a"), Entry(1, ItemPool::Pool1, "b"),
                    Entry(2, ItemPool::Pool1, "c"), Entry(3, ItemPool::Pool2, "later")}});
  std::set<std::pair<std::string, std::string>> pairs;
  for (int opening = 0; opening < 60; ++opening) {
    s.OpenFor(1);
    ASSERT_NE(s.Title(0), s.Title(1));
    EXPECT_EQ(s.Card(0).IdBuff, s.Card(0).title->text()[0] - 'a');
    pairs.insert({s.Title(0), s.Title(1)});
  }
  EXPECT_EQ(pairs.size(), 6u);
  EXPECT_EQ(s.shop->currentPool, 0);
}

// The draws are of positions, not of ids: two entries with one id can stand side by side.
TEST(ShopDraw, TwoEntriesWithOneIdAreOfferedSideBySide) {
  ShopTestScene s({{Entry(BuffId::kHealth, ItemPool::Pool1, "First Aid", 50.0f),
                    Entry(BuffId::kHealth, ItemPool::Pool1, "Bandage", 25.0f)}});
  EXPECT_EQ(s.Card(0).IdBuff, BuffId::kHealth);
  EXPECT_EQ(s.Card(1).IdBuff, BuffId::kHealth);
  EXPECT_EQ((std::set<std::string>{s.Title(0), s.Title(1)}),
            (std::set<std::string>{"First Aid", "Bandage"}));
  const bool firstAidLeft = s.Title(0) == "First Aid";
  EXPECT_EQ(s.Card(firstAidLeft ? 0 : 1).value->text(), "(+50)");
  EXPECT_EQ(s.Card(firstAidLeft ? 1 : 0).value->text(), "(+25)");
  EXPECT_EQ(s.Card(0).currentValue->text(), "100");
}

// ---- fewer than two entries on offer ----

struct FewerCase {
  const char* name;
  std::vector<Item> items;
  std::string firstTitle;  // card 0's, the only card shown
  int firstId;
};

void PrintTo(const FewerCase& c, std::ostream* os) {
  *os << c.name;
}

class ShopFewerEntries : public testing::TestWithParam<FewerCase> {};

// Redrawing for a second entry would never end: the shop shows what there is, logs it, and
// keeps one claim button so the run can go on.
TEST_P(ShopFewerEntries, ShowsWhatThereIsLogsItAndTheClaimStillStartsTheWave) {
  const FewerCase& c = GetParam();
  ShopTestScene s(c.items);

  ASSERT_TRUE(s.ShopOpen());
  EXPECT_TRUE(s.CardShown(0));
  EXPECT_FALSE(s.CardShown(1));
  EXPECT_EQ(s.Title(0), c.firstTitle);
  EXPECT_EQ(s.Card(0).IdBuff, c.firstId);
  const int onOffer = c.firstId == BuffId::kNone ? 0 : 1;
  EXPECT_EQ(
      s.CountLog("shop: " + std::to_string(onOffer) + " of " + std::to_string(c.items.size()) +
                 " entries on offer at tier 0, fewer than 2 cards"),
      1);

  s.TapClaim(0);
  EXPECT_FALSE(s.ShopOpen());
  EXPECT_EQ(s.readyText->text(), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, ShopFewerEntries,
    testing::Values(FewerCase{"OneEntry",
                              {Entry(BuffId::kAmmo, ItemPool::Pool1, "Ammo Box")},
                              "Ammo Box",
                              BuffId::kAmmo},
                    FewerCase{"NoneYet",
                              {Entry(BuffId::kAmmo, ItemPool::Pool2, "Ammo Box")},
                              "",
                              BuffId::kNone},
                    FewerCase{"Empty", {}, "", BuffId::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the catalogue has grown enough, the second card comes back.
TEST(ShopFewerEntriesLater, SecondCardReturnsWhenTheTierUnlocksASecondEntry) {
  ShopTestScene s({{Entry(BuffId::kAmmo, ItemPool::Pool1, "Ammo Box"),
                    Entry(BuffId::kDamage, ItemPool::Pool2, "Sharp Rounds")}});
  ASSERT_FALSE(s.CardShown(1));
  s.OpenFor(4);
  EXPECT_TRUE(s.CardShown(0) && s.CardShown(1));
  EXPECT_EQ((std::set<std::string>{s.Title(0), s.Title(1)}),
            (std::set<std::string>{"Ammo Box", "Sharp Rounds"}));
}

}  // namespace
