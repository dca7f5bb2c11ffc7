#pragma once
// A running engine with Input and the EventSystem, a full-screen canvas, and helpers that place
// widgets in canvas units and press the screen through Input as the window would.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

class UiTestScene {
 public:
  explicit UiTestScene(glm::ivec2 screen = {1920, 1080}) {
    input = &world.AddSystem(std::make_unique<engine::Input>());
    events = &world.AddSystem(std::make_unique<engine::EventSystem>());
    input->SetScreenSize(screen);
    canvasObject = &world.CreateObject("canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // A widget whose centre sits at centre (canvas units from the bottom-left) with that size.
  engine::RectTransform& Place(const std::string& name, glm::vec2 centre, glm::vec2 size,
                               engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(name, parent ? parent : canvasObject);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
  }

  // A button with its image, counting its clicks into clicks.
  engine::Button& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size, int& clicks,
                            engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = Place(name, centre, size, parent).gameObject();
    auto& image = o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    button.image = &image;
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  static glm::vec2 Centre(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Down in one frame, up in the next, as the headless script clicks.
  void Tap(glm::vec2 at, int finger = 0) {
    input->TouchDown(finger, at);
    Step();
    input->TouchUp(finger, at);
    Step();
  }
  void MouseClick(glm::vec2 at) {
    input->MoveMouse(at);
    input->SetMouseButton(0, true);
    Step();
    input->SetMouseButton(0, false);
    Step();
  }

  engine::Engine world{1};
  engine::Input* input = nullptr;
  engine::EventSystem* events = nullptr;
  engine::SceneObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
