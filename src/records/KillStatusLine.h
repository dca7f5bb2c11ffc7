#pragma once
// One line of the kill feed: shows a name at full opacity and fades it out over two seconds,
// then switches itself off.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class KillStatusLine : public engine::Behaviour {
 public:
  static constexpr float kFadeRate = 0.5f;  // opacity per second: gone two seconds after a kill

  engine::Ref<engine::Text> textName;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  void Update() override;
};
