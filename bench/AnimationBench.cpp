// The animation phase with a horde on screen, the audio mix of a busy fight, and particle
// effects: cost per frame (targets: 200 animators well under 100 µs; a 60 Hz mix of 32
// sources under 200 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Times three per-frame jobs on their own: advancing animators through a monster's state machine,
// mixing looping sources into one block, and simulating particle effects. Each benchmark builds a
// fresh engine world, makes as many objects as its argument says, and times only the call it
// measures, so setup and the rest of the frame stay out of the figure. The animators share one
// controller, while a small behaviour on each object sets that object's own parameters.
std::shared_ptr<engine::AnimatorController> MonsterController() {
  auto run = engine::AnimationClip::Make("run", 0.8f, true);
  auto attack = engine::AnimationClip::Make("attack", 1.2f, true);
  attack->AddEvent(0.6f, "Event_Attack");
  auto hit = engine::AnimationClip::Make("hit", 0.3f, false);
  auto c = engine::AnimatorController::Make("monster");
  c->AddBool("Run").AddBool("Attack").AddTrigger("GetHit").AddInteger("RunValue");
  c->AddState("Idle", engine::AnimationClip::Make("idle", 1.0f, true));
  c->AddState("Run", run);
  c->AddState("Attack", attack);
  c->AddState("Hit", hit);
  c->AddAnyStateTransition("Hit").If("GetHit");
  c->AddTransition("Idle", "Run").If("Run");
  c->AddTransition("Idle", "Attack").If("Attack");
  c->AddTransition("Run", "Attack").If("Attack");
  c->AddTransition("Attack", "Run").If("Run");
  // When Chaser comes close it sets Attack and clears Run in the same Update, so this transition
  // and the one from Run to Attack hold together.
  c->AddTransition("Run", "Idle").IfNot("Run");
  c->AddTransition("Hit", "Idle").ExitTime(1.0f);
  return c;
}

// Sets the parameters every frame, as a monster's controller does.
class Chaser : public engine::Behaviour {
 public:
  int strikes = 0;

 protected:
  void Awake() override {
    // The pointer is used on the next line without a check, so the Animator must be on the object
    // before Chaser wakes.
    animator_ = GetComponent<engine::Animator>();
    animator_->AddEventHandler("Event_Attack", *this, [this] { ++strikes; });
  }
  void Update() override {
    // Switches every 90 frames, 1.5 s at 60 Hz: frames 1 to 89 give 0 and run, 90 to 179 give 1
    // and attack, 180 to 269 run again.
    const bool close = (++frame_ / 90) % 2 == 1;
    animator_->SetBool("Attack", close);
    animator_->SetBool("Run", !close);
  }

 private:
  engine::Animator* animator_ = nullptr;
  int frame_ = 0;
};

void BM_AnimationPhase(benchmark::State& state) {
  engine::Engine world(1);
  auto& system = world.AddSystem(std::make_unique<engine::AnimationSystem>());
  auto controller = MonsterController();
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = world.CreateObject("monster");
    o.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller);
    o.AddComponent<Chaser>();
  }
  // One whole frame gives the parameters their first values; the timed loop then calls the
  // animation system alone.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) system.OnAnimation(1.0f / 60.0f);
  state.counters["animators"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimationPhase)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MixFrame(benchmark::State& state) {
  engine::Engine world(1);
  auto& mixer = world.AddSystem(
      std::make_unique<engine::AudioMixer>(std::make_unique<engine::NullAudioDevice>(48000)));
  engine::Synth synth;
  engine::ToneSettings tone;
  tone.seconds = 2.0f;
  auto clip = synth.MakeClip("tone", synth.Tone(tone));
  for (int i = 0; i < state.range(0); ++i) {
    auto& source = world.CreateObject("s").AddComponent<engine::AudioSource>();
    source.clip = clip;
    // The tone lasts 2 s, so without looping the sources would run out during a long timing.
    source.loop = true;
    // Spreads the pitches in steps of 0.01, from 1.00 to 1.31 with 32 sources.
    source.pitch = 1.0f + 0.01f * static_cast<float>(i);
    source.Play();
  }
  std::vector<float> block(800);  // 1/60 s at 48 kHz
  for (auto _ : state) {
    mixer.Mix(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["sources"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MixFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_ParticleEffects(benchmark::State& state) {
  engine::Engine world(1);
  std::vector<engine::ParticleSystem*> effects;
  for (int i = 0; i < state.range(0); ++i) {
    auto& fx = world.CreateObject("fx").AddComponent<engine::ParticleSystem>();
    // Keeps the effects emitting however many iterations the library picks.
    fx.looping = true;
    fx.rateOverTime = 100.0f;
    fx.gravityModifier = 1.0f;
    fx.Play();
    effects.push_back(&fx);
  }
  for (int i = 0; i < 60; ++i)
    for (auto* fx : effects) fx->Simulate(1.0f / 60.0f);  // about 100 alive each
  for (auto _ : state)
    for (auto* fx : effects) fx->Simulate(1.0f / 60.0f);
  state.counters["effects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ParticleEffects)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
