#pragma once
// The settings panel as both scenes show it: the music line "bmg" and the sound line "sound",
// each an on/off button with its two marks, the controls' lines (the left-hand switch
// "handednessBtn", the sliders "deadZoneSlider" and "sensitivitySlider"), the graphics switch
// "resolutionBtn" and the close button "saveBtn".

namespace engine {
class SceneObject;
}
class SettingManager;

namespace content {

// Fills `panel` (hidden; its width is its scene's, its height set here for the lines) with the
// lines, a SettingManager and the controls' and graphics lines wired to them;
// lines added later go under the last one at kLineSpacing.
SettingManager& FillSettingsPanel(engine::SceneObject& panel);

// Canvas units from one line to the next, from the first line's height in the panel.
inline constexpr float kLineSpacing = 120.0f;
inline constexpr float kFirstLineY = 290.0f;

}  // namespace content
