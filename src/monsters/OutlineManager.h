#pragma once
// The switch of the outline highlight on its own object. The human fighter's weapon outlines
// the monster under the cross-hair; a monster going back to its pool loses its outline.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Outline;
}

class OutlineManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Outline> outlineRenderer;  // found on this object on creation

  void Active();
  void Deactive();

 protected:
  void Awake() override;
  void OnDisable() override;
};
