#pragma once
// One pointer's event as the EventSystem hands it to widgets, and the handler interfaces a
// component implements (by multiple inheritance) to receive them.

#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
  static constexpr int kMousePointerId = -1;

  int pointerId = 0;              // the touch's fingerId (>= 0), or kMousePointerId
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  int button = 0;                 // mouse button; touches count as the left button (0)
};

// The press, on the nearest object at or above the widget hit that implements it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The release, on the object that took the press, wherever the pointer is.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Released over the object that took the press (or a child of it).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Before the first move of a pressed pointer.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Every move of a pressed pointer, on the object found for the press.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

// The release of a pointer that moved while pressed.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
