#include "shop/BuffDisplay.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shop/BuffId.h"
#include "shop/ShopTestScene.h"

namespace {

using shoptest::Entry;
using shoptest::ShopTestScene;

// The fighter's stats when the card is shown: each different, so a card showing the wrong one
// is caught.
constexpr float kSpeed = 5.0f;
constexpr int kHealth = 80;
constexpr int kBullets = 12;
constexpr int kPlayerDame = 7;
constexpr int kDameWeapon = 5;
constexpr float kAtkSpeed = 1.5f;
constexpr int kFighters = 2;

constexpr int kNoGun = -1;

struct BuffCase {
  int id;
  const char* before;  // the card's current value when shown
  const char* after;   // the same value after the claim
  float speed = 0.0f;
  int health = 0;
  int bullets = 0;
  int dame = 0;
  float atkSpeed = 0.0f;
  int gun = kNoGun;
  int teammates = 0;
};

void PrintTo(const BuffCase& c, std::ostream* os) {
  *os << "buff " << c.id;
}

class BuffClaims : public testing::TestWithParam<BuffCase> {
 protected:
  // Both cards offer the buff under test, so card 0 shows it whatever the draw.
  ShopTestScene s{TwoOffersOf(GetParam().id)};

  static std::vector<Item> TwoOffersOf(int id) {
    return {Entry(id, ItemPool::Pool1, "left"), Entry(id, ItemPool::Pool1, "right")};
  }

  void SetStats() {
    PlayerController& f = *s.fighter;
    f.speed = kSpeed;
    f.healthPlayer = kHealth;
    f.bulletCurrent = kBullets;
    f.playerDame = kPlayerDame;
    f.dameWeapon = kDameWeapon;
    f.atkSpeed = kAtkSpeed;
    s.ui->Set_PlayerCount(kFighters);
  }
};

// The whole road of a claim: the card shows the current value, a tap on its claim button applies
// the buff once to the human fighter (or adds teammates), and nothing else changes.
TEST_P(BuffClaims, CardShowsCurrentValueAndClaimAppliesTheBuffOnce) {
  const BuffCase& c = GetParam();
  SetStats();
  s.OpenFor(1);
  BuffDisplay& card = s.Card(0);
  ASSERT_EQ(card.IdBuff, c.id);
  EXPECT_EQ(card.currentValue->text(), c.before);

  s.TapClaim(0);

  const PlayerController& f = *s.fighter;
  EXPECT_FLOAT_EQ(f.speed, kSpeed + c.speed);
  EXPECT_EQ(f.healthPlayer, kHealth + c.health);
  EXPECT_EQ(f.bulletCurrent, kBullets + c.bullets);
  EXPECT_EQ(f.playerDame, kPlayerDame + c.dame);
  EXPECT_EQ(f.dameWeapon, kDameWeapon);
  EXPECT_FLOAT_EQ(f.atkSpeed, kAtkSpeed + c.atkSpeed);
  const std::vector<WeaponType> guns =
      c.gun == kNoGun ? std::vector<WeaponType>{} : std::vector{static_cast<WeaponType>(c.gun)};
  EXPECT_EQ(s.weapons->equipped, guns);
  EXPECT_EQ(s.AIFighters(), c.teammates);
  EXPECT_EQ(s.ui->playerCount, kFighters + c.teammates);
  EXPECT_EQ(BuffDisplay::CurrentValue(c.id), c.after);
  // Every claim goes on to the next wave, whatever it granted.
  EXPECT_FALSE(s.ShopOpen());
}

constexpr int W01 = static_cast<int>(WeaponType::WEAPON_01);
constexpr int W03 = static_cast<int>(WeaponType::WEAPON_03);
constexpr int W04 = static_cast<int>(WeaponType::WEAPON_04);

INSTANTIATE_TEST_SUITE_P(
    EveryId, BuffClaims,
    testing::Values(BuffCase{.id = 0, .before = "5", .after = "5.2", .speed = 0.2f},
                    BuffCase{.id = 1, .before = "80", .after = "130", .health = 50},
                    BuffCase{.id = 2, .before = "12", .after = "47", .bullets = 35},
                    BuffCase{.id = 3, .before = "0", .after = "0", .gun = W01},
                    BuffCase{.id = 4, .before = "0", .after = "0", .gun = W04},
                    BuffCase{.id = 5, .before = "0", .after = "0", .gun = W03},
                    BuffCase{.id = 6, .before = "12", .after = "32", .dame = 20},
                    BuffCase{.id = 7, .before = "1.5", .after = "1.6", .atkSpeed = 0.1f},
                    BuffCase{.id = 8, .before = "2", .after = "3", .teammates = 1},
                    BuffCase{.id = 9, .before = "?", .after = "?", .bullets = 20, .dame = 20},
                    BuffCase{.id = 10, .before = "5", .after = "5.4", .speed = 0.4f},
                    BuffCase{.id = 11, .before = "80", .after = "180", .health = 100},
                    BuffCase{.id = 12, .before = "12", .after = "82", .bullets = 70},
                    BuffCase{.id = 13, .before = "1.5", .after = "1.7", .atkSpeed = 0.2f},
                    BuffCase{.id = 14, .before = "12", .after = "52", .dame = 40},
                    BuffCase{.id = 15, .before = "2", .after = "4", .teammates = 2},
                    // Outside the table: nothing, and "0".
                    BuffCase{.id = 16, .before = "0", .after = "0"},
                    BuffCase{.id = -1, .before = "0", .after = "0"}),
    [](const auto& info) {
      return info.param.id < 0 ? std::string("Minus1") : "Id" + std::to_string(info.param.id);
    });

TEST(BuffCardText, FloatsPrintWithAtMostSevenSignificantDigits) {
  EXPECT_EQ(BuffDisplay::FloatText(5.3999996f), "5.4");
  EXPECT_EQ(BuffDisplay::FloatText(50.0f), "50");
  EXPECT_EQ(BuffDisplay::FloatText(0.2f), "0.2");
  EXPECT_EQ(BuffDisplay::FloatText(1.0f / 3.0f), "0.3333333");
}

// ---- the claim and the wave ----

TEST(BuffClaimFlow, ClaimClosesTheShopAndStartsTheCountdownWithinTheTap) {
  ShopTestScene s;
  ASSERT_TRUE(s.ShopOpen());
  s.TapClaim(1);

  EXPECT_FALSE(s.ShopOpen());
  EXPECT_TRUE(s.readyPopup->activeSelf());
  const auto threes = s.Events("text", "\"obj\":\"readyText\",\"v\":\"3\"");
  ASSERT_EQ(threes.size(), 1u);
  EXPECT_EQ(threes[0].frame, s.Events("active", "\"obj\":\"shopManager\",\"v\":false")[0].frame);
  s.Run(4 * LevelManager::kCountdownStep - matchtest::kFrame);
  EXPECT_EQ(s.readyText->text(), "关卡1");
}

// Two thumbs on both claim buttons at once: the first claim closes the shop, so the second card
// cannot be claimed for the same shop.
TEST(BuffClaimFlow, TwoFingersOnBothCardsClaimOnlyOneOffer) {
  ShopTestScene s({{Entry(BuffId::kAmmo, ItemPool::Pool1, "Ammo Box"),
                    Entry(BuffId::kHealth, ItemPool::Pool1, "First Aid")}});
  s.fighter->healthPlayer = kHealth;
  const glm::vec2 left = s.ClaimCentre(0);
  const glm::vec2 right = s.ClaimCentre(1);
  s.input->TouchDown(0, left);
  s.input->TouchDown(1, right);
  s.Step();
  s.input->TouchUp(0, left);
  s.input->TouchUp(1, right);
  s.Step();

  EXPECT_FALSE(s.ShopOpen());
  const bool ammo = s.fighter->bulletCurrent != 50;
  const bool health = s.fighter->healthPlayer != kHealth;
  EXPECT_NE(ammo, health) << "exactly one of the two offers is applied";
  EXPECT_EQ(s.Events("text", "\"obj\":\"readyText\",\"v\":\"3\"").size(), 1u);
}

}  // namespace
