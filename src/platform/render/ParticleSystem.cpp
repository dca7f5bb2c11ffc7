/*
 * Runs a particle effect on the CPU, one time step at a time. Each step first ages and moves the
 * living particles, then walks the emission clock forward through as many cycles as the step
 * covers, so particles born in a step are not moved until the next one. Bursts and the steady rate
 * both go through Emit, which holds the cap on living particles. Disabling the component ends
 * emission and drops its particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"

namespace engine {

namespace {
// A cycle must take some time, or a looping effect would start cycles without end in one step.
constexpr float kShortestCycle = 0.001f;  // seconds
}  // namespace

uint64_t ParticleSystem::NextSeed() {
  static uint64_t next = 0x5eed;
  return ++next;
}

// A duration that is infinite or not a number falls back to the shortest cycle, so Simulate's loop
// moves forward on each pass.
float ParticleSystem::cycleLength() const {
  return std::isfinite(duration) ? std::max(duration, kShortestCycle) : kShortestCycle;
}

void ParticleSystem::Play() {
  if (!isActiveAndEnabled() || emitting_) return;
  emitting_ = true;
  StartCycle();
}

void ParticleSystem::Stop(bool clearParticles) {
  emitting_ = false;
  // Drops the fraction of a particle still owed, so the next Play does not begin with a leftover.
  owed_ = 0.0f;
  if (clearParticles) Clear();
}

// Fires the bursts due at time 0 here, because EmitBetween leaves out the start of its interval
// and would miss them.
void ParticleSystem::StartCycle() {
  cycleTime_ = 0.0f;
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0.0f) Emit(b.count);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float deltaTime) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(deltaTime > 0.0f)) return;
  Age(deltaTime);
  float left = deltaTime;
  // A looping 1-second cycle at 0.9 given a step of 0.3 emits for 0.9 to 1.0, restarts, then emits
  // for 0 to 0.2 with the time left.
  while (emitting_ && left > 0.0f) {
    const float from = cycleTime_;
    const float to = std::min(from + left, cycleLength());
    EmitBetween(from, to);
    left -= to - from;
    cycleTime_ = to;
    if (to < cycleLength()) break;
    if (!looping) {
      Stop();
      break;
    }
    StartCycle();
  }
}

void ParticleSystem::Age(float deltaTime) {
  const glm::vec3 fall(0.0f, -kGravity * gravityModifier * deltaTime, 0.0f);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += deltaTime;
    // Removal comes before the blend, so t stays below 1; Emit refuses lifetimes that are not
    // positive, so the division is never by zero.
    if (p.age >= p.lifetime) return true;
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    const float t = p.age / p.lifetime;
    p.color = glm::mix(startColor, endColor, t);
    p.size = startSize * glm::mix(1.0f, endSizeScale, t);
    return false;
  });
}

void ParticleSystem::EmitBetween(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
  if (!(rateOverTime > 0.0f)) return;
  // At 10 particles a second and steps of 0.016 s, 0.16 is owed each step; the seventh reaches
  // 1.12, emits one and carries 0.12 on.
  owed_ += rateOverTime * (to - from);
  const float whole = std::floor(owed_);
  owed_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::Emit(int count) {
  // Room is held at zero when maxParticles has been lowered below the number alive. Particles that
  // find no room are dropped, not owed for later.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0 || !(startLifetime > 0.0f)) return;
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    Particle p;
    const glm::vec3 direction = Direction();
    p.position = origin + direction * (shapeRadius * random_.value());
    const float spread = random_.Range(-std::fabs(startSpeedSpread), std::fabs(startSpeedSpread));
    p.velocity = direction * (startSpeed + spread);
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    particles_.push_back(p);
  }
}

glm::vec3 ParticleSystem::Direction() {
  // Uniform over the spherical cap around forward: cos of the angle from the axis is uniform.
  const float angle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  const float cosTheta = random_.Range(std::cos(angle), 1.0f);
  // Rounding can push the squared cosine just past 1, and the root of a negative would be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random_.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  return transform().rotation() * local;
}

}  // namespace engine
