#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"

namespace engine {

namespace {
// The cameras switched on, in the order they were: main() is asked several times a frame (aim,
// name labels), and walking the whole hierarchy for it cost more than the rest of the frame.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

template <class Pick>
Camera* FindCamera(Pick pick) {
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : Enabled()) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !pick(*c)) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

void TraceSwitch(const SceneObject& object, bool enabled) {
  if (!object.live() || !Trace::enabled()) return;
  Trace::Emit(TraceEvent("camera").Str("obj", object.name()).Bool("v", enabled));
}

glm::vec2 ScreenSize() {
  Engine* e = Engine::Current();
  Input* input = e ? e->GetSystem<Input>() : nullptr;
  return input ? glm::vec2(input->screenSize()) : glm::vec2(1920.0f, 1080.0f);
}

// The screen's size is looked up once per question: name labels project every frame.
float AspectOf(glm::vec2 size) {
  return size.y > 0.0f ? size.x / size.y : 16.0f / 9.0f;
}

float VerticalFieldOfView(const Camera& c, float aspect) {
  if (c.maxHorizontalFieldOfView <= 0.0f) return c.fieldOfView;
  const float halfAcross = std::tan(glm::radians(c.maxHorizontalFieldOfView) * 0.5f);
  return std::min(c.fieldOfView, glm::degrees(2.0f * std::atan(halfAcross / aspect)));
}

glm::mat4 Perspective(const Camera& c, float aspect) {
  return glm::perspective(glm::radians(VerticalFieldOfView(c, aspect)), aspect, c.nearClipPlane,
                          c.farClipPlane);
}
}  // namespace

Camera* Camera::main() {
  return FindCamera([](Camera& c) { return c.gameObject().CompareTag("MainCamera"); });
}

Camera* Camera::active() {
  return FindCamera([](Camera&) { return true; });
}

void Camera::OnEnable() {
  auto& cameras = Enabled();
  // Destroyed ones leave empty references behind; they go whenever the list changes.
  std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
  cameras.push_back(this);
  TraceSwitch(gameObject(), true);
}

void Camera::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
  TraceSwitch(gameObject(), false);
}

float Camera::aspect() const {
  return AspectOf(ScreenSize());
}

float Camera::verticalFieldOfView() const {
  return VerticalFieldOfView(*this, aspect());
}

glm::mat4 Camera::viewMatrix() const {
  const glm::vec3 eye = transform().position();
  // The world is left-handed like the editors' (+X right, +Y up, +Z forward); GL's is
  // right-handed, so the view mirrors X. The renderer culls with the winding flipped to match.
  return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
         glm::lookAt(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix() const {
  return Perspective(*this, aspect());
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const float halfHeight = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
  const float halfWidth = halfHeight * aspect();
  const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfWidth,
                        (viewport.y * 2.0f - 1.0f) * halfHeight, 1.0f};
  const glm::vec3 direction = glm::normalize(transform().rotation() * local);
  Ray ray;
  ray.direction = direction;
  ray.origin = transform().position() + direction * nearClipPlane;
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPixels) const {
  return ViewportPointToRay(screenPixels / ScreenSize());
}

float Camera::FocalLength(float aspect) const {
  const Lens lens{fieldOfView, maxHorizontalFieldOfView, aspect};
  // Bit for bit: -0 and +0 have tangents of opposite signs.
  if (lensKnown_ && std::memcmp(&lens, &lens_, sizeof lens) == 0) return focalLength_;
  focalLength_ = 1.0f / std::tan(glm::radians(VerticalFieldOfView(*this, aspect)) * 0.5f);
  lens_ = lens;
  lensKnown_ = true;
  return focalLength_;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 screen = ScreenSize();
  const float aspect = AspectOf(screen);
  // In the camera's own frame (+Z ahead) the perspective is a divide by depth: the name labels
  // ask every frame, and building the view and projection matrices for it cost most of a label.
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  if (local.z == 0.0f) return {0.0f, 0.0f, local.z};
  const float focal = FocalLength(aspect);
  const glm::vec2 ndc = glm::vec2(local.x * focal / aspect, local.y * focal) / local.z;
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, local.z};
}

bool Camera::MaySee(const glm::vec3& centre, float radius) const {
  const Engine* e = Engine::Current();
  const long long frame = e ? e->frameCount() : -1;
  if (!frustum_ || frame < 0 || frame != frustumFrame_) MakeFrustum(frame);
  return frustum_->SeesSphere(centre, radius);
}

// Out of line: made once a frame, and in line its matrices made every look save and restore
// the registers and room they need.
[[gnu::noinline]] void Camera::MakeFrustum(long long frame) const {
  frustum_.emplace(projectionMatrix() * viewMatrix());
  frustumFrame_ = frame;
}

}  // namespace engine
