#pragma once
// Routes touches and the left mouse button to widgets. At the start of each frame, after Input
// has applied the frame's events, every pointer that went down is ray cast against the widgets
// (the topmost hit wins); its press, drags, release and click go to the components that
// implement the handler interfaces of PointerEventData.h.
//
// A headless script clicks a widget with nothing but Input: find the K-th active object of that
// name in hierarchy order (FindWidget), take the centre of its screenRect(), feed a press there
// (MoveMouse + SetMouseButton(0, true), or TouchDown) before frame N and the release before
// frame N + 1; the click fires in frame N + 1. A press and release fed before the same frame
// also click, in that one frame.

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Graphic;
class Input;
class RectTransform;

class EventSystem : public EngineSystem {
 public:
  // The running engine's, or nullptr.
  static EventSystem* Current();

  // The widgets a screen point hits, topmost first: active, enabled raycast targets under an
  // enabled canvas, whose rectangle holds the point, with no CanvasGroup above them that lets
  // pointers through.
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
  // The index-th (from 0) active object named name that has a RectTransform, in hierarchy order.
  RectTransform* FindWidget(const std::string& name, int index = 0) const;
  // Whether a pointer is held down now (touch fingerId, or kMousePointerId).
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

  // Must run after Input's: register the EventSystem after the Input system.
  void OnFrameStart(float deltaTime) override;
  void OnSceneUnloading() override;

 private:
  struct Pointer {
    PointerEventData data;
    Ref<SceneObject> press;  // took the press: gets the release, and the click
    Ref<SceneObject> drag;   // gets the drags
    bool dragging = false;
  };

  void RouteTouches(const Input& input);
  void RouteMouse(const Input& input);
  void Press(int pointerId, glm::vec2 position, int button);
  void Move(Pointer& pointer, glm::vec2 position);
  void Release(int pointerId, glm::vec2 position);
  SceneObject* TopmostHit(glm::vec2 screenPoint) const;

  std::map<int, Pointer> pointers_;
};

}  // namespace engine
