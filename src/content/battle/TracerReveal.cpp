/*
 * Checks the tracer's distance from the main camera on enabling and late in each frame. It
 * switches the renderer rather than the object, so the checks go on while the tracer is hidden.
 */
#include "content/battle/TracerReveal.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void TracerReveal::OnEnable() {
  Refresh();
}

void TracerReveal::LateUpdate() {
  Refresh();
}

void TracerReveal::Refresh() {
  auto* tracer = GetComponent<engine::MeshRenderer>();
  if (!tracer) return;
  const engine::Camera* view = engine::Camera::main();
  // A tracer exactly 4 metres away is drawn, as is any tracer when there is no main camera.
  const bool clear = !view || glm::distance(view->transform().position(), transform().position()) >=
                                  kTracerClearance;
  if (tracer->enabled() != clear) tracer->SetEnabled(clear);
}

}  // namespace content
