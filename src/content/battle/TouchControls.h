#pragma once
// The battle's touch controls, on a canvas of their own under the head-up display so that every
// HUD button keeps its presses: the movement joystick over the lower left of the screen, the
// camera drag area over the right, and the first-play tutorial's two hints.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class UIManager;

namespace content {

// Canvas units (1920 x 1080 reference) and fractions of the screen.
inline constexpr float kJoystickAreaWidth = 0.4f;   // of the screen's width, from the left edge
inline constexpr float kJoystickAreaHeight = 0.7f;  // of its height, from the bottom; the
                                                    // counters sit above
inline constexpr float kJoystickRingSize = 260.0f;  // a thumb's sweep
inline constexpr float kJoystickHandleSize = 110.0f;

// Scripts and the built-in player find the controls and the hints by these names.
inline constexpr const char* kJoystickName = "leftJoyStick";
inline constexpr const char* kDragAreaName = "fixedTouchField";
inline constexpr const char* kJoystickHintName = "step0";
inline constexpr const char* kDragHintName = "step1";

// The HUD's widgets that sit over the controls, where the thumbs are: a left hand finds them on
// the other side, mirrored with the controls.
inline constexpr const char* kMirroredHudWidgets[] = {"addTeam",     "addHeath",  "addAmmo",
                                                      "HealthPanel", "AmmoPanel", "warningBullet"};

// Adds the controls' canvas to the scene, hands the joystick and the drag area to the human
// fighter found under the fighter anchor, and the tutorial to the match flow; the controls and
// the HUD's widgets over them follow the player's control preferences. moveByKey is the
// fighter's isMoveByKey.
void BuildTouchControls(engine::Scene& scene, UIManager& ui, engine::SceneObject& fighterAnchor,
                        bool moveByKey = false);

}  // namespace content
