#pragma once
// A pooled floating text ("TextDame"): rises 5 units a second, fades out within one second and
// gives itself back to its pool.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class FloatingText : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float speed = 5.0f;        // world units per second
  float fadeOutTime = 1.0f;  // seconds; reset whenever the text is switched on
  // The pool it returns to.
  std::string tags;
  engine::Ref<engine::Text> textDame;

  void Init(const glm::vec3& startPosition, const std::string& v, const glm::vec4& color,
            float scale);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec3 moveDirection{0.0f, 1.0f, 0.0f};
  float timer = 0.0f;
};
