#pragma once
// What the results ask of the kill leaderboard: the human fighter's kills this run. The board
// registers itself in `ins` once it exists; until then a run counts no kills.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class IKillBoard : public engine::Behaviour {
 public:
  inline static engine::Ref<IKillBoard> ins;

  virtual int KillPlayerValue() const = 0;
};
