#pragma once
// Keeps a bullet's tracer hidden while it is close to the main camera. The fighter's shots
// leave from the camera along its view, so a tracer seen end-on up close is a bright square
// over the cross-hair; a few metres out it is a dot flying away.

#include "platform/core/Behaviour.h"

namespace content {

// Metres from the main camera within which a tracer is not drawn: beyond them it is a few
// pixels across, a tenth of a second of a shot's flight.
inline constexpr float kTracerClearance = 4.0f;

class TracerReveal : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Refresh();
};

}  // namespace content
