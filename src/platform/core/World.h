/*
 * Forwards each call to the engine that Engine::Current() returns and keeps no state of its own.
 * The returned pointer is used directly, so an engine must be current whenever one of these is
 * called.
 */
#pragma once
// The calls game code makes into the running engine, as free functions that read as the
// engine's own: Instantiate, Destroy, LoadScene, random ranges.

#include "platform/core/Engine.h"

namespace engine {

inline SceneObject& Instantiate(const Prefab& prefab) {
  return Engine::Current()->Instantiate(prefab);
}
inline SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                                const glm::quat& rotation) {
  return Engine::Current()->Instantiate(prefab, position, rotation);
}
inline SceneObject& Instantiate(const Prefab& prefab, Transform& parent) {
  return Engine::Current()->Instantiate(prefab, parent);
}
inline SceneObject& Instantiate(const Prefab& prefab, const glm::vec3& position,
                                const glm::quat& rotation, Transform& parent) {
  return Engine::Current()->Instantiate(prefab, position, rotation, parent);
}
// The argument's static type picks between this overload and the one for components.
inline void Destroy(SceneObject& object) {
  Engine::Current()->Destroy(object);
}
inline void Destroy(Component& component) {
  Engine::Current()->Destroy(component);
}
inline void DontDestroyOnLoad(SceneObject& object) {
  Engine::Current()->DontDestroyOnLoad(object);
}
inline std::shared_ptr<AsyncOperation> LoadScene(int index) {
  return Engine::Current()->LoadScene(index);
}
// Both arguments must agree in type: RandomRange(0, 5) picks this overload and RandomRange(0.0f,
// 5.0f) the next, while RandomRange(0, 5.0f) is ambiguous and does not compile.
inline int RandomRange(int min, int max) {
  return Engine::Current()->random().Range(min, max);
}
inline float RandomRange(float min, float max) {
  return Engine::Current()->random().Range(min, max);
}

}  // namespace engine
