#pragma once
// The built-in player of `--autoplay`: touches the first-play tutorial's controls when their
// hints show, presses on from the home screen, an advert and the run's end, claims a shop offer
// whenever the shop is up (the ammunition when it runs low), keeps the human fighter running
// round the arena clear of the monsters near it, drags the view so that the nearest monster in
// sight comes under the cross-hair, presses the ammunition button when the warning shows, and
// taps resume when the game is paused (the window lost its focus), through the same keys,
// clicks and touches a player would use. It survives scene loads.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
class Input;
class SceneObject;
}  // namespace engine
class PlayerController;

namespace content {

class AutoPilot : public engine::Behaviour {
 public:
  // Monsters nearer than this (world units) push the run away from them.
  static constexpr float kFleeDistance = 6.0f;
  // The fighter runs round the arena's centre at this distance (world units): clear of the
  // central obstacles and of the walls, where monsters would pin it.
  static constexpr float kOrbitRadius = 13.0f;
  // A wish along an axis weaker than this presses no key: a key is all or nothing.
  static constexpr float kKeyThreshold = 0.35f;
  // The way ahead is probed this far (world units) at this height above the feet; a blocked
  // way is turned from in steps of 45 degrees.
  static constexpr float kProbeDistance = 1.5f;
  static constexpr float kProbeHeight = 0.6f;
  // Seconds a chosen way is kept: choosing every frame makes keys flutter, and the smoothed
  // axes never rise.
  static constexpr float kDecideEvery = 0.3f;
  // Seconds between a shop opening and the click, as a player reads the cards first.
  static constexpr float kReadSeconds = 0.75f;

  // Seconds between two asks for the teammate advert: time for the advert to play and pay.
  static constexpr float kTeamAskEvery = 15.0f;

  static constexpr int kKeyCount = 4;  // W, A, S, D
  // Below this many bullets an ammunition offer is claimed before anything else.
  static constexpr int kLowAmmo = 60;
  // The view turns at most this fast (degrees per second), as a thumb can drag.
  static constexpr float kTurnRate = 300.0f;
  // While no monster is nearer than this (world units) the fighter stands to shoot.
  static constexpr float kStandDistance = 7.0f;
  // The share of the view's gap to the aim that one frame's drag closes.
  static constexpr float kAimGain = 0.3f;
  // The view leads a moving aim by at most this much (degrees).
  static constexpr float kMaxLead = 15.0f;
  // The aim's turn rate is smoothed over about 1 / kRateSmoothing seconds.
  static constexpr float kRateSmoothing = 8.0f;
  // With no monster in sight the view looks this far down (degrees): at the floor, not firing.
  static constexpr float kRestPitch = 30.0f;
  // Seconds a chosen monster is kept before the nearest one is looked for again.
  static constexpr float kRetargetEvery = 0.25f;
  // The dragging finger is lifted and put back once it has strayed this far (screen pixels).
  static constexpr float kFingerReach = 160.0f;
  static constexpr int kViewFinger = 7;  // the touch identifier of the dragging finger
  // Seconds between presses of the ammunition button while the warning shows.
  static constexpr float kAmmoPressEvery = 2.0f;

  AutoPilot() { SetRunsWhilePaused(true); }

  // Puts a pilot on a new object of the engine that survives scene loads.
  static AutoPilot& Install(engine::Engine& engine);

  // Soak runs only: the human fighter ignores every hit, so the run plays on wave after wave, and
  // a fight still on after kSoakFightSeconds is cleared with the developer key, so that a soak's
  // waves keep a steady pace however large they grow (wave 100 brings 300 monsters).
  bool immortalFighter = false;
  static constexpr float kSoakFightSeconds = 20.0f;

  // The world direction (y = 0, length 0 or 1) the fighter at `fighter` should run, given the
  // monsters in the arena and its centre; standing still while there are none.
  static glm::vec3 RunDirection(glm::vec3 fighter, const std::vector<glm::vec3>& monsters,
                                glm::vec3 centre);

  // The view's yaw and pitch (degrees, pitch positive down) that put `target` on the view's
  // centre line, for a camera `offset` (right, up, back) from a pivot at `pivot` that turns
  // with the view. The centre line runs past the pivot by the offset, so aiming the pivot
  // itself at a monster shoots past it.
  static glm::vec2 AimAngles(glm::vec3 pivot, glm::vec3 offset, glm::vec3 target);

 protected:
  void Update() override;

 private:
  // One press or release a frame: resume while paused, else the tutorial's controls first,
  // then a button that leads on (home, adverts, the run's end), then the teammate advert, then
  // a claim button.
  void PressButtons(engine::Input& input);
  // True while the game is paused: nothing else is pressed until the resume button is.
  bool PressResume(engine::Input& input);
  void Soak(engine::Input& input);
  bool TouchTutorialHint(engine::Input& input);
  bool PressWayOn(engine::Input& input);
  // With no teammate alive, the "+3 ALLIES" button whenever a rewarded advert is loaded: soak
  // runs then fight with teammates.
  bool AskForTeam(engine::Input& input);
  void Press(engine::Input& input, glm::vec2 at);
  // The claim button's index to press: an ammunition offer when low, else a random one.
  int ChooseOffer() const;
  bool PressAmmoButton(engine::Input& input);
  void Steer(engine::Input& input);
  void Hold(engine::Input& input, int slot, bool held);
  void Aim(engine::Input& input);
  // How far ahead of the aim the view is led while the aim moves.
  glm::vec2 Lead(glm::vec2 wanted);
  // One frame's drag toward the view angles (degrees).
  void TurnView(engine::Input& input, const PlayerController& fighter, float yaw, float pitch);
  void Drag(engine::Input& input, glm::vec2 pixels);
  void LiftFinger(engine::Input& input);

  float fightFor_ = 0.0f;  // seconds the current wave's fight has lasted, soak runs only
  bool clearing_ = false;  // the developer key is down
  float shopSeenFor_ = 0.0f;
  float wayOnSeenFor_ = 0.0f;
  float pausedFor_ = 0.0f;  // seconds of frames, which run on while paused
  float teamAskIn_ = 0.0f;
  bool buttonDown_ = false;
  bool held_[kKeyCount] = {};
  glm::vec3 heading_{0.0f};
  float decideIn_ = 0.0f;
  engine::Ref<engine::SceneObject> aimed_;
  float retargetIn_ = 0.0f;
  bool fingerDown_ = false;
  glm::vec2 fingerAt_{0.0f}, fingerFrom_{0.0f};
  float ammoPressIn_ = 0.0f;
  glm::vec2 lastWanted_{0.0f}, aimRate_{0.0f};
  bool hadAim_ = false;
};

}  // namespace content
