/*
 * Fills a table of 135 names from two constant lists, draws one with a number for the label, and
 * keeps the label facing the camera. The constructor must have filled names before Awake draws
 * from it. Awake leaves the result in currentName, which AIPlayerManager reads when it joins the
 * leaderboard, so text and leaderboard row agree. Update touches only the rotation.
 */
#include "ai/AIName.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

constexpr std::array<const char*, 60> kFirstSixty = {
    "Shadowblade",  "Frostbite",    "Rapidfire",     "Ironclaw",     "Nightshade",   "Blazefury",
    "Whisperwind",  "Deathstrike",  "Soulreaper",    "Stormbreaker", "Silentstrike", "Venomstrike",
    "Doomhammer",   "Shadowstrike", "Boneshaker",    "Stormchaser",  "Skullcrusher", "Firestorm",
    "Swiftstrike",  "Moonlight",    "Viper",         "Spectre",      "Revenant",     "Nighthawk",
    "Ripper",       "Valkyrie",     "Thunderstrike", "Phoenix",      "Ghostwalker",  "Duskblade",
    "Shadowspawn",  "Soulshard",    "Bladesong",     "Frostfire",    "Bloodfang",    "Dreadreaper",
    "Nightfall",    "Voidwalker",   "Skystalker",    "Swordmaster",  "Stormrider",   "Silvershadow",
    "Shadowdancer", "Dragonheart",  "Stargazer",     "Blazeborn",    "Nightwhisper", "Twilight",
    "Ironhide",     "Ebonheart",    "Moonshadow",    "Flameshadow",  "Stormbringer", "Whisperblade",
    "Blazewing",    "Bloodthorn",   "Darkstar",      "Swiftwind",    "Nightshade",   "Silentstrike",
};
// Entries 20 to 59 come round again at 60 to 99.
constexpr int kRepeatFrom = 20;
constexpr int kRepeatCount = 40;
constexpr std::array<const char*, 35> kLastThirtyFive = {
    "SuperZed",        "BestLeeSinVn",     "LaxMaster",          "Jinxinator",
    "YasuoUnforgiven", "DariusDestroyer",  "Asharrow",           "EkkoTimeMaster",
    "AkaliShadow",     "RivenBlade",       "KatrinaAssassin",    "VayneNightHunter",
    "TeemoSwiftScout", "GarenMighty",      "MissFortuneBounty",  "EzrealExplorer",
    "AnniePyroGirl",   "ThreshSoulKeeper", "LeeSinDragonFist",   "MorganaFallenAngel",
    "SuperZed",        "BestLeeSinVn",     "MorganaFallenAngel", "VoDanhSatThu",
    "BaoToVang",       "BuomMoMong",       "DaiSuPhap",          "SoiDem",
    "HoaTuyet",        "ThienThanHon",     "BuocChanVoHinh",     "BuocNhaySo7",
    "ThienHaLacLoi",   "BuocNhaySo7",      "ThienHaLacLoi",
};
// 60 + 40 + 35 = 135: a changed list stops the build here, because the constructor writes names
// without a bounds check.
static_assert(kFirstSixty.size() + kRepeatCount + kLastThirtyFive.size() == AIName::kNameCount);

}  // namespace

AIName::AIName() {
  size_t i = 0;
  for (const char* name : kFirstSixty) names[i++] = name;
  // Slot 60 takes entry 20, "Viper", and slot 99 entry 59. "Nightshade", at 4 and 58, thus gets a
  // third slot at 98 and a higher chance in the draw.
  for (int k = 0; k < kRepeatCount; ++k) names[i++] = kFirstSixty[kRepeatFrom + k];
  for (const char* name : kLastThirtyFive) names[i++] = name;
}

void AIName::Awake() {
  const std::string& drawn = names[engine::RandomRange(0, kNameCount)];
  currentName = drawn + " #" + std::to_string(engine::RandomRange(kFirstNumber, kNumberEnd));
  if (nameAI) nameAI->SetText(currentName);
}

void AIName::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec3 toCamera = camera->transform().position() - transform().position();
  // Compares the squared length, so it skips distances under 0.0001 units, where there is no
  // usable direction to build a rotation from.
  if (glm::dot(toCamera, toCamera) < 1e-8f) return;
  transform().SetRotation(engine::LookRotation(toCamera));
}
