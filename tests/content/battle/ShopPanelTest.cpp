/*
 * Tests the shop panel on a whole scene, then the data its cards draw on: the buff catalogue and
 * the icon pictures. When a ShopTestScene has been built, the flow has already run far enough to
 * open the shop, so panel tests can read and tap filled cards at once. The catalogue and icon
 * tests need no scene and call the content functions directly. The card test looks an entry up by
 * its title, which works only as long as the catalogue keeps its titles distinct, and a later test
 * checks that.
 */
#include "content/battle/ShopPanel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/battle/BuffCatalogue.h"
#include "content/battle/BuffIcons.h"
#include "platform/ui/Image.h"
#include "shop/BuffId.h"
#include "shop/EffectShopDisplay.h"
#include "shop/ShopTestScene.h"

namespace {

using shoptest::ShopTestScene;

// ---- the panel ----

// Scripts and the trace address the shop's widgets by these names.
TEST(ShopPanel, WidgetsCarryTheNamesOfTheFieldsTheyFill) {
  ShopTestScene s;
  engine::SceneObject& panel = s.shop->gameObject();
  EXPECT_EQ(panel.name(), "shopManager");
  EXPECT_EQ(s.ui->shopManager.get(), s.shop);
  EXPECT_EQ(s.shop->waveText->gameObject().name(), "waveText");
  ASSERT_TRUE(s.shop->spawnPos);
  EXPECT_EQ(s.shop->spawnPos->name(), "spawnPos");
  // Fatal on purpose: the loop below takes cards 0 and 1 and must not run on a shorter list.
  ASSERT_EQ(s.shop->buffDisplays.size(), 2u);

  auto* events = engine::EventSystem::Current();
  for (int slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE("card " + std::to_string(slot));
    BuffDisplay& card = s.Card(slot);
    EXPECT_EQ(card.gameObject().name(), "buffDisplay" + std::to_string(slot));
    EXPECT_EQ(card.gameObject().parent(), &panel);
    // Both cards use the same six field names, so the search for each name starts at the card and
    // not at the panel. The pointer comparison then proves that the name leads to this card's own
    // widget.
    const std::map<std::string, engine::SceneObject*> fields = {
        {"title", &card.title->gameObject()},
        {"iconSmall", &card.iconSmall->gameObject()},
        {"value", &card.value->gameObject()},
        {"iconBig", &card.iconBig->gameObject()},
        {"btnClaim", &card.btnClaim->gameObject()},
        {"currentValue", &card.currentValue->gameObject()}};
    for (const auto& [name, object] : fields) {
      EXPECT_EQ(object->name(), name);
      EXPECT_EQ(card.gameObject().FindDescendant(name), object) << name;
    }
    // `click btnClaim#K` reaches card K.
    engine::RectTransform* found = events->FindWidget("btnClaim", slot);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), &card.btnClaim->gameObject());
  }
}

TEST(ShopPanel, HiddenUntilTheFlowOpensItOneSecondIn) {
  ShopTestScene s;
  // The trace already holds the opening, because it was recorded while the scene was being built.
  const auto shown = s.Events("active", "\"obj\":\"shopManager\",\"v\":true");
  ASSERT_EQ(shown.size(), 1u);
  // The flow moves in whole frames, so the opening can come up to a frame away from the exact
  // delay. One and a half frames of tolerance allow for that and still catch a slip of two.
  EXPECT_NEAR(shown[0].time, UIManager::kShopDelay, 1.5 * matchtest::kFrame);
  EXPECT_TRUE(s.Events("active", "\"obj\":\"shopManager\",\"v\":false").empty());
}

TEST(ShopPanel, EffectIndicatorsAreHeldByTheHudAndStayHidden) {
  ShopTestScene s;
  ASSERT_TRUE(s.ui->effectShopDisplay);
  const EffectShopDisplay& effects = *s.ui->effectShopDisplay;
  EXPECT_EQ(effects.gameObject().name(), "effectShopDisplay");
  EXPECT_EQ(effects.silentShot->name(), "silentShot");
  EXPECT_EQ(effects.infinityBullet->name(), "infinityBullet");
  EXPECT_EQ(effects.x2Speed->name(), "x2Speed");
  // A claim is made first, so the check covers the indicators after a buff was taken as well as at
  // rest.
  s.TapClaim(0);
  for (const auto* o : {&*effects.silentShot, &*effects.infinityBullet, &*effects.x2Speed})
    EXPECT_FALSE(o->activeSelf()) << o->name();
}

// A panel added to a running scene wakes its cards only once they are wired.
TEST(ShopPanel, PanelBuiltIntoARunningSceneStillClaims) {
  ShopTestScene s;
  // The scene's first panel is closed before a second one is built under the same HUD object. From
  // here s.shop refers to the new panel.
  s.ui->ShowShop(false);
  s.shop = &content::BuildShopPanel(s.ui->gameObject(), *s.ui);
  s.OpenFor(1);
  ASSERT_TRUE(s.ShopOpen());
  s.TapClaim(0);
  EXPECT_FALSE(s.ShopOpen());
  // A claim that went through leaves two marks: the shop is closed and the ready text stands at 3.
  EXPECT_EQ(s.readyText->text(), "3");
}

// A filled card shows the entry it claims: its title, pictures and amount.
TEST(ShopPanel, OpenedCardsShowTheirCatalogueEntries) {
  ShopTestScene s;
  const std::vector<Item> catalogue = content::BuffCatalogue();
  for (int slot = 0; slot < 2; ++slot) {
    BuffDisplay& card = s.Card(slot);
    auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                              [&](const Item& e) { return e.title == card.title->text(); });
    ASSERT_NE(entry, catalogue.end()) << card.title->text();
    EXPECT_EQ(card.IdBuff, entry->id);
    EXPECT_TRUE(card.iconSmall->sprite == entry->smallIcon);
    EXPECT_TRUE(card.iconBig->sprite == entry->bigIcon);
    // Both sides use FloatText, so this pins down which amount is shown and the "(+" and ")"
    // around it, but not how the number itself is formatted.
    EXPECT_EQ(card.value->text(), "(+" + BuffDisplay::FloatText(entry->valueFirst) + ")");
  }
}

// ---- the catalogue ----

TEST(BuffCatalogue, HoldsEveryBuffIdOnceWithAtLeastTwoFirstTierEntries) {
  const std::vector<Item> catalogue = content::BuffCatalogue();
  // A multiset keeps repeats, so an id listed twice makes the two collections differ. A plain set
  // would hide the second copy and still compare equal.
  std::multiset<int> ids;
  int firstTier = 0;
  for (const Item& e : catalogue) {
    ids.insert(e.id);
    firstTier += e.itemPool == ItemPool::Pool1;
    EXPECT_GE(static_cast<int>(e.itemPool), static_cast<int>(ItemPool::Pool1)) << e.title;
    EXPECT_LE(static_cast<int>(e.itemPool), static_cast<int>(ItemPool::Pool7)) << e.title;
  }
  std::multiset<int> every;
  for (int id = 0; id < BuffId::kCount; ++id) every.insert(id);
  EXPECT_EQ(ids, every);
  // Pool1 alone has to supply as many entries as the shop offers at once.
  EXPECT_GE(firstTier, ShopManager::kOffers);
}

TEST(BuffCatalogue, TitlesArePlainEnglishAndTellTheEntriesApart) {
  std::set<std::string> titles;
  for (const Item& e : content::BuffCatalogue()) {
    // Checked apart because all_of is true for an empty string.
    EXPECT_FALSE(e.title.empty());
    // The parameter is unsigned char because isalpha is undefined for the negative values a plain
    // char can hold.
    EXPECT_TRUE(std::all_of(e.title.begin(), e.title.end(), [](unsigned char c) {
      return std::isalpha(c) || c == ' ';
    })) << e.title;
    EXPECT_TRUE(titles.insert(e.title).second) << e.title << " twice";
  }
}

// The amount printed on a card is display only, so nothing else would catch a card that
// promises more (or less) than its buff grants.
TEST(BuffCatalogue, ShownAmountsMatchWhatEachBuffGrants) {
  // Keyed by buff id. Ids 3, 4 and 5 have no row, and the loop skips any id without one, so the
  // amount of a new buff is compared only once it has a row here.
  const std::map<int, float> grants = {{0, 0.2f},  {1, 50},  {2, 35},    {6, 20},   {7, 0.1f},
                                       {8, 1},     {9, 20},  {10, 0.4f}, {11, 100}, {12, 70},
                                       {13, 0.2f}, {14, 40}, {15, 2}};
  for (const Item& e : content::BuffCatalogue()) {
    auto grant = grants.find(e.id);
    if (grant == grants.end()) continue;  // the guns
    EXPECT_FLOAT_EQ(e.valueFirst, grant->second) << e.title;
  }
}

// ---- the icons ----

constexpr content::BuffIcon kIcons[] = {
    content::BuffIcon::Speed,  content::BuffIcon::Health,   content::BuffIcon::Ammo,
    content::BuffIcon::Rifle,  content::BuffIcon::HeavyGun, content::BuffIcon::Shotgun,
    content::BuffIcon::Damage, content::BuffIcon::AtkSpeed, content::BuffIcon::Teammate,
    content::BuffIcon::Mixed,  content::BuffIcon::Teammates};

// Fraction of the picture the shape covers.
float Coverage(const engine::Sprite& sprite) {
  // Sums alpha from 0 to 255 per pixel, so a soft edge counts in part. For example, 8 opaque
  // pixels in a 4 by 4 picture give 2040 / 4080 = 0.5. The sprite must not be empty, or the
  // division below is by zero.
  long long alpha = 0;
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x) alpha += sprite.pixel(x, y).w;
  return static_cast<float>(alpha) / (255.0f * sprite.width() * sprite.height());
}

// Each picture is a shape that reads at a glance: neither an empty square nor a filled one, and
// no two alike.
TEST(BuffIcons, EachIconIsADistinctShapeAtBothSizes) {
  // Compared pairwise: ordering the pictures in a set trips GCC 12's -O3 overread alarm.
  std::vector<const std::vector<std::uint8_t>*> seen;
  for (content::BuffIcon icon : kIcons) {
    const engine::Sprite& small = content::SmallBuffIcon(icon);
    const engine::Sprite& big = content::BigBuffIcon(icon);
    SCOPED_TRACE(small.name());
    // Fatal because Coverage divides by the picture's area.
    ASSERT_FALSE(small.empty());
    ASSERT_FALSE(big.empty());
    EXPECT_EQ(small.width(), content::kSmallBuffIconPixels);
    EXPECT_EQ(big.width(), content::kBigBuffIconPixels);
    // The limits apply to the big picture only. The small one is tied to it by the 0.05 tolerance,
    // so its own coverage lies between about 0.05 and 0.8.
    EXPECT_GT(Coverage(big), 0.1f);
    EXPECT_LT(Coverage(big), 0.75f);
    EXPECT_NEAR(Coverage(small), Coverage(big), 0.05f);  // the same shape at both sizes
    for (const auto* other : seen)
      EXPECT_FALSE(*other == *big.pixels()) << "looks like another icon";
    // Added after the comparison, so a picture never meets itself and each pair is compared once.
    // Only pointers are kept, so the big sprites have to outlive the pass that fetched them.
    seen.push_back(big.pixels());
  }
}

}  // namespace
