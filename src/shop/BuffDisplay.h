#pragma once
// One offer card of the buff shop: shows a catalogue entry, applies its buff to the human
// fighter (or adds AI fighters) when claimed, and starts the next wave. The buff table of what
// each id grants, and which value of the fighter the card shows, lives here.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BuffDisplay : public engine::Behaviour {
 public:
  int IdBuff = 0;  // buff id of the offer shown
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> iconSmall;
  engine::Ref<engine::Text> value;  // "(+amount)"
  engine::Ref<engine::Image> iconBig;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Text> currentValue;  // the fighter's value of the stat the buff changes

  // Applies buff `value` once: to PlayerController::ins, or through LevelManager::InitAIPlayer
  // for teammates. An id outside the table does nothing.
  void GetValueWithID(int value);
  // The current-value text for a buff id; reads the fighter and the HUD, never the card. "0"
  // for weapons and unknown ids, "?" for the mixed buff.
  static std::string CurrentValue(int idBuff);
  // Applies IdBuff, then starts the next wave (which closes the shop within the call).
  void Claim();

  // A float as the cards print it: general format, at most seven significant digits, so
  // 5.3999996 prints as 5.4 and 50 as 50.
  static std::string FloatText(float number);

 protected:
  void Awake() override;
};
