#pragma once
// The name over an AI fighter: drawn on creation from a fixed table, with " #" and a number
// from 1 to 998, and turned toward the main camera every frame.

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

class AIName : public engine::Behaviour {
 public:
  static constexpr int kNameCount = 135;
  static constexpr int kFirstNumber = 1;  // shown numbers run from here...
  static constexpr int kNumberEnd = 999;  // ...up to this, excluded

  engine::Ref<engine::Text> nameAI;
  std::string currentName;
  std::array<std::string, kNameCount>
      names;  // entries repeat: those twice are drawn twice as often

  AIName();

 protected:
  void Awake() override;
  void Update() override;
};
