#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int kLeftButton = 0;

// The handlers of interface I on the object, in component order; only enabled components of an
// active object hear events.
template <class I>
std::vector<I*> HandlersOn(const SceneObject& object) {
  std::vector<I*> out;
  if (!object.activeInHierarchy()) return out;
  for (auto& c : object.components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// The nearest object at or above from with a handler of interface I.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent())
    if (!HandlersOn<I>(*o).empty()) return o;
  return nullptr;
}

// Calls every handler of I on the object with the event; the list is taken first, so a handler
// that hides the object or adds components does not disturb the loop.
template <class I, class Method>
void Send(SceneObject* object, PointerEventData& data, Method method) {
  if (!object) return;
  for (I* handler : HandlersOn<I>(*object)) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component->isActiveAndEnabled()) (handler->*method)(data);
  }
}

bool SameObject(const Ref<SceneObject>& ref, const SceneObject* object) {
  return object && ref.get() == object;
}
}  // namespace

EventSystem* EventSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<EventSystem>() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
  std::vector<Graphic*> hits;
  const std::vector<Canvas::DrawItem> drawn = Canvas::DrawList();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (!it->raycastable || !it->graphic->raycastTarget) continue;
    if (it->graphic->Raycast(screenPoint, it->screenRect)) hits.push_back(it->graphic);
  }
  return hits;
}

SceneObject* EventSystem::TopmostHit(glm::vec2 screenPoint) const {
  std::vector<Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

RectTransform* EventSystem::FindWidget(const std::string& name, int index) const {
  Engine* e = Engine::Current();
  if (!e || index < 0) return nullptr;
  int seen = 0;
  for (SceneObject* root : e->Roots()) {
    for (RectTransform* rect : root->GetComponentsInChildren<RectTransform>()) {
      if (rect->gameObject().name() != name) continue;
      if (seen++ == index) return rect;
    }
  }
  return nullptr;
}

void EventSystem::OnFrameStart(float) {
  Engine* e = Engine::Current();
  Input* input = e ? e->GetSystem<Input>() : nullptr;
  if (!input) return;
  RouteTouches(*input);
  RouteMouse(*input);
}

void EventSystem::OnSceneUnloading() {
  // Fingers still down stay tracked (their release must not read as a new press); their targets
  // go with the scene.
  for (auto& [id, pointer] : pointers_) {
    pointer.press = nullptr;
    pointer.drag = nullptr;
    pointer.dragging = false;
  }
}

void EventSystem::RouteTouches(const Input& input) {
  // A touch that went down and up before one frame shows only as ended: it is pressed first.
  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::Canceled && !IsPointerDown(touch.fingerId)) continue;
    if (!IsPointerDown(touch.fingerId)) Press(touch.fingerId, touch.position, kLeftButton);
    Move(pointers_.at(touch.fingerId), touch.position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      Release(touch.fingerId, touch.position);
  }
  // A finger the input no longer lists is lifted where it was last seen.
  std::vector<int> lost;
  for (auto& [id, pointer] : pointers_) {
    if (id == PointerEventData::kMousePointerId) continue;
    const auto& touches = input.touches();
    bool listed = std::any_of(touches.begin(), touches.end(),
                              [id = id](const Touch& t) { return t.fingerId == id; });
    if (!listed) lost.push_back(id);
  }
  for (int id : lost) Release(id, pointers_.at(id).data.position);
}

void EventSystem::RouteMouse(const Input& input) {
  constexpr int id = PointerEventData::kMousePointerId;
  const glm::vec2 at = input.mousePosition();
  // A release and a new press fed before one frame: the old press ends first.
  if (IsPointerDown(id) && input.GetMouseButtonUp(kLeftButton)) {
    Move(pointers_.at(id), at);
    Release(id, at);
  }
  if (input.GetMouseButtonDown(kLeftButton)) Press(id, at, kLeftButton);
  if (!IsPointerDown(id)) return;
  Move(pointers_.at(id), at);
  if (!input.GetMouseButton(kLeftButton)) Release(id, at);
}

void EventSystem::Press(int pointerId, glm::vec2 position, int button) {
  Pointer& pointer = pointers_[pointerId];
  pointer = Pointer{};
  pointer.data.pointerId = pointerId;
  pointer.data.position = position;
  pointer.data.pressPosition = position;
  pointer.data.button = button;

  SceneObject* hit = TopmostHit(position);
  SceneObject* down = FindHandler<IPointerDownHandler>(hit);
  // Without a press handler, a click handler still takes the press so that its click can fire.
  pointer.press = down ? down : FindHandler<IPointerClickHandler>(hit);
  pointer.drag = FindHandler<IDragHandler>(hit);
  Send<IPointerDownHandler>(down, pointer.data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Pointer& pointer, glm::vec2 position) {
  if (position == pointer.data.position) return;
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  SceneObject* drag = pointer.drag.get();
  if (!drag) return;
  if (!pointer.dragging) {
    pointer.dragging = true;
    Send<IBeginDragHandler>(drag, pointer.data, &IBeginDragHandler::OnBeginDrag);
  }
  Send<IDragHandler>(drag, pointer.data, &IDragHandler::OnDrag);
}

void EventSystem::Release(int pointerId, glm::vec2 position) {
  Pointer pointer = std::move(pointers_.at(pointerId));
  pointers_.erase(pointerId);
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;

  SceneObject* press = pointer.press.get();
  Send<IPointerUpHandler>(press, pointer.data, &IPointerUpHandler::OnPointerUp);
  // The up handler may have hidden the widget; the click then finds nothing to go to.
  SceneObject* over = FindHandler<IPointerClickHandler>(TopmostHit(position));
  if (SameObject(pointer.press, over))
    Send<IPointerClickHandler>(over, pointer.data, &IPointerClickHandler::OnPointerClick);
  if (pointer.dragging)
    Send<IEndDragHandler>(pointer.drag.get(), pointer.data, &IEndDragHandler::OnEndDrag);
}

}  // namespace engine
