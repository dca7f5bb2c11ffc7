#pragma once
// The battle's pause button and pause panel, on the head-up display's canvas, and the
// PauseManager that runs them.

namespace engine {
class SceneObject;
}

namespace content {

inline constexpr const char* kPausePanelName = "pausePanel";

// Adds the button, the panel (hidden) and the PauseManager to the HUD's canvas.
void BuildPausePanel(engine::SceneObject& canvas);

}  // namespace content
