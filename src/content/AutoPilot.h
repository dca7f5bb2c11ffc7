#pragma once
// The built-in player of `--autoplay`: touches the first-play tutorial's controls when their
// hints show, presses on from the home screen, an advert and the run's end, claims a shop offer
// whenever the shop is up and keeps the human fighter running
// round the arena clear of the monsters near it, through the same keys and clicks a player
// would use. It survives scene loads.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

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

  // Puts a pilot on a new object of the engine that survives scene loads.
  static AutoPilot& Install(engine::Engine& engine);

  // The world direction (y = 0, length 0 or 1) the fighter at `fighter` should run, given the
  // monsters in the arena and its centre; standing still while there are none.
  static glm::vec3 RunDirection(glm::vec3 fighter, const std::vector<glm::vec3>& monsters,
                                glm::vec3 centre);

 protected:
  void Update() override;

 private:
  // One press or release a frame: the tutorial's controls first, then a button that leads on
  // (home, adverts, the run's end), then the teammate advert, then a claim button.
  void PressButtons(engine::Input& input);
  bool TouchTutorialHint(engine::Input& input);
  bool PressWayOn(engine::Input& input);
  // With no teammate alive, the "+3 ALLIES" button whenever a rewarded advert is loaded: soak
  // runs then fight with teammates.
  bool AskForTeam(engine::Input& input);
  void Press(engine::Input& input, glm::vec2 at);
  void Steer(engine::Input& input);
  void Hold(engine::Input& input, int slot, bool held);

  float shopSeenFor_ = 0.0f;
  float wayOnSeenFor_ = 0.0f;
  float teamAskIn_ = 0.0f;
  bool buttonDown_ = false;
  bool held_[kKeyCount] = {};
  glm::vec3 heading_{0.0f};
  float decideIn_ = 0.0f;
};

}  // namespace content
