#pragma once
// The home screen: the coin total, a main button that first confirms the map shown and then
// starts the battle, a button to choose the map again, and the settings. A fresh installation
// goes straight on into its first battle, which teaches the controls. Scene singleton.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class HomeUIManager : public engine::Behaviour {
 public:
  static constexpr int kBattleScene = 1;
  static constexpr int kClickSound = 6;  // sound index
  static constexpr int kHomeMusic = 4;   // sound index
  // Coins given at every start of the home screen: there is nothing to buy with them yet.
  static constexpr int kCoinsPerStart = 10000;

  static engine::Ref<HomeUIManager> ins;

  engine::Ref<engine::Button> sellectBtn;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> changeMap;
  engine::Ref<engine::Text> textPlayBtn;
  engine::Ref<engine::Text> textCoin;
  // The main button's look: [0] an open map, [1] a locked one.
  std::vector<engine::Sprite> spriteBtnPlay;
  engine::Ref<engine::SceneObject> popupSellectMap;
  engine::Ref<engine::SceneObject> popupShopMap;
  engine::Ref<engine::SceneObject> popupSetting;
  // The map shown is confirmed: the main button plays.
  bool isMapSellectedComp = false;

  void InitGame();
  void DisplayCoinText();
  // The main button for an open (true) or a locked (false) map.
  void SwitchBth(bool isActive);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SellectMap();
  void DisplayChangeMap();
  void ShowSetting();
  void FristPlay();
  void PlayClick() const;
};
