#pragma once
// The human fighter: moves its body from the joystick or the keyboard axes, turns itself and
// its weapon pivot from drags, flashes red when hit, dies into the death camera, offers the
// revive panel after a pause and comes back immortal for a while. Scene singleton.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "player/Player.h"

namespace engine {
class Joystick;
class Rigidbody;
class SceneObject;
}  // namespace engine
class TouchDragArea;

class PlayerController : public Player {
 public:
  // The applied pitch stays within this many degrees of level: further and the camera dips
  // under the floor or stares at the sky.
  static constexpr float kPitchLimit = 49.5f;
  // Faster than this (world units per second, vertical included) the fighter counts as running.
  static constexpr float kRunSpeedThreshold = 0.5f;
  // The weapon pivot closes this fraction of its gap to the view per second of frame time.
  static constexpr float kWeaponHoldTurnRate = 5.0f;
  static constexpr float kReviveDelay = 3.0f;        // seconds from death to the revive panel
  static constexpr float kReviveImmortality = 5.0f;  // seconds of immortality after a revive
  // Interstitials on death only once more waves than this were started since launch.
  static constexpr int kInterstitialAfterPlays = 5;
  static constexpr int kDeathSound = 1;   // sound index
  static constexpr int kReviveSound = 7;  // sound index

  static engine::Ref<PlayerController> ins;

  engine::Ref<engine::Joystick> leftJoyStick;   // movement; the axes stand in while there is none
  engine::Ref<TouchDragArea> fixedTouchField;   // turns the view
  engine::Ref<engine::SceneObject> weaponHold;  // weapon pivot, turned toward the view
  float moveScreenSpeed = 0.2f;                 // degrees of turn per screen pixel dragged
  engine::Ref<engine::SceneObject> deathCam;    // shown while dead
  engine::Ref<engine::SceneObject> playerCam;   // shown while alive; holds the main camera
  engine::Ref<engine::Rigidbody> rb;            // found on creation
  float cameraAngleX = 0.0f;                    // accumulated yaw, degrees, never wrapped
  float cameraAngleY = 0.0f;                    // accumulated pitch, degrees, within the limit
  bool isRun = false;
  bool isInfinityBullet = false;  // shots cost no ammunition
  int bulletCurrent = 50;
  bool isImmotal = false;  // hits are ignored
  engine::Ref<engine::SceneObject> immotalFx;
  int dameWeapon = 0;  // damage of the weapon last set up; the shop shows it
  bool isMoveByKey = false;

  void InitStatsPlayer();
  void GetDame(int dame) override;
  void OnDeath() override;
  void OnRevive();
  void AddAmmo(int ammoValue);

  engine::Routine Immotal(float time);
  engine::Routine Delay_Revive();

  // The pitch the view shows for an accumulated pitch.
  static float AppliedPitch(float accumulatedPitch);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  glm::vec2 MoveInput() const;
  void Move();
  void MoveCamera();
  void Flinch();
  void PlaceAtSpawnPoint();
  void ShowHealth() const;
};
