// Particle effects: how long they play, bursts and rates, replays of short flashes, pooled
// effects shown again, and how particles move and fade.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;

constexpr float k60Hz = 1.0f / 60.0f;

class ParticleFixture : public ::testing::Test {
 protected:
  // Returns an effect that has already started, with a duration of 0.5 s, a lifetime of 0.3 s and
  // 100 particles a second; the step counts in the tests rest on these figures. The world owns the
  // effect, so the reference is good only as long as the fixture.
  ParticleSystem& Effect(bool playOnAwake = false) {
    auto& object = world.CreateObject("fx");
    object.SetActive(false);  // settings first, as a template would have them
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.playOnAwake = playOnAwake;
    fx.duration = 0.5f;
    fx.startLifetime = 0.3f;
    fx.rateOverTime = 100.0f;
    object.SetActive(true);
    world.Step(k60Hz);  // the first frame starts the behaviour
    return fx;
  }
  // Game time at which the effect stops playing, stepping at 60 Hz.
  float StopTime(ParticleSystem& fx, float limit) {
    // The answer is only as fine as one step, hence the slack of two steps in the tests. An effect
    // still playing at the limit gives -1, which fails their lower bounds too.
    const double start = world.time();
    while (world.time() - start < limit) {
      world.Step(k60Hz);
      if (!fx.isPlaying()) return static_cast<float>(world.time() - start);
    }
    return -1.0f;
  }
  engine::Engine world{1};
};

TEST_F(ParticleFixture, NonLoopingEffectPlaysForDurationPlusLifetime) {
  auto& fx = Effect();
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  const float stopped = StopTime(fx, 3.0f);
  // A particle born just before emission ends at 0.5 s lives another 0.3 s, so playing ends at
  // about 0.8 s.
  EXPECT_GE(stopped, 0.5f + 0.3f - 1e-4f);
  EXPECT_LE(stopped, 0.5f + 0.3f + 2 * k60Hz);
}

TEST_F(ParticleFixture, EmissionEndsAtTheDurationAndTheLastParticlesFadeAfter) {
  auto& fx = Effect();
  fx.Play();
  for (int i = 0; i < 33; ++i) world.Step(k60Hz);  // 0.55 s
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_FALSE(fx.particles().empty());
}

TEST_F(ParticleFixture, RateEmitsItsCountPerSecond) {
  auto& fx = Effect();
  // Long enough that no particle dies before the count; with the usual 0.3 s the early ones would
  // be missing.
  fx.startLifetime = 10.0f;
  fx.Play();
  for (int i = 0; i < 60; ++i) world.Step(k60Hz);
  EXPECT_NEAR(static_cast<int>(fx.particles().size()), 50, 1);  // 100 a second for 0.5 s
}

TEST_F(ParticleFixture, BurstAtTimeZeroIsThereAsSoonAsPlayIsCalled) {
  auto& fx = Effect();
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 12}, {0.25f, 3}};
  fx.Play();
  EXPECT_EQ(fx.particles().size(), 12u);  // drawn in this very frame
  // 16 steps make 0.267 s: past the second burst at 0.25 s, but before the first 12 die at 0.3 s.
  // Only in that short window are all 15 alive.
  for (int i = 0; i < 16; ++i) world.Step(k60Hz);
  EXPECT_EQ(fx.particles().size(), 15u);
}

TEST_F(ParticleFixture, FlashPlayedAgainWhileItsSparksFadeFlashesAgain) {
  auto& fx = Effect();
  fx.rateOverTime = 0.0f;
  fx.duration = 0.05f;
  fx.bursts = {{0.0f, 5}};
  fx.Play();
  // 0.1 s is past the duration of 0.05 s and well within the lifetime of 0.3 s, so the effect is
  // playing but no longer emitting.
  for (int i = 0; i < 6; ++i) world.Step(k60Hz);  // emission over, sparks alive
  ASSERT_FALSE(fx.isEmitting());
  fx.Play();
  // Play adds its burst to the five sparks still fading and does not clear them.
  EXPECT_EQ(fx.particles().size(), 10u);
}

TEST_F(ParticleFixture, PlayWhileEmittingDoesNotRestartTheCycle) {
  auto& fx = Effect();
  fx.bursts = {{0.0f, 5}};
  fx.Play();
  world.Step(0.1f);
  fx.Play();
  // A restart would set the time back to 0 and, for an effect asked to play every frame, fire the
  // opening burst each time.
  EXPECT_NEAR(fx.time(), 0.1f, 1e-5f);
}

TEST_F(ParticleFixture, LoopingEffectPlaysUntilStoppedThenFades) {
  auto& fx = Effect();
  fx.looping = true;
  fx.bursts = {{0.0f, 4}};
  fx.Play();
  // Five seconds, ten times the duration, so an effect that did not loop would be long over.
  for (int i = 0; i < 300; ++i) world.Step(k60Hz);
  EXPECT_TRUE(fx.isEmitting());
  fx.Stop();
  EXPECT_TRUE(fx.isPlaying());
  const float stopped = StopTime(fx, 2.0f);
  // Also catches the -1 of an effect that never ends.
  EXPECT_GT(stopped, 0.0f);
  EXPECT_LE(stopped, 0.3f + 2 * k60Hz);
}

TEST_F(ParticleFixture, StopWithClearEndsAtOnce) {
  auto& fx = Effect();
  fx.Play();
  world.Step(0.1f);
  fx.Stop(true);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(ParticleFixture, PooledEffectPlaysAgainEachTimeItIsShown) {
  auto& fx = Effect(true);
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 8}};
  // This effect already began playing inside Effect(), at the old rate of 100 a second. Clearing
  // it leaves just the burst of the next showing to be counted.
  fx.Stop(true);
  fx.gameObject().SetActive(false);
  fx.gameObject().SetActive(true);  // handed out by a pool
  // No step has run since the effect was shown, so the burst must come from the activation itself.
  EXPECT_EQ(fx.particles().size(), 8u);
  for (int i = 0; i < 60; ++i) world.Step(k60Hz);
  EXPECT_FALSE(fx.isPlaying());
  fx.gameObject().SetActive(false);
  fx.gameObject().SetActive(true);
  EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleFixture, HiddenEffectNeitherPlaysNorKeepsItsParticles) {
  auto& fx = Effect();
  fx.Play();
  world.Step(0.1f);
  fx.gameObject().SetActive(false);
  EXPECT_TRUE(fx.particles().empty());
  // Play on an inactive object must have no effect, or the effect would count as playing while
  // hidden.
  fx.Play();
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleFixture, ParticlesFlyAlongForwardFallWithGravityAndFade) {
  auto& fx = Effect();
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 1}};
  // Without a spread the single particle leaves exactly along forward, which is +z for an unturned
  // object, so its path can be worked out by hand.
  fx.coneAngle = 0.0f;
  fx.startSpeed = 2.0f;
  fx.startLifetime = 1.0f;
  fx.gravityModifier = 1.0f;
  fx.startSize = 0.4f;
  fx.endSizeScale = 0.5f;
  fx.gameObject().transform().SetPosition({1.0f, 5.0f, 0.0f});
  fx.Play();
  // Half of the 1 s lifetime. The alpha is then halfway to 0, and the size halfway from 0.4 to 0.4
  // * 0.5 = 0.2, which is 0.3.
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  ASSERT_EQ(fx.particles().size(), 1u);
  const engine::Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.position.z, 1.0f, 1e-3f);  // 2 units a second for half a second
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
  // Half a second of fall: 9.81 / 2 * 0.25, a step's worth either way for the integration.
  EXPECT_NEAR(p.position.y, 5.0f - 1.226f, 0.1f);
  EXPECT_NEAR(p.color.w, 0.5f, 0.01f);
  EXPECT_NEAR(p.size, 0.3f, 0.01f);
}

TEST_F(ParticleFixture, MaxParticlesCapsEmission) {
  auto& fx = Effect();
  fx.maxParticles = 5;
  fx.bursts = {{0.0f, 20}};
  fx.Play();
  // The cap holds within a single burst: of the 20 asked for, 5 exist as soon as Play returns.
  EXPECT_EQ(fx.particles().size(), 5u);
}

}  // namespace
