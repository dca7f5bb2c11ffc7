#pragma once
// The AI teammate and its ragdoll. The teammate stands on the fighters' layer with the tag
// "Player", walks the arena on its navigation agent, wears one of the looks and carries its name
// above its head; LevelManager copies it under the fighter anchor. The ragdoll wears the same
// look, tips over where the teammate fell and removes itself after 30 seconds.

#include <glm/glm.hpp>

#include "platform/core/Prefab.h"

namespace content {

// Faster than a monster's 2 units a second, so a teammate backing away keeps its distance, a
// little slower than the human fighter so it does not outrun the squad.
inline constexpr float kAIRunSpeed = 2.8f;       // world units per second
inline constexpr float kAIAcceleration = 10.0f;  // world units per second²
inline constexpr float kAIAgentRadius = 0.4f;    // keeps it a shoulder's width from others
inline constexpr float kAINameHeight = 2.25f;    // world units: the label floats over the head
inline constexpr int kAINameFont = 30;
inline constexpr glm::vec2 kAINameSize{360.0f, 44.0f};  // canvas units: the longest name fits
// Under the HUD (order 0): a name never covers a button or a counter.
inline constexpr int kAINameCanvasOrder = -1;

// Root "AIPlayer" (tag "Player": AIPlayerManager, NavMeshAgent, kinematic Rigidbody, capsule,
// RangdollPlayerSkin, FieldOfViewAIPlayer, AIWeaponDataList), "Body" (Animator, PoseRig,
// AIEventHepler), "WeaponHold" > the four weapon models (AIWeaponManager, muzzle
// "crossWeapon"), "NameAI" (AIName, Canvas) > "nameAI" (Text, WorldPin).
engine::Prefab AIFighterPrefab();
// Root "AIRagdoll" (RangdollPlayerSkin with isRagdoll) > "Body" (Rigidbody, box, RagdollBody).
engine::Prefab AIRagdollPrefab();

}  // namespace content
