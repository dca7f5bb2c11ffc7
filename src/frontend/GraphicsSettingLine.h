#pragma once
// The settings panel's graphics line: the switch "resolutionBtn" that draws the 3D scene at the
// screen's full resolution when on, and at the lighter reduced one when off (the default). The
// choice is stored at once and the next frame follows it; the switch shows the stored choice
// whenever the panel opens.

#include "frontend/LineSetting.h"
#include "platform/core/Behaviour.h"

class GraphicsSettingLine : public engine::Behaviour {
 public:
  LineSetting resolutionBtn;

  void SwitchResolution();

 protected:
  void Awake() override;
  void OnEnable() override;
};
