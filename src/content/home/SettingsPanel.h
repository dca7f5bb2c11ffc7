#pragma once
// The settings panel as both scenes show it: the music line "bmg" and the sound line "sound",
// each an on/off button with its two marks, and the close button "saveBtn".

namespace engine {
class SceneObject;
}
class SettingManager;

namespace content {

// Fills `panel` (hidden, sized by its scene) with the lines and a SettingManager wired to them;
// lines added later go under the last one at kLineSpacing.
SettingManager& FillSettingsPanel(engine::SceneObject& panel);

// Canvas units from one line to the next, from the first line's height in the panel.
inline constexpr float kLineSpacing = 130.0f;
inline constexpr float kFirstLineY = 120.0f;

}  // namespace content
