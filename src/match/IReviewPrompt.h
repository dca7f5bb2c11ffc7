#pragma once
// The review prompt as the wave director sees it: asked at every wave start, it decides by
// itself whether to request the store's rating dialog.

#include "platform/core/Behaviour.h"

class IReviewPrompt : public engine::Behaviour {
 public:
  virtual void GetReview() = 0;
};
