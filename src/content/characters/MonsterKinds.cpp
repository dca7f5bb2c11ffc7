/*
 * Supplies the fixed table of looks that the monster and ragdoll builders index by kind number.
 * The table is filled once, on the first request, and then handed out by const reference, so
 * callers share one copy and cannot alter it. An entry's position is its identity: both builders
 * count from 0 to kMonsterKindCount - 1 and use that number for the body they build and for its
 * object name, so reordering entries changes which look a number stands for.
 */
#include "content/characters/MonsterKinds.h"

namespace content {

namespace {

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

// Arguments are matched by position and the first nine are all floats, so two swapped numbers
// still compile and show up only as a misshapen body. The crown is no parameter and keeps its
// default of false; BossShape turns it on.
CharacterShape Shape(float legs, float legThick, float torsoH, float torsoW, float torsoD,
                     float head, float arms, float armThick, float hunch, glm::vec4 skin,
                     glm::vec4 torso, glm::vec4 legColor, glm::vec3 eyes, bool horns = false) {
  CharacterShape s;
  s.legLength = legs;
  s.legThickness = legThick;
  s.torsoHeight = torsoH;
  s.torsoWidth = torsoW;
  s.torsoDepth = torsoD;
  s.headSize = head;
  s.armLength = arms;
  s.armThickness = armThick;
  s.hunch = hunch;
  s.skinColor = skin;
  s.torsoColor = torso;
  s.legColor = legColor;
  s.eyeGlow = eyes;
  s.horns = horns;
  return s;
}

// The array accepts fewer entries than its size without an error: a missing kind would get a null
// name, which the builders append to a std::string, and a gait of 0. Total height is legs plus
// torso plus head, so kind 1 stands 0.45 + 0.55 + 0.3 = 1.3 and kind 6 stands 2.25.
std::array<MonsterKind, kMonsterKindCount> Build() {
  return {{
      // 0: the common walker, green and ragged.
      {"Shambler",
       Shape(0.8f, 0.2f, 0.7f, 0.5f, 0.3f, 0.34f, 0.72f, 0.16f, 10.0f, Rgb(0.45f, 0.62f, 0.35f),
             Rgb(0.35f, 0.3f, 0.25f), Rgb(0.25f, 0.25f, 0.3f), {0.9f, 0.9f, 0.2f}),
       1.0f},
      // 1: low and long-armed; its ragdoll keeps clawing.
      {"Crawler",
       Shape(0.45f, 0.18f, 0.55f, 0.45f, 0.35f, 0.3f, 0.95f, 0.14f, 45.0f, Rgb(0.55f, 0.5f, 0.42f),
             Rgb(0.4f, 0.36f, 0.3f), Rgb(0.3f, 0.27f, 0.22f), {1.0f, 0.3f, 0.1f}),
       1.2f},
      // 2: a wide red-brown brute.
      {"Brute",
       Shape(0.9f, 0.32f, 0.95f, 0.85f, 0.5f, 0.36f, 0.85f, 0.28f, 15.0f, Rgb(0.6f, 0.32f, 0.25f),
             Rgb(0.3f, 0.15f, 0.1f), Rgb(0.2f, 0.12f, 0.1f), {1.0f, 0.5f, 0.0f}),
       0.7f},
      // 3: pale and thin.
      {"Ghoul",
       Shape(0.95f, 0.14f, 0.65f, 0.38f, 0.22f, 0.3f, 0.85f, 0.11f, 20.0f, Rgb(0.82f, 0.82f, 0.78f),
             Rgb(0.55f, 0.55f, 0.6f), Rgb(0.4f, 0.4f, 0.45f), {0.3f, 0.8f, 1.0f}),
       1.1f},
      // 4: a small horned red imp.
      {"Imp",
       Shape(0.5f, 0.15f, 0.45f, 0.38f, 0.26f, 0.36f, 0.5f, 0.12f, 5.0f, Rgb(0.85f, 0.2f, 0.15f),
             Rgb(0.55f, 0.1f, 0.08f), Rgb(0.3f, 0.05f, 0.05f), {1.0f, 0.9f, 0.2f}, true),
       1.3f},
      // 5: bloated, sickly yellow-green.
      {"Bloater",
       Shape(0.7f, 0.3f, 0.9f, 0.95f, 0.75f, 0.3f, 0.6f, 0.22f, 0.0f, Rgb(0.72f, 0.75f, 0.3f),
             Rgb(0.6f, 0.65f, 0.25f), Rgb(0.35f, 0.35f, 0.15f), {0.6f, 1.0f, 0.2f}),
       0.6f},
      // 6: a tall dark-purple stalker.
      {"Stalker",
       Shape(1.15f, 0.17f, 0.8f, 0.46f, 0.26f, 0.3f, 1.0f, 0.13f, 12.0f, Rgb(0.32f, 0.2f, 0.42f),
             Rgb(0.15f, 0.1f, 0.22f), Rgb(0.1f, 0.08f, 0.15f), {0.9f, 0.2f, 1.0f}, true),
       1.15f},
      // 7: icy blue, squat and broad, a big round head on short arms, upright.
      {"Frostling",
       Shape(0.7f, 0.26f, 0.8f, 0.68f, 0.42f, 0.46f, 0.55f, 0.2f, 0.0f, Rgb(0.55f, 0.75f, 0.95f),
             Rgb(0.75f, 0.88f, 1.0f), Rgb(0.35f, 0.5f, 0.75f), {0.6f, 0.95f, 1.0f}),
       0.9f},
      // 8: molten orange, glowing.
      {"Magmaw",
       Shape(0.85f, 0.26f, 0.8f, 0.7f, 0.45f, 0.34f, 0.8f, 0.24f, 18.0f, Rgb(0.95f, 0.45f, 0.1f),
             Rgb(0.2f, 0.15f, 0.15f), Rgb(0.15f, 0.1f, 0.1f), {1.0f, 0.7f, 0.1f}, true),
       0.8f},
      // 9: bone-white and rattling; its ragdoll keeps twitching.
      {"Boneclatter",
       Shape(0.9f, 0.11f, 0.7f, 0.42f, 0.2f, 0.33f, 0.8f, 0.09f, 6.0f, Rgb(0.93f, 0.9f, 0.8f),
             Rgb(0.85f, 0.82f, 0.72f), Rgb(0.8f, 0.78f, 0.7f), {1.0f, 0.1f, 0.1f}),
       1.05f},
  }};
}

}  // namespace

const std::array<MonsterKind, kMonsterKindCount>& MonsterKinds() {
  // Built on the first call and kept until the program ends, so references to the table or its
  // entries stay valid.
  static const auto kinds = Build();
  return kinds;
}

}  // namespace content
