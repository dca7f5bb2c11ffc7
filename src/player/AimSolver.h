#pragma once
// Bends a chain of bones after the animation has posed them so that one part of the body (the
// aimed part) points its `axis` at a target: the spine takes part of the turn, the arms the
// rest. Each bone turns by its weight's share of what is still missing, never more than
// maxDegrees away from its animated pose; a few passes close what the first leaves.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AimSolver : public engine::Behaviour {
 public:
  struct Bone {
    engine::Ref<engine::SceneObject> bone;
    float weight = 1.0f;       // share of the missing turn this bone takes, 0..1
    float maxDegrees = 60.0f;  // farthest from the animated pose
  };

  std::vector<Bone> bones;                        // from the body's root toward the aimed part
  engine::Ref<engine::SceneObject> aimTransform;  // the part that points; a bone's descendant
  engine::Ref<engine::SceneObject> target;        // what it points at
  glm::vec3 axis{0.0f, 0.0f, 1.0f};               // in the aimed part's own frame
  int iterations = 4;
  // Targets closer than this to the aimed part (world units) give no direction to aim along.
  static constexpr float kMinTargetDistance = 0.05f;
  // Degrees off the target within which the aim counts as reached, and the passes left are not
  // run: the tip of a gun half a metre long then lies within 2 mm of where it would point, under
  // a pixel from the camera behind the fighter, and most frames need one pass fewer.
  static constexpr float kReachedDegrees = 0.25f;

  // One solve from the current pose; runs in the late step after the animation pose.
  void Solve();
  // The angle, in degrees, between where the aimed part points and where the target is.
  float AimError() const;

 protected:
  void LateUpdate() override;

 private:
  std::vector<glm::quat> animated_;  // the bones' posed turns, kept between frames
};
