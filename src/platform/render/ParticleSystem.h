#pragma once
// A particle effect (muzzle flash, impact, sparks): emits from its object's placement, moves
// the particles on the CPU each frame, and leaves them for the renderer to draw as
// camera-facing quads. Emission runs in cycles of `duration` seconds.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"

namespace engine {

struct ParticleBurst {
  float time = 0.0f;  ///< Seconds into each cycle; 0 bursts as Play is called. [Limit: 0..duration]
  int count = 10;
};

struct Particle {
  glm::vec3 position{0.0f};  ///< World space.
  glm::vec3 velocity{0.0f};  ///< World units per second.
  glm::vec4 color{1.0f};
  float size = 1.0f;  ///< World units across.
  float age = 0.0f;   ///< Seconds since emission.
  float lifetime = 1.0f;
};

class ParticleSystem : public Behaviour {
 public:
  static constexpr float kGravity = 9.81f;  // world units per second², down

  // ---- emitter settings (the content sets them) ----
  float duration = 1.0f;          ///< Seconds of one emission cycle. [Limit: > 0]
  bool looping = false;           ///< Starts a new cycle after each one until Stop.
  bool playOnAwake = true;        ///< Plays whenever the object is switched on (pooled effects).
  float startLifetime = 1.0f;     ///< Seconds each particle lives.
  float startSpeed = 5.0f;        ///< Along the emission direction.
  float startSpeedSpread = 0.0f;  ///< Each particle's speed varies by up to this either way.
  float startSize = 0.2f;
  float endSizeScale = 1.0f;  ///< Size at the end of a life, as a part of startSize.
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< Colours blend over each life.
  float gravityModifier = 0.0f;                ///< Times kGravity.
  float rateOverTime = 10.0f;                  ///< Particles per second, besides the bursts.
  std::vector<ParticleBurst> bursts;
  float coneAngle = 25.0f;   ///< Degrees around the object's forward axis; 180 for all round.
  float shapeRadius = 0.0f;  ///< Particles start up to this far out along their direction.
  int maxParticles = 256;    ///< Emission stops while this many are alive.

  // Starts a new cycle from its start, unless one is already emitting; particles still alive
  // stay alive. A flash played while its last sparks fade flashes again.
  void Play();
  // Ends emission; the particles alive live out their lives unless clearParticles.
  void Stop(bool clearParticles = false);
  void Clear() { particles_.clear(); }
  // From Play until emission has ended (after `duration` when not looping, or Stop) and the
  // last particle has died: at most duration + startLifetime after Play without looping.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  float time() const { return cycleTime_; }  ///< Seconds into the current cycle.

  const std::vector<Particle>& particles() const { return particles_; }

  // One step of the simulation; Update calls it with the frame time.
  void Simulate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float cycleLength() const;
  void StartCycle();
  void Age(float deltaTime);
  // Emission in the part of a cycle after `from`, up to and including `to`.
  void EmitBetween(float from, float to);
  void Emit(int count);
  glm::vec3 Direction();
  static uint64_t NextSeed();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float owed_ = 0.0f;  // a part of a particle carried to the next step
  // Each effect its own sequence, so effects never shift the game's random choices.
  Random random_{NextSeed()};
};

}  // namespace engine
