#include "match/FloatingText.h"

#include "match/ObjectPooler.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {
// A text's full life; every switch-on starts it again.
constexpr float kFadeOutSeconds = 1.0f;
// A float sum of frame times lands a hair short of a whole second (50 x 0.02 < 1).
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void FloatingText::Awake() {
  moveDirection = glm::vec3(0.0f, 1.0f, 0.0f);
}

void FloatingText::OnEnable() {
  fadeOutTime = kFadeOutSeconds;
  timer = 0.0f;
}

void FloatingText::Init(const glm::vec3& startPosition, const std::string& v,
                        const glm::vec4& color, float scale) {
  transform().SetPosition(startPosition);
  transform().SetLocalScale(glm::vec3(scale, scale, 0.0f));
  if (!textDame) return;
  textDame->SetText(v);
  textDame->color = color;
}

void FloatingText::Update() {
  const float dt = engine::Time::deltaTime();
  transform().Translate(moveDirection * speed * dt);
  timer += dt;
  const float alpha = (fadeOutTime - timer) / fadeOutTime;
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
  if (alpha > kTimeEpsilon) return;
  if (ObjectPooler::ins)
    ObjectPooler::ins->EnQueueObject(tags, gameObject());
  else
    gameObject().SetActive(false);
}
