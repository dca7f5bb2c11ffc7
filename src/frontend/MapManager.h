#pragma once
// The map carousel of the home screen: icon, background, stars and lock of the map shown, next
// and previous wrapping round. A locked map turns the main button off.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class HomeUIManager;

// One carousel entry, a plain record filled where the home screen is built.
struct Map {
  engine::Sprite imgIconMap;
  engine::Sprite imgBackgroundMap;
  std::uint8_t star = 0;  // stars lit, 0 to 5
  bool isLock = false;
};

class MapManager : public engine::Behaviour {
 public:
  static constexpr int kMaxStars = 5;

  std::vector<Map> maps;  // at least one
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnPrevious;
  int currentMap = 0;
  engine::Ref<engine::Image> iconMap;
  engine::Ref<engine::Image> backgroundMap;
  engine::Ref<engine::SceneObject> lockOb;
  std::vector<engine::Ref<engine::SceneObject>> stars;  // at least five
  engine::Ref<HomeUIManager> homeUI;

  void SetMap(int value);
  void OnNext();
  void OnPrevious();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowStars(int lit);
};
