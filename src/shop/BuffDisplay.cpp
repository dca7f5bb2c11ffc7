/*
 * Turns a buff id into changes to the human fighter or extra AI fighters, and into the
 * current-value text on a card. One table drives both uses: a claim reads the amounts, the text
 * reads only which value to show. The button wired in Awake leads to Claim, which applies the buff
 * and then has LevelManager go on. An id outside the table grants nothing, yet the claim still
 * goes on.
 */
#include "shop/BuffDisplay.h"

#include <array>
#include <cstdio>

#include "match/LevelManager.h"
#include "match/UIManager.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "shop/BuffId.h"

namespace {

// Which value of the fighter (or the HUD) a card shows next to its offer.
enum class Shows { Zero, Unknown, Speed, Health, Bullets, Damage, AtkSpeed, Fighters };

// What one claim changes, applied in this field order.
struct Buff {
  float speed = 0.0f;
  int heath = 0;
  int ammo = 0;
  int dame = 0;
  float atkSpeed = 0.0f;
  // Needed beside gun because gun's default, WEAPON_01, is also a real grant; without the flag, a
  // speed buff would look like a weapon change.
  bool changesGun = false;
  WeaponType gun = WeaponType::WEAPON_01;
  int teammates = 0;
  Shows shows = Shows::Zero;
};

// Indexed by buff id.
const std::array<Buff, BuffId::kCount> kBuffs = {{
    {.speed = 0.2f, .shows = Shows::Speed},
    {.heath = 50, .shows = Shows::Health},
    {.ammo = 35, .shows = Shows::Bullets},
    {.changesGun = true, .gun = WeaponType::WEAPON_01, .shows = Shows::Zero},
    {.changesGun = true, .gun = WeaponType::WEAPON_04, .shows = Shows::Zero},
    {.changesGun = true, .gun = WeaponType::WEAPON_03, .shows = Shows::Zero},
    {.dame = 20, .shows = Shows::Damage},
    {.atkSpeed = 0.1f, .shows = Shows::AtkSpeed},
    {.teammates = 1, .shows = Shows::Fighters},
    {.ammo = 20, .dame = 20, .shows = Shows::Unknown},
    {.speed = 0.4f, .shows = Shows::Speed},
    {.heath = 100, .shows = Shows::Health},
    {.ammo = 70, .shows = Shows::Bullets},
    {.atkSpeed = 0.2f, .shows = Shows::AtkSpeed},
    {.dame = 40, .shows = Shows::Damage},
    {.teammates = 2, .shows = Shows::Fighters},
}};

// The range check must come before the indexing, which has none of its own: kNone (-1) and 16 both
// give null, and callers test for that.
const Buff* FindBuff(int id) {
  if (id < 0 || id >= BuffId::kCount) return nullptr;
  return &kBuffs[id];
}

// A zero amount means the stat is left alone, so its setter isn't called. Id 9 calls AddAmmo(20),
// then AddDame(20).
void ApplyToFighter(const Buff& buff, PlayerController& fighter) {
  if (buff.speed != 0.0f) fighter.AddSpeed(buff.speed);
  if (buff.heath != 0) fighter.AddHeath(buff.heath);
  if (buff.ammo != 0) fighter.AddAmmo(buff.ammo);
  if (buff.dame != 0) fighter.AddDame(buff.dame);
  if (buff.atkSpeed != 0.0f) fighter.AddAtkSpeed(buff.atkSpeed);
  if (buff.changesGun) fighter.ChangeGun(buff.gun);
}

// Adds one AI fighter per call, so id 15 calls InitAIPlayer twice; a count of 0 adds none.
void AddTeammates(int count) {
  if (!LevelManager::ins) return;
  for (int i = 0; i < count; ++i) LevelManager::ins->InitAIPlayer();
}

std::string FighterValue(Shows shows, const PlayerController& fighter) {
  switch (shows) {
    case Shows::Speed:
      return BuffDisplay::FloatText(fighter.speed);
    case Shows::Health:
      return std::to_string(fighter.healthPlayer);
    case Shows::Bullets:
      return std::to_string(fighter.bulletCurrent);
    case Shows::Damage:
      // The card shows the sum of both damage parts: 20 and 30 print as "50".
      return std::to_string(fighter.playerDame + fighter.dameWeapon);
    case Shows::AtkSpeed:
      return BuffDisplay::FloatText(fighter.atkSpeed);
    // CurrentValue answers Zero, Unknown and Fighters itself, so this only catches a kind that has
    // no case here.
    default:
      return "0";
  }
}

}  // namespace

std::string BuffDisplay::FloatText(float number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(number));
  return text;
}

void BuffDisplay::Awake() {
  if (btnClaim) btnClaim->onClick.AddListener([this] { Claim(); });
}

void BuffDisplay::GetValueWithID(int value) {
  const Buff* buff = FindBuff(value);
  if (!buff) return;
  if (PlayerController::ins) ApplyToFighter(*buff, *PlayerController::ins);
  // Outside the fighter check on purpose: teammates depend on LevelManager, not on a human fighter
  // being present.
  AddTeammates(buff->teammates);
}

std::string BuffDisplay::CurrentValue(int idBuff) {
  const Buff* buff = FindBuff(idBuff);
  if (!buff) return "0";
  switch (buff->shows) {
    case Shows::Zero:
      return "0";
    case Shows::Unknown:
      return "?";
    case Shows::Fighters:
      return UIManager::ins ? std::to_string(UIManager::ins->playerCount) : "0";
    default:
      return PlayerController::ins ? FighterValue(buff->shows, *PlayerController::ins) : "0";
  }
}

void BuffDisplay::Claim() {
  GetValueWithID(IdBuff);
  if (LevelManager::ins) LevelManager::ins->Init();
}
