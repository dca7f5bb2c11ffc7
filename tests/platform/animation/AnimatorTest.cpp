// The state machine of an Animator: event counts across frame rates and speeds, transitions,
// triggers, exit times, controller swaps, disabling, and handlers that go away.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "platform/core/World.h"

namespace {

using animtest::AnimationFixture;
using engine::AnimationClip;
using engine::AnimatorController;

// Builds small controllers in code, steps the world in fixed frames and checks the Animator's
// state, its clip time and how often clip events fired. Make puts the Animator and an EventCounter
// on one object, and the counter's handlers, registered in Awake, supply the counts. Fighter is
// the shared state machine; tests that need other timings or exits build their own. Transitions
// are taken after the clip has advanced, so a state entered in one frame starts playing in the
// next, and the frame counts below depend on that.
constexpr float k60Hz = 1.0f / 60.0f;

// ---------------------------------------------------------------- event counts

struct EventCountCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* label;
  float clipLength;
  float eventTime;
  float animatorSpeed;
  float speedParameter;  // "IncreaseSpeed", multiplied into the shooting state's speed
  float frame;
  float totalSeconds;
};

class EventCounts : public AnimationFixture,
                    public ::testing::WithParamInterface<EventCountCase> {};

TEST_P(EventCounts, FireOnceForEveryPassOfTheEventTime) {
  const EventCountCase& c = GetParam();
  auto clip = AnimationClip::Make("shoot", c.clipLength, true);
  clip->AddEvent(c.eventTime, "Event_Shooting");
  auto controller = AnimatorController::Make("rifle");
  controller->AddFloat("IncreaseSpeed", 1.0f);
  controller->AddState("Shoot", clip).speedParameter = "IncreaseSpeed";
  auto& animator = Make(controller, {"Event_Shooting"});
  animator.speed = c.animatorSpeed;
  // Has to follow Make, because giving the Animator its controller loads that controller's
  // defaults, here 1.0.
  animator.SetFloat("IncreaseSpeed", c.speedParameter);

  Run(c.totalSeconds, c.frame);

  // Passes of eventTime + k * length for k >= 0 below the clip time reached.
  const double clipTime = double(c.totalSeconds) * c.animatorSpeed * c.speedParameter;
  // The added one counts the first pass, k = 0. At speed 1, 10 s of a 1 s clip with its event at
  // 0.5 s gives floor(9.5) + 1 = 10; manyLoopsAFrame reaches clip time 100, so floor(99.9 / 0.2) +
  // 1 = 500. Keep the end of a new case away from an event time, or rounding decides the result.
  const int expected = static_cast<int>(std::floor((clipTime - c.eventTime) / c.clipLength)) + 1;
  EXPECT_EQ(counter->counts["Event_Shooting"], expected);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRatesAndSpeeds, EventCounts,
    ::testing::Values(EventCountCase{"speed1_60Hz", 1.0f, 0.5f, 1.0f, 1.0f, k60Hz, 10.0f},
                      EventCountCase{"speed2_60Hz", 1.0f, 0.5f, 2.0f, 1.0f, k60Hz, 10.0f},
                      EventCountCase{"speedHalf_60Hz", 1.0f, 0.5f, 0.5f, 1.0f, k60Hz, 10.0f},
                      EventCountCase{"speed1_10Hz", 1.0f, 0.5f, 1.0f, 1.0f, 0.1f, 10.0f},
                      EventCountCase{"speed2_10Hz", 1.0f, 0.5f, 2.0f, 1.0f, 0.1f, 10.0f},
                      EventCountCase{"speedHalf_10Hz", 1.0f, 0.5f, 0.5f, 1.0f, 0.1f, 10.0f},
                      EventCountCase{"param1_3_60Hz", 1.0f, 0.5f, 1.0f, 1.3f, k60Hz, 10.0f},
                      EventCountCase{"param1_3_10Hz", 1.0f, 0.5f, 1.0f, 1.3f, 0.1f, 10.0f},
                      // Five loops of a 0.2 s clip in one 0.1 s frame.
                      EventCountCase{"manyLoopsAFrame", 0.2f, 0.1f, 2.0f, 5.0f, 0.1f, 10.0f},
                      EventCountCase{"eventAtStart", 0.3f, 0.0f, 1.0f, 1.0f, 0.1f, 10.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimationFixture, FrameLongerThanTheClipFiresEveryPassNotOne) {
  auto clip = AnimationClip::Make("swing", 0.2f, true);
  clip->AddEvent(0.1f, "Event_Attack");
  auto controller = AnimatorController::Make("monster");
  controller->AddState("Attack", clip);
  Make(controller, {"Event_Attack"});

  std::vector<int> perFrame;
  for (int i = 0; i < 4; ++i) {
    const int before = counter->counts["Event_Attack"];
    system->OnAnimation(0.5f);  // the system directly: the engine would clamp the frame
    perFrame.push_back(counter->counts["Event_Attack"] - before);
  }
  // Passes fall at 0.1, 0.3, 0.5 s and so on, so those at 0.5 and 1.5 s sit on a frame edge and
  // may count on either side. The total is firm, since the run ends at 2.0 s, between the passes
  // at 1.9 and 2.1 s.
  for (int n : perFrame) EXPECT_TRUE(n == 2 || n == 3) << n;
  EXPECT_EQ(counter->counts["Event_Attack"], 10);  // 2 s of a 0.2 s clip
}

TEST_F(AnimationFixture, EventsFireBetweenUpdateAndLateUpdate) {
  class Phases : public engine::Behaviour {
   public:
    std::vector<std::string>* journal = nullptr;

   protected:
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
  };
  auto clip = AnimationClip::Make("shoot", 1.0f, true);
  // An event at time zero fires in the very first step, so one frame is enough to see all three
  // phases.
  clip->AddEvent(0.0f, "Event_Shooting");
  auto controller = AnimatorController::Make("rifle");
  controller->AddState("Shoot", clip);
  auto& animator = Make(controller, {"Event_Shooting"});
  std::vector<std::string> journal;
  counter->journal = &journal;
  // Both components write to the same list, which makes their order comparable. The pointer must
  // be set before the first Step, as Update uses it unchecked.
  animator.gameObject().AddComponent<Phases>().journal = &journal;

  world.Step(k60Hz);
  EXPECT_EQ(journal, (std::vector<std::string>{"Update", "Event_Shooting", "LateUpdate"}));
}

// ---------------------------------------------------------------- transitions

std::shared_ptr<AnimatorController> Fighter() {
  auto idle = AnimationClip::Make("idle", 1.0f, true);
  auto shoot = AnimationClip::Make("shoot", 0.3f, true);
  // At time zero, so a shot falls on the clip's start and again on each loop, every 0.3 s at
  // normal speed.
  shoot->AddEvent(0.0f, "Event_Shooting");
  auto hit = AnimationClip::Make("hit", 0.5f, false);
  auto death = AnimationClip::Make("death", 1.0f, false);
  auto c = AnimatorController::Make("fighter");
  // RunValue starts at 2 and not 0, so a reset to the default can be told from a reset to zero.
  c->AddBool("Shoot").AddBool("Death").AddTrigger("GetHit").AddInteger("RunValue", 2);
  c->AddFloat("IncreaseSpeed", 1.0f);
  // The first state added is the one a controller starts in unless SetDefaultState names another;
  // the tests count on Idle.
  c->AddState("Idle", idle);
  c->AddState("Shoot", shoot).speedParameter = "IncreaseSpeed";
  c->AddState("Hit", hit);
  c->AddState("Death", death);
  c->AddAnyStateTransition("Death").If("Death");
  c->AddTransition("Idle", "Shoot").If("Shoot");
  c->AddTransition("Shoot", "Idle").IfNot("Shoot");
  c->AddTransition("Idle", "Hit").If("GetHit");
  // No parameter is involved: the hit clip does not loop, and its end at 0.5 s alone leads back to
  // Idle.
  c->AddTransition("Hit", "Idle").ExitTime(1.0f);
  c->AddTransition("Death", "Idle").IfNot("Death");
  return c;
}

TEST_F(AnimationFixture, FirstShotComesOnTheFrameAfterEnteringTheShootingState) {
  auto& animator = Make(Fighter(), {"Event_Shooting"});
  animator.SetBool("Shoot", true);
  world.Step(0.1f);  // Idle advances, then the transition is taken
  EXPECT_TRUE(animator.IsInState("Shoot"));
  // Idle used up this frame's time, so the shooting clip still stands at zero and its start event
  // has not been passed.
  EXPECT_EQ(counter->counts["Event_Shooting"], 0);
  world.Step(0.1f);
  EXPECT_EQ(counter->counts["Event_Shooting"], 1);
  // Takes the clip from 0.1 to 0.4 s, crossing the loop start at 0.3 s once.
  Run(0.3f, 0.1f);  // a 0.3 s clip: one more shot at its next start
  EXPECT_EQ(counter->counts["Event_Shooting"], 2);
}

TEST_F(AnimationFixture, TriggerIsConsumedByTheTransitionItFires) {
  auto& animator = Make(Fighter());
  animator.SetTrigger("GetHit");
  world.Step(0.1f);
  ASSERT_TRUE(animator.IsInState("Hit"));
  // Five frames finish the 0.5 s clip and a sixth runs in Idle, where a trigger still set would
  // lead straight back to Hit.
  Run(0.6f, 0.1f);  // the hit clip ends and returns to Idle
  ASSERT_TRUE(animator.IsInState("Idle"));
  Run(1.0f, 0.1f);
  EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger fired a second time";
}

TEST_F(AnimationFixture, TriggerWaitsWhileNoTransitionCanUseIt) {
  auto& animator = Make(Fighter());
  animator.SetTrigger("GetHit");
  world.Step(0.1f);
  // Hit leaves only by exit time, so this trigger finds no taker and must stay set until Idle is
  // current again.
  animator.SetTrigger("GetHit");  // while in Hit, which has no transition on it
  Run(0.5f, 0.1f);                // the clip ends in the fifth frame
  ASSERT_TRUE(animator.IsInState("Idle"));
  // Idle's first own frame finds the waiting trigger and uses it.
  world.Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Hit"));
  Run(0.5f, 0.1f);
  // The run before ends the second hit; this one gives Idle five more frames in which a trigger
  // not yet consumed would show.
  Run(0.5f, 0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimationFixture, ResetTriggerCancelsIt) {
  auto& animator = Make(Fighter());
  animator.SetTrigger("GetHit");
  animator.ResetTrigger("GetHit");
  // Five frames, in the first of which a trigger still set would already have led to Hit.
  Run(0.5f, 0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimationFixture, ExitTimeWaitsForTheClipToEnd) {
  auto& animator = Make(Fighter());
  animator.SetTrigger("GetHit");
  // Only enters Hit, whose clip starts at zero, so the nine frames that follow reach exactly 0.45
  // s.
  world.Step(0.05f);
  ASSERT_TRUE(animator.IsInState("Hit"));
  Run(0.45f, 0.05f);  // 0.45 of the 0.5 s clip
  EXPECT_TRUE(animator.IsInState("Hit"));
  // Two frames although the first should reach 0.5 s, which leaves room for rounding in the summed
  // time.
  Run(0.1f, 0.05f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimationFixture, ExitTimeBelowOneOnALoopWaitsForThatPointOfTheNextLoop) {
  auto loop = AnimationClip::Make("run", 1.0f, true);
  auto c = AnimatorController::Make("runner");
  c->AddBool("Stop");
  c->AddState("Run", loop);
  // A state may have no clip; here it is only a place to arrive at.
  c->AddState("Idle", nullptr);
  // Condition and exit time must both be met, and on a looping clip the 0.5 comes round again in
  // each loop.
  c->AddTransition("Run", "Idle").If("Stop").ExitTime(0.5f);
  auto& animator = Make(c);
  Run(0.7f, 0.1f);  // past the first half
  // The half of loop one, at 0.5 s, went by while Stop was false, and that pass must not count
  // afterwards.
  animator.SetBool("Stop", true);
  Run(0.7f, 0.1f);  // clip time 1.4: the half of loop two not yet passed
  EXPECT_TRUE(animator.IsInState("Run"));
  // Moves from 1.4 to 1.6 s, over the half of the second loop at 1.5 s.
  Run(0.2f, 0.1f);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// Held parameters do not stop an exit that waits on the clip: one of the state's own, or one
// from any state, is taken when the clip reaches its time.
TEST_F(AnimationFixture, ExitsWaitingOnTheClipAreTakenWhileParametersHold) {
  for (const bool fromAnyState : {false, true}) {
    auto c = AnimatorController::Make("waiter");
    c->AddBool("Go");
    c->AddState("A", AnimationClip::Make("a", 1.0f, true));
    c->AddState("B", AnimationClip::Make("b", 1.0f, true));
    auto& exit = fromAnyState ? c->AddAnyStateTransition("B") : c->AddTransition("A", "B");
    exit.If("Go").ExitTime(0.5f);
    auto& animator = Make(c);
    // Set once before the first frame and not touched again, so only the clip's progress can make
    // the exit possible.
    animator.SetBool("Go", true);
    Run(0.4f, 0.1f);
    EXPECT_TRUE(animator.IsInState("A")) << fromAnyState;
    // Takes the clip from 0.4 to 0.6 s, past the exit time of 0.5.
    Run(0.2f, 0.1f);
    EXPECT_TRUE(animator.IsInState("B")) << fromAnyState;
  }
}

TEST_F(AnimationFixture, AnyStateTransitionDoesNotRestartItsOwnState) {
  auto& animator = Make(Fighter());
  animator.SetBool("Death", true);
  world.Step(0.1f);
  ASSERT_TRUE(animator.IsInState("Death"));
  // Death stays true, so the condition of the any-state transition holds in each of these frames;
  // taking it again would put the clip back to its start.
  Run(0.5f, 0.1f);
  // The entering frame adds nothing to the new clip, so five frames of 0.1 s make 0.5 of its 1 s
  // length.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimationFixture, IntegerConditionsCompareWithTheThreshold) {
  auto c = AnimatorController::Make("walker");
  c->AddInteger("WalkValue");
  c->AddState("Walk0", nullptr);
  c->AddState("Walk3", nullptr);
  c->AddState("WalkHigh", nullptr);
  c->AddTransition("Walk0", "Walk3").Equals("WalkValue", 3);
  c->AddTransition("Walk3", "WalkHigh").Greater("WalkValue", 3);
  auto& animator = Make(c);
  // Four satisfies Greater than 3, but that exit belongs to Walk3; from Walk0 only an exact 3
  // leads on.
  animator.SetInteger("WalkValue", 4);
  world.Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Walk0"));
  // Leads to Walk3 but not beyond it, since 3 is not greater than 3.
  animator.SetInteger("WalkValue", 3);
  world.Step(0.1f);
  EXPECT_TRUE(animator.IsInState("Walk3"));
  animator.SetInteger("WalkValue", 4);
  world.Step(0.1f);
  EXPECT_TRUE(animator.IsInState("WalkHigh"));
}

// A state whose exits cannot be taken is not tried again while nothing changes; any change
// (set from outside, set again to the same value and then another, or set by a clip's event
// handler in the frame itself) is seen on the frame it is made.
TEST_F(AnimationFixture, ExitIsTakenOnTheFrameAParameterChangesAfterLongHolds) {
  auto c = AnimatorController::Make("holder");
  c->AddBool("Go").AddBool("Back");
  auto clip = AnimationClip::Make("a", 1.0f, true);
  clip->AddEvent(0.45f, "Flip");
  c->AddState("A", clip);
  c->AddState("B", AnimationClip::Make("b", 1.0f, true));
  c->AddTransition("A", "B").If("Go");
  c->AddTransition("B", "A").If("Back");
  auto& animator = Make(c);
  // Writes the same value in each frame and passes the Flip event at 0.45 s, which has no handler
  // yet, so nothing gives A a reason to leave.
  for (int i = 0; i < 10; ++i) {
    animator.SetBool("Go", false);
    world.Step(0.1f);
  }
  ASSERT_TRUE(animator.IsInState("A"));
  animator.SetBool("Go", true);
  world.Step(0.1f);
  ASSERT_TRUE(animator.IsInState("B"));
  // Go must be false before the return to A, or A would leave again at once.
  animator.SetBool("Go", false);
  Run(1.0f, 0.1f);
  animator.SetBool("Back", true);
  world.Step(0.1f);
  ASSERT_TRUE(animator.IsInState("A"));
  animator.SetBool("Back", false);
  // Registered only now, so the earlier passes of the event could not set Go. The counter serves
  // merely as the owner.
  animator.AddEventHandler("Flip", *counter, [&animator] { animator.SetBool("Go", true); });
  // A was entered afresh with its clip at zero, so four frames stop at 0.4 s, just before the
  // event.
  Run(0.4f, 0.1f);
  EXPECT_TRUE(animator.IsInState("A"));
  // The handler sets Go while the clip advances, and the transitions checked afterwards in the
  // same frame already see it.
  world.Step(0.1f);  // passes the event at 0.45 s
  EXPECT_TRUE(animator.IsInState("B"));
}

TEST_F(AnimationFixture, TransitionWithDurationReportsTheFade) {
  auto c = AnimatorController::Make("fade");
  c->AddBool("Go");
  c->AddState("A", AnimationClip::Make("a", 1.0f, true));
  c->AddState("B", AnimationClip::Make("b", 1.0f, true));
  c->AddTransition("A", "B").If("Go").Duration(0.2f);
  auto& animator = Make(c);
  animator.SetBool("Go", true);
  world.Step(0.1f);
  // The target becomes the current state as soon as the fade starts, while its weight is still
  // zero; A remains readable as the previous state.
  ASSERT_TRUE(animator.IsInState("B"));
  ASSERT_TRUE(animator.IsInTransition());
  EXPECT_EQ(animator.GetPreviousAnimatorStateInfo().name, "A");
  EXPECT_FLOAT_EQ(animator.transitionWeight(), 0.0f);
  world.Step(0.1f);
  // One frame of 0.1 s is half of the 0.2 s fade. The next one completes it, and the weight then
  // stays at 1.
  EXPECT_NEAR(animator.transitionWeight(), 0.5f, 1e-5f);
  world.Step(0.1f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.transitionWeight(), 1.0f);
}

// ---------------------------------------------------------------- swap, disable, handlers

TEST_F(AnimationFixture, ControllerSwapResetsParametersToTheNewDefaultsAndEntersItsDefaultState) {
  auto rifle = Fighter();
  auto pistol = Fighter();
  pistol->AddFloat("Aim", 0.25f);
  // Makes the default differ from Idle, the first state added, so the check shows that the new
  // controller's own choice is used.
  pistol->SetDefaultState("Shoot");
  auto& animator = Make(rifle);
  // These three values all differ from the defaults false, 1.0 and 2, so a parameter carried over
  // by the swap would be noticed.
  animator.SetBool("Shoot", true);
  animator.SetFloat("IncreaseSpeed", 1.5f);
  animator.SetInteger("RunValue", 4);
  Run(0.5f, 0.1f);

  animator.SetRuntimeAnimatorController(pistol);
  // Checked without a Step in between: the swap itself enters the state and loads the defaults.
  EXPECT_TRUE(animator.IsInState("Shoot"));
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(animator.GetBool("Shoot"));
  EXPECT_FLOAT_EQ(animator.GetFloat("IncreaseSpeed"), 1.0f);
  EXPECT_EQ(animator.GetInteger("RunValue"), 2);
  EXPECT_FLOAT_EQ(animator.GetFloat("Aim"), 0.25f);
}

TEST_F(AnimationFixture, SettingTheSameControllerAgainKeepsTheState) {
  auto rifle = Fighter();
  auto& animator = Make(rifle);
  animator.SetBool("Shoot", true);
  Run(0.3f, 0.1f);
  // The very same controller object, unlike the swap above; a reset would be visible as Idle with
  // Shoot false.
  animator.SetRuntimeAnimatorController(rifle);
  EXPECT_TRUE(animator.IsInState("Shoot"));
  EXPECT_TRUE(animator.GetBool("Shoot"));
}

TEST_F(AnimationFixture, DisabledAnimatorStandsStillAndFiresNothing) {
  auto& animator = Make(Fighter(), {"Event_Shooting"});
  // Lets state and clip time survive SetEnabled(false); the deactivation test below leaves it
  // unset and sees a reset.
  animator.keepAnimatorStateOnDisable = true;
  animator.SetBool("Shoot", true);
  // One frame enters Shoot and four play it, which leaves the clip at 0.2 of its 0.3 s, in the
  // middle of a loop.
  Run(0.25f, 0.05f);
  const int shots = counter->counts["Event_Shooting"];
  const float time = animator.GetCurrentAnimatorStateInfo().normalizedTime;

  animator.SetEnabled(false);
  // Long enough for more than six loops of the shooting clip, so a clip that kept running would
  // add shots.
  Run(2.0f, 0.05f);
  EXPECT_EQ(counter->counts["Event_Shooting"], shots);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, time);

  animator.SetEnabled(true);
  world.Step(0.05f);
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, time);
  EXPECT_TRUE(animator.IsInState("Shoot"));
}

TEST_F(AnimationFixture, DeactivatedObjectComesBackInTheDefaultStateWithParametersSetMeanwhile) {
  auto& animator = Make(Fighter(), {"Event_Shooting"});
  animator.SetBool("Shoot", true);
  Run(0.25f, 0.05f);
  animator.gameObject().SetActive(false);  // back into a pool
  Run(1.0f, 0.05f);
  // Read while the object is still inactive: the reset comes with deactivation and does not wait
  // for the return.
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.GetBool("Shoot"));
  // Must survive SetActive(true), so activation may not load the defaults a second time.
  animator.SetInteger("RunValue", 4);  // set while hidden, before it is handed out
  animator.gameObject().SetActive(true);
  EXPECT_EQ(animator.GetInteger("RunValue"), 4);
}

TEST_F(AnimationFixture, HandlersOfADestroyedBehaviourAreNeverCalled) {
  // A behaviour that registers but never unregisters: the owner check alone must hold.
  class Careless : public engine::Behaviour {
   public:
    // Filled in after AddComponent, which is soon enough because the handler that uses it runs
    // only during a step.
    int* calls = nullptr;

   protected:
    void Awake() override {
      GetComponent<engine::Animator>()->AddEventHandler("Event_Shooting", *this,
                                                        [this] { ++*calls; });
    }
  };
  auto clip = AnimationClip::Make("shoot", 0.1f, true);
  clip->AddEvent(0.05f, "Event_Shooting");
  auto c = AnimatorController::Make("rifle");
  c->AddState("Shoot", clip);
  auto& animator = Make(c, {"Event_Shooting"});
  int carelessCalls = 0;
  auto& careless = animator.gameObject().AddComponent<Careless>();
  careless.calls = &carelessCalls;
  // Each 0.1 s frame plays the whole clip once and so passes the event at 0.05 s once.
  Run(0.2f, 0.1f);
  ASSERT_EQ(carelessCalls, 2);
  ASSERT_EQ(counter->counts["Event_Shooting"], 2);

  // Two ways of leaving are covered: the counter removes its handlers in OnDestroy, while this one
  // leaves its handler registered.
  engine::Destroy(careless);
  engine::Destroy(*counter);
  world.Step(0.1f);  // destroyed at the end of this frame: still hears it
  EXPECT_EQ(carelessCalls, 3);
  // Five more passes, which would bring the count to 8 if the handler were still called.
  Run(0.5f, 0.1f);
  EXPECT_EQ(carelessCalls, 3);
}

TEST_F(AnimationFixture, HandlerThatSwapsTheControllerEndsTheOldControllersFrame) {
  auto clip = AnimationClip::Make("burst", 1.0f, true);
  // Both times lie inside the first 0.1 s frame, so Second is already due when the handler of
  // First runs.
  clip->AddEvent(0.01f, "First").AddEvent(0.02f, "Second");
  auto c = AnimatorController::Make("burst");
  c->AddState("Burst", clip);
  auto& animator = Make(c, {"Second"});
  class Swapper : public engine::Behaviour {
   protected:
    void Awake() override {
      auto* a = GetComponent<engine::Animator>();
      a->AddEventHandler("First", *this,
                         [a] { a->SetRuntimeAnimatorController(AnimatorController::Make("x")); });
    }
  };
  animator.gameObject().AddComponent<Swapper>();
  world.Step(0.1f);
  // The swap drops the rest of the old clip's events, even those the frame had reached.
  EXPECT_EQ(counter->counts["Second"], 0);
  EXPECT_EQ(animator.runtimeAnimatorController()->name(), "x");
  world.Step(0.1f);  // a controller without states stands still
  EXPECT_EQ(log.Count("'x': has no states"), 1);
}

TEST_F(AnimationFixture, PlayJumpsToAStateAndItsStartEventsFire) {
  auto& animator = Make(Fighter(), {"Event_Shooting"});
  // Keeps the state from leaving again, since Shoot returns to Idle when this is false.
  animator.SetBool("Shoot", true);
  animator.Play("Shoot");
  // Play has already entered the state, so this step advances its clip from zero and fires the
  // start event, one frame earlier than by a transition.
  world.Step(0.1f);
  EXPECT_EQ(counter->counts["Event_Shooting"], 1);
  // An unknown name is logged and changes nothing: the current state stays.
  animator.Play("Missing");
  EXPECT_EQ(log.Count("no state 'Missing'"), 1);
  EXPECT_TRUE(animator.IsInState("Shoot"));
}

// ---------------------------------------------------------------- bad names

TEST_F(AnimationFixture, UnknownParameterIsLoggedOncePerControllerAndName) {
  // Both Animators share one controller object, so the six calls in the loop add up to a single
  // line in the log.
  auto shared = Fighter();
  auto& a = Make(shared, {}, "a");
  auto& b = Make(shared, {}, "b");
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Run", true);
    b.SetBool("Run", true);
    world.Step(0.1f);
  }
  EXPECT_EQ(log.Count("no parameter 'Run'"), 1);
  a.SetFloat("Speed", 1.0f);
  EXPECT_EQ(log.Count("no parameter 'Speed'"), 1);
  EXPECT_FALSE(a.GetBool("Run"));

  // Fighter builds a new controller with the same name, and it gets a line of its own: the count
  // goes by controller object, not by its name.
  auto& other = Make(Fighter(), {}, "c");
  other.SetBool("Run", true);
  EXPECT_EQ(log.Count("no parameter 'Run'"), 2);  // another controller
}

TEST_F(AnimationFixture, ParameterOfAnotherTypeIsLoggedOnceAndLeftUnchanged) {
  auto& animator = Make(Fighter());
  animator.SetFloat("Shoot", 1.0f);
  animator.SetFloat("Shoot", 1.0f);
  // The same parameter misused as another type is a separate message, while the repeated SetFloat
  // adds none.
  animator.SetTrigger("Shoot");
  EXPECT_EQ(log.Count("'Shoot' of controller 'fighter' is a bool, not a float"), 1);
  EXPECT_EQ(log.Count("is a bool, not a trigger"), 1);
  EXPECT_FALSE(animator.GetBool("Shoot"));
}

// A handle remembers where it last found its parameter; on another Animator, or after a
// controller swap, the parameter sits elsewhere or is missing, and the handle looks again.
TEST_F(AnimationFixture, ParameterHandleFindsItsParameterAgainOnEveryOtherBinding) {
  auto corpse = AnimatorController::Make("corpse");
  // Death has position 0 here but position 1 in the fighter's, where position 0 is Shoot; a
  // remembered position used blindly would write the wrong bool.
  corpse->AddBool("Death");  // first here, second in the fighter's
  auto bare = AnimatorController::Make("bare");
  bare->AddBool("Shoot");
  auto& a = Make(Fighter(), {}, "a");
  auto& b = Make(corpse, {}, "b");
  const engine::Animator::Parameter death{"Death"};
  a.SetBool(death, true);
  b.SetBool(death, true);
  EXPECT_TRUE(a.GetBool("Death"));
  EXPECT_FALSE(a.GetBool("Shoot"));
  EXPECT_TRUE(b.GetBool("Death"));

  // The handle last found Death at position 0 in the corpse controller, which in the new one is
  // Shoot, hence the check that Shoot stays false.
  b.SetRuntimeAnimatorController(Fighter());
  b.SetBool(death, true);
  EXPECT_TRUE(b.GetBool("Death"));
  EXPECT_FALSE(b.GetBool("Shoot"));

  b.SetRuntimeAnimatorController(bare);
  // This controller has a bool at position 0 but no Death, so both writes must be dropped, with
  // one log line between them.
  b.SetBool(death, true);
  b.SetBool(death, true);
  EXPECT_FALSE(b.GetBool("Shoot"));
  EXPECT_EQ(log.Count("controller 'bare' has no parameter 'Death'"), 1);
}

TEST_F(AnimationFixture, AnimatorWithoutControllerIgnoresParametersAndStandsStill) {
  auto& object = world.CreateObject("bare");
  // Built by hand because Make would give it a controller.
  auto& animator = object.AddComponent<engine::Animator>();
  animator.SetBool("Shoot", true);
  animator.SetBool("Shoot", true);
  world.Step(0.1f);
  EXPECT_EQ(log.Count("no controller; parameter 'Shoot'"), 1);
  EXPECT_EQ(animator.currentStateName(), "");
}

}  // namespace
