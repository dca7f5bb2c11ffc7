/*
 * Flattens the scene's trees into one list of graphics in draw order. DrawList hands each root a
 * full-screen rectangle and a default scale; Collect walks down, and Enter turns what the parent
 * passed on into what the object's own graphics and its children receive. Each object works on its
 * own copy, so one branch cannot affect its siblings. EventSystem reads the same list backwards to
 * find hits, so a change of order here also changes what a pointer touches first.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {
// What an object hands down to its children while the tree is walked.
struct Inherited {
  const Canvas* canvas = nullptr;  // the nearest enabled canvas, or none
  int sortOrder = 0;
  float scale = 1.0f;
  Rect rect;
  bool raycastable = true;
};

Inherited Enter(const SceneObject& object, Inherited from, glm::vec2 screen) {
  Inherited here = from;
  // Every widget component marks its object; the rest of a battle scene is passed over cheaply.
  if (!object.isUi()) {
    here.rect = Rect{glm::vec2(0.0f), screen};  // as RectTransform lays out below a plain object
    return here;
  }
  // Only ever switches raycasts off: once a group above blocks them, no group further down can
  // bring them back.
  for (auto& c : object.components()) {
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
      here.raycastable = here.raycastable && group->blocksRaycasts;
  }
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    // A disabled canvas hides the graphics below it until a nested enabled canvas takes over. A
    // nested canvas replaces the inherited sort order and does not add to it.
    here.canvas = canvas->enabled() ? canvas : nullptr;
    here.sortOrder = canvas->sortOrder;
    here.scale = Canvas::ScaleFor(screen, canvas->referenceResolution, canvas->matchWidthOrHeight);
    here.rect = Rect{glm::vec2(0.0f), screen};
  } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    here.rect = rect->LayoutIn(from.rect, from.scale);
  } else {
    here.rect = Rect{glm::vec2(0.0f), screen};  // as RectTransform lays out below a plain object
  }
  return here;
}

void Collect(const SceneObject& object, const Inherited& from, glm::vec2 screen,
             std::vector<std::pair<int, Canvas::DrawItem>>& out) {
  // Leaves out the whole branch, as children of an inactive object are not active in the hierarchy
  // either.
  if (!object.activeInHierarchy()) return;
  const Inherited here = Enter(object, from, screen);
  if (here.canvas && object.isUi()) {
    for (auto& c : object.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        out.push_back({here.sortOrder, Canvas::DrawItem{g, here.rect, here.raycastable}});
  }
  for (auto& child : object.children()) Collect(*child, here, screen, out);
}
}  // namespace

void Canvas::OnAttached() {
  gameObject().MarkUi();
  RectTransform::Require(gameObject());
}

glm::vec2 Canvas::screenSize() {
  Engine* e = Engine::Current();
  Input* input = e ? e->GetSystem<Input>() : nullptr;
  return input ? glm::vec2(input->screenSize()) : kReferenceResolution;
}

namespace {
// Needs positive sizes. For a 3840 x 1080 screen and a 1920 x 1080 reference the ratios are 2 and
// 1: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
float BlendedScale(glm::vec2 screen, glm::vec2 reference, float match) {
  const float byWidth = std::log2(screen.x / reference.x);
  const float byHeight = std::log2(screen.y / reference.y);
  return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(match, 0.0f, 1.0f));
}
}  // namespace

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // Keeps zero and negative sizes away from the divisions and logarithms. It also means the zero
  // sizes that the kept answer starts with can never match a question.
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
    return 1.0f;
  // Every name label asks each frame, nearly always with the screen and canvas of the last
  // question: its answer is kept.
  struct Asked {
    glm::vec2 screen{0.0f}, reference{0.0f};
    float match = 0.0f;
    float scale = 1.0f;
  };
  // One kept answer per thread, so no lock is needed.
  thread_local Asked last;
  if (screen == last.screen && reference == last.reference && match == last.match)
    return last.scale;
  last = {screen, reference, match, BlendedScale(screen, reference, match)};
  return last.scale;
}

float Canvas::scaleFactor() const {
  return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

std::vector<Canvas::DrawItem> Canvas::DrawList() {
  Engine* e = Engine::Current();
  if (!e) return {};
  const glm::vec2 screen = screenSize();
  Inherited top;
  // Applies to widgets with no canvas above them; a canvas sets its own scale on the way down.
  top.scale = ScaleFor(screen, kReferenceResolution, kMatchHeight);
  top.rect = Rect{glm::vec2(0.0f), screen};
  std::vector<std::pair<int, DrawItem>> entries;
  for (SceneObject* root : e->Roots()) Collect(*root, top, screen, entries);
  // Must be stable to keep hierarchy order among equals: orders 1, 0, 1 become the 0, then the
  // first 1, then the second.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DrawItem> out;
  out.reserve(entries.size());
  for (auto& entry : entries) out.push_back(entry.second);
  return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (const DrawItem& item : DrawList()) out.push_back(item.graphic);
  return out;
}

}  // namespace engine
