// A rig's right limbs: where their angles mirror the left ones' (a stride, a sprint, a gun held
// in both hands) their turn is taken from the left one's, and it must be the very turn they
// would be given on their own. A monster out of view rests its limbs, and must show the very
// pose it would have had once it may be seen.
#include "content/characters/PoseRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "content/characters/CharacterAnimations.h"
#include "content/characters/CharacterShape.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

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

// The limbs' turns and the hips' place, bit for bit.
bool SamePose(const content::CharacterRig& a, const content::CharacterRig& b) {
  if (std::memcmp(&a.hips->transform().localPosition(), &b.hips->transform().localPosition(),
                  sizeof(glm::vec3)) != 0)
    return false;
  for (auto limb :
       {&content::CharacterRig::hips, &content::CharacterRig::torso, &content::CharacterRig::head,
        &content::CharacterRig::armL, &content::CharacterRig::armR, &content::CharacterRig::legL,
        &content::CharacterRig::legR})
    if (!SameBits((a.*limb)->transform().localRotation(), (b.*limb)->transform().localRotation()))
      return false;
  return true;
}

TEST(PoseRig, RestsUnseenAndShowsThePoseItWouldHaveHad) {
  // The camera stands at the origin looking along +Z, 60 degrees high on a 16:9 screen: its
  // side planes run out at about 45.7 degrees.
  struct Case {
    const char* what;
    bool camera;
    glm::vec3 at;
    bool rests;
  };
  const Case cases[] = {
      {"no camera to draw it", false, {0.0f, 0.0f, -10.0f}, false},
      {"in front of the camera", true, {0.0f, 0.0f, 10.0f}, false},
      {"just beside the view, its shadow in it", true, {12.0f, 0.0f, 10.0f}, false},
      {"behind the camera", true, {0.0f, 0.0f, -10.0f}, true},
      {"well beside the view", true, {18.0f, 0.0f, 10.0f}, true},
  };
  for (const Case& c : cases) {
    engine::Engine world;
    world.AddSystem(std::make_unique<engine::AnimationSystem>());  // the clips run on
    engine::SceneObject* eye = nullptr;
    if (c.camera) {
      eye = &world.CreateObject("eye");
      eye->AddComponent<engine::Camera>();
    }
    Figure resting(world, false, true), posed(world, false, true);
    for (Figure* f : {&resting, &posed}) {
      f->pose->gameObject().transform().SetPosition(c.at);
      f->pose->height = content::CharacterShape{}.height();
      f->animator->SetBool("Run", true);
      f->animator->SetInteger("RunValue", 1);
    }
    resting.pose->restsUnseen = true;
    bool rested = false;
    for (int frame = 0; frame < 30; ++frame) {
      world.Step(1.0f / 60.0f);
      const bool same = SamePose(resting.rig, posed.rig);
      if (!c.rests) {
        ASSERT_TRUE(same) << c.what << ", frame " << frame;
      }
      rested |= !same;
    }
    EXPECT_EQ(rested, c.rests) << c.what;
    if (!c.rests) continue;
    // Turned to face it, the camera sees it the very next frame, in the pose it would have had.
    eye->transform().LookAt(c.at);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(SamePose(resting.rig, posed.rig)) << c.what;
  }
}

}  // namespace
