// A rig's right limbs: where their angles mirror the left ones' (a stride, a sprint, a gun held
// in both hands) their turn is taken from the left one's, and it must be the very turn they
// would be given on their own.
#include "content/characters/PoseRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterShape.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Figure {
  Figure(engine::Engine& world, bool armed, bool reachesLeft) {
    engine::SceneObject& body = world.CreateObject("body");
    animator = &body.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(armed ? content::FighterAnimatorController()
                                                 : content::MonsterAnimatorController());
    rig = content::BuildCharacter(body, content::CharacterShape{});
    pose = &body.AddComponent<content::PoseRig>();
    pose->Bind(*animator, body, rig);
    pose->limbsOnlyOurs = true;
    pose->armed = armed;
    if (reachesLeft) return;
    pose->armL = nullptr;  // the right limbs then work out their own turns
    pose->legL = nullptr;
  }
  engine::Animator* animator = nullptr;
  content::PoseRig* pose = nullptr;
  content::CharacterRig rig;
};

TEST(PoseRig, RightLimbsTurnAsTheyWouldOnTheirOwn) {
  struct Case {
    const char* what;
    bool armed;
    const char* run;  // the bool that sets it running
    int style;        // the monster's run style
  };
  const Case cases[] = {
      {"monster reaching ahead", false, "Run", 0}, {"monster sprinting", false, "Run", 1},
      {"monster arms wide", false, "Run", 3},      {"monster bounding", false, "Run", 4},
      {"fighter running", true, "Run_FWD", 0},     {"fighter standing", true, nullptr, 0},
  };
  for (const Case& c : cases) {
    engine::Engine world;
    Figure mirrored(world, c.armed, true), alone(world, c.armed, false);
    for (Figure* f : {&mirrored, &alone}) {
      if (c.run) f->animator->SetBool(c.run, true);
      if (!c.armed) f->animator->SetInteger("RunValue", c.style);
    }
    for (int frame = 0; frame < 90; ++frame) {
      world.Step(1.0f / 60.0f);
      for (auto limb : {&content::CharacterRig::armR, &content::CharacterRig::legR}) {
        const glm::quat a = (mirrored.rig.*limb)->transform().localRotation();
        const glm::quat b = (alone.rig.*limb)->transform().localRotation();
        ASSERT_TRUE(SameBits(a, b)) << c.what << ", frame " << frame;
      }
    }
  }
}

}  // namespace
