#include "content/battle/BuffCatalogue.h"

#include "content/battle/BuffIcons.h"
#include "shop/BuffId.h"

namespace content {
namespace {

Item Entry(int id, ItemPool tier, const char* title, BuffIcon icon, float shown) {
  return Item{.id = id,
              .itemPool = tier,
              .title = title,
              .smallIcon = SmallBuffIcon(icon),
              .bigIcon = BigBuffIcon(icon),
              .valueFirst = shown};
}

}  // namespace

std::vector<Item> BuffCatalogue() {
  using enum ItemPool;
  return {
      // Waves 1 to 3: a little of everything the fighter starts with.
      Entry(BuffId::kSpeed, Pool1, "Quick Step", BuffIcon::Speed, 0.2f),
      Entry(BuffId::kHealth, Pool1, "First Aid", BuffIcon::Health, 50.0f),
      Entry(BuffId::kAmmo, Pool1, "Ammo Box", BuffIcon::Ammo, 35.0f),
      // From wave 4: harder and faster hits, and the rifle for a fighter who swapped it away.
      Entry(BuffId::kDamage, Pool2, "Sharp Rounds", BuffIcon::Damage, 20.0f),
      Entry(BuffId::kAtkSpeed, Pool2, "Quick Trigger", BuffIcon::AtkSpeed, 0.1f),
      Entry(BuffId::kWeapon01, Pool2, "Rifle", BuffIcon::Rifle, 1.0f),
      // From wave 8: the first teammate and the first new gun.
      Entry(BuffId::kTeammate, Pool3, "Call a Teammate", BuffIcon::Teammate, 1.0f),
      Entry(BuffId::kAmmoDamage, Pool3, "Loaded Clip", BuffIcon::Mixed, 20.0f),
      Entry(BuffId::kWeapon04, Pool3, "Heavy Gun", BuffIcon::HeavyGun, 1.0f),
      // From wave 12: the big versions.
      Entry(BuffId::kSpeedBig, Pool4, "Sprint", BuffIcon::Speed, 0.4f),
      Entry(BuffId::kHealthBig, Pool4, "Med Kit", BuffIcon::Health, 100.0f),
      Entry(BuffId::kWeapon03, Pool4, "Shotgun", BuffIcon::Shotgun, 1.0f),
      // From wave 16.
      Entry(BuffId::kAmmoBig, Pool5, "Ammo Crate", BuffIcon::Ammo, 70.0f),
      Entry(BuffId::kAtkSpeedBig, Pool5, "Hair Trigger", BuffIcon::AtkSpeed, 0.2f),
      // From wave 20.
      Entry(BuffId::kDamageBig, Pool6, "Hollow Points", BuffIcon::Damage, 40.0f),
      // From wave 24: the strongest offer.
      Entry(BuffId::kTwoTeammates, Pool7, "Call a Squad", BuffIcon::Teammates, 2.0f),
  };
}

}  // namespace content
