/*
 * Drives the home screen through one flag, isMapSellectedComp, which decides whether the main
 * button confirms the map or loads the battle. On start the coin total is drawn, the map is
 * confirmed and the home music begins; opening the map choice clears the flag, so the next press
 * confirms again. The button's open or locked look is set from outside through SwitchBth.
 */
#include "frontend/HomeUIManager.h"

#include <string>

#include "match/DataManager.h"
#include "match/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdmobManager.h"

engine::Ref<HomeUIManager> HomeUIManager::ins;

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void HomeUIManager::Awake() {
  ins = this;
  if (sellectBtn) sellectBtn->onClick.AddListener([this] { SellectMap(); });
  if (changeMap) changeMap->onClick.AddListener([this] { DisplayChangeMap(); });
  if (settingBtn) settingBtn->onClick.AddListener([this] { ShowSetting(); });
}

void HomeUIManager::Start() {
  InitGame();
  // The label keeps the total read above: the gift shows at the next start.
  DataManager::SET_COIN(kCoinsPerStart);
}

void HomeUIManager::InitGame() {
  DisplayCoinText();
  // The flag is false by default, so this call confirms the map. It has to come before FristPlay,
  // whose own SellectMap call then finds the flag set and loads the battle; the other way round it
  // would only confirm.
  SellectMap();
  FristPlay();
  if (SoundManager::ins) SoundManager::ins->OnMusicPlay(kHomeMusic);
  if (AdmobManager::ins) AdmobManager::ins->DestroyBannerAd();
}

void HomeUIManager::DisplayCoinText() {
  SetText(textCoin, std::to_string(DataManager::GET_COIN()));
}

void HomeUIManager::PlayClick() const {
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(kClickSound);
}

void HomeUIManager::SellectMap() {
  PlayClick();
  if (isMapSellectedComp) {
    engine::LoadScene(kBattleScene);
    return;
  }
  isMapSellectedComp = true;
  SetShown(popupSellectMap, false);
  SetText(textPlayBtn, "Play");
  if (changeMap) changeMap->gameObject().SetActive(true);
}

void HomeUIManager::DisplayChangeMap() {
  SetShown(popupSellectMap, true);
  SetShown(popupShopMap, false);
  SetText(textPlayBtn, "Sellect");
  isMapSellectedComp = false;
  if (changeMap) changeMap->gameObject().SetActive(false);
}

void HomeUIManager::ShowSetting() {
  PlayClick();
  SetShown(popupSetting, true);
}

void HomeUIManager::FristPlay() {
  // The first battle teaches the controls; the tutorial stores the progress itself, so a player
  // who leaves before its end is taught again at the next launch.
  if (DataManager::GET_FRISTPLAY() == 0) SellectMap();
}

void HomeUIManager::SwitchBth(bool isActive) {
  PlayClick();
  engine::Button* button = sellectBtn.get();
  const size_t look = isActive ? 0 : 1;
  if (button) {
    // A locked map leaves the button unpressable, so SellectMap cannot confirm it.
    button->interactable = isActive;
    // The sprite stays as it is when the list holds too few looks.
    if (button->image && look < spriteBtnPlay.size()) button->image->sprite = spriteBtnPlay[look];
  }
  SetText(textPlayBtn, isActive ? "Sellect" : "Lock");
}
