/*
 * Builds the touch canvas and connects it to the fighter, the match flow and the control
 * preferences. The joystick and drag area are made first, then the tutorial whose hints lie over
 * them, and then ControlsSetup, which gathers the rectangles to mirror by looking up names. That
 * lookup is why the hints and the HUD's widgets must exist by then. The fighter is connected last,
 * and the rest stands even if there is none.
 */
#include "content/battle/TouchControls.h"

#include <string>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "match/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ControlsSetup.h"
#include "player/DynamicJoystick.h"
#include "player/FixedTouchField.h"
#include "player/PlayerController.h"
#include "player/TutorialManager.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// Below the HUD's canvas (order 0): drawn first, pressed only where no HUD widget is.
constexpr int kControlsSortOrder = -1;
constexpr vec2 kHintSize{620.0f, 110.0f};
constexpr int kHintFont = 46;

const vec4 kRingColour{1.0f, 1.0f, 1.0f, 0.45f};
const vec4 kHandleColour{1.0f, 1.0f, 1.0f, 0.7f};
const vec4 kHintColour{0.08f, 0.09f, 0.12f, 0.8f};

// A rectangle spanning the part of its parent between the anchors.
engine::RectTransform& Area(engine::SceneObject& parent, const std::string& name, vec2 from,
                            vec2 to) {
  auto& rect = Rect(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // With no size or offset of its own, the rectangle is set by the anchors alone and follows the
  // screen's shape. The drag area, from 0.4 to 1.0 across, covers 768 to 1920 on the reference
  // width.
  rect.SetAnchors(from, to);
  rect.pivot = vec2(0.5f);
  return rect;
}

// Nothing to see, but it takes the presses that fall on it.
void Pressable(engine::RectTransform& area) {
  area.gameObject().AddComponent<engine::Image>().color = vec4(0.0f);
}

// The handle is a child of the ring, so it travels along when the ring is moved under the finger.
// Centred, it has (260 - 110) / 2 = 75 units of ring on each side.
DynamicJoystick& BuildJoystick(engine::SceneObject& canvas) {
  auto& area = Area(canvas, kJoystickName, {0.0f, 0.0f}, {kJoystickAreaWidth, kJoystickAreaHeight});
  Pressable(area);
  // Anchored at the area's corner: the joystick places it under the finger.
  auto& ring = Icon(area.gameObject(), "Background", {0.0f, 0.0f}, {0.0f, 0.0f}, kJoystickRingSize,
                    IconShape::Ring, kRingColour);
  auto& handle = Icon(ring.gameObject(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, kJoystickHandleSize,
                      IconShape::Disc, kHandleColour);
  auto& joystick = area.gameObject().AddComponent<DynamicJoystick>();
  joystick.background = &ring;
  joystick.handle = &handle;
  return joystick;
}

FixedTouchField& BuildDragArea(engine::SceneObject& canvas) {
  // Starts where the joystick's area ends, so a press cannot belong to both. The strip above the
  // joystick, the left 0.4 of the width and the top 0.3 of the height, belongs to neither.
  auto& area = Area(canvas, kDragAreaName, {kJoystickAreaWidth, 0.0f}, {1.0f, 1.0f});
  Pressable(area);
  return area.gameObject().AddComponent<FixedTouchField>();
}

engine::SceneObject& Hint(engine::SceneObject& parent, const std::string& name, vec2 anchor,
                          const std::string& text) {
  auto& panel = Panel(parent, name, anchor, {0.0f, 0.0f}, kHintSize, kHintColour);
  // Centres the hint on its anchor, which the caller gives as the middle of a control.
  panel.pivot = vec2(0.5f);
  // Read, not pressed: the press goes to the control below.
  panel.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  Label(panel.gameObject(), name + "Text", text, kHintFont, {0.5f, 0.5f}, {0.0f, 0.0f}, kHintSize);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

TutorialManager& BuildTutorial(engine::SceneObject& canvas) {
  auto& root = Area(canvas, "tutorialManager", {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& tutorial = root.gameObject().AddComponent<TutorialManager>();
  // Each hint over the middle of its control.
  tutorial.step.push_back(&Hint(root.gameObject(), kJoystickHintName,
                                {kJoystickAreaWidth * 0.5f, kJoystickAreaHeight * 0.5f},
                                "Touch here to move"));
  // The order of the steps is the order of these calls: moving is step 0, looking is step 1. The
  // drag area's middle is halfway between 0.4 and 1.0, so this hint sits at 0.7 of the width.
  tutorial.step.push_back(&Hint(root.gameObject(), kDragHintName,
                                {(1.0f + kJoystickAreaWidth) * 0.5f, 0.5f},
                                "Drag here to look around"));
  // The root is hidden as well as each hint, so showing the root alone brings up no hint.
  root.gameObject().SetActive(false);
  return tutorial;
}

// Collects what changes sides for a left hand: the two controls, their hints and the HUD widgets
// over them. A name that is not found is skipped without a message, so a renamed widget would
// simply stay where it is.
void AddControlsSetup(engine::SceneObject& canvas, UIManager& ui, DynamicJoystick& joystick,
                      FixedTouchField& drag, PlayerController* fighter) {
  auto& setup = canvas.AddComponent<ControlsSetup>();
  setup.joystick = &joystick;
  setup.player = fighter;
  setup.mirrored.push_back(joystick.gameObject().GetComponent<engine::RectTransform>());
  setup.mirrored.push_back(drag.gameObject().GetComponent<engine::RectTransform>());
  for (const char* hint : {kJoystickHintName, kDragHintName})
    if (engine::SceneObject* found = canvas.FindDescendant(hint))
      setup.mirrored.push_back(found->GetComponent<engine::RectTransform>());
  // Searched under the UI manager's object, because these widgets belong to the HUD and not to the
  // touch canvas.
  for (const char* name : kMirroredHudWidgets)
    if (engine::SceneObject* found = ui.gameObject().FindDescendant(name))
      setup.mirrored.push_back(found->GetComponent<engine::RectTransform>());
}

}  // namespace

void BuildTouchControls(engine::Scene& scene, UIManager& ui, engine::SceneObject& fighterAnchor,
                        bool moveByKey) {
  engine::SceneObject& canvasObject = scene.Create("TouchControls");
  canvasObject.AddComponent<engine::Canvas>().sortOrder = kControlsSortOrder;
  DynamicJoystick& joystick = BuildJoystick(canvasObject);
  FixedTouchField& drag = BuildDragArea(canvasObject);
  ui.tutorialManager = &BuildTutorial(canvasObject);

  PlayerController* fighter = fighterAnchor.GetComponentInChildren<PlayerController>(true);
  AddControlsSetup(canvasObject, ui, joystick, drag, fighter);
  // Without a fighter the controls, tutorial and setup remain, with setup.player null; returning
  // here keeps the null pointer from being used below.
  if (!fighter) {
    engine::Log::Line("touch controls: no human fighter under " + fighterAnchor.name());
    return;
  }
  fighter->leftJoyStick = &joystick;
  fighter->fixedTouchField = &drag;
  fighter->isMoveByKey = moveByKey;
}

}  // namespace content
