/*
 * Builds the teammates' head and body meshes by scaling and colouring three shared primitives and
 * merging the pieces of each look into one mesh. A look is one row of a table, and both exported
 * lists walk that table in order, so index i in one list belongs with index i in the other. The
 * table, primitives and finished lists are function statics, made on first use and then shared by
 * reference.
 */
#include "content/characters/AIFighterLooks.h"

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace content {

namespace {

using engine::Mesh;
using glm::vec3;
using glm::vec4;

// A new value needs its own case in HeadgearParts, or the head comes out as a bare skull.
enum class Headgear { Helmet, Cap, Beanie, Mohawk, Bandana, ShortHair, Beard, LongHair };

// headColour also paints hair and beards, and jacket also paints the pouches, so neither can
// change alone.
struct Look {
  vec4 skin;
  Headgear headgear;
  vec4 headColour;
  vec4 jacket;
  vec4 vest;
  bool pouches;
};

vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

// Skin tones, headgear and kit differ between every two looks, so a teammate is told apart
// from the human fighter (olive jacket, bare head) and from each other at a glance.
const std::array<Look, kAIFighterLookCount>& Looks() {
  // The row's position is the look's index. A missing row still compiles and leaves a Helmet look
  // with zeroed colours, so change kAIFighterLookCount together with the rows.
  static const std::array<Look, kAIFighterLookCount> kLooks = {{
      {Rgb(0.92f, 0.74f, 0.58f), Headgear::Helmet, Rgb(0.3f, 0.34f, 0.22f), Rgb(0.2f, 0.3f, 0.5f),
       Rgb(0.15f, 0.17f, 0.2f), true},
      {Rgb(0.55f, 0.38f, 0.26f), Headgear::Cap, Rgb(0.75f, 0.15f, 0.12f), Rgb(0.8f, 0.78f, 0.7f),
       Rgb(0.6f, 0.2f, 0.15f), false},
      {Rgb(0.98f, 0.82f, 0.7f), Headgear::Beanie, Rgb(0.15f, 0.45f, 0.55f), Rgb(0.45f, 0.3f, 0.2f),
       Rgb(0.25f, 0.2f, 0.15f), true},
      {Rgb(0.36f, 0.24f, 0.16f), Headgear::Mohawk, Rgb(0.85f, 0.2f, 0.6f), Rgb(0.1f, 0.1f, 0.12f),
       Rgb(0.55f, 0.55f, 0.6f), false},
      {Rgb(0.8f, 0.6f, 0.45f), Headgear::Bandana, Rgb(0.85f, 0.3f, 0.1f), Rgb(0.55f, 0.5f, 0.3f),
       Rgb(0.3f, 0.28f, 0.18f), true},
      {Rgb(0.94f, 0.8f, 0.66f), Headgear::ShortHair, Rgb(0.85f, 0.7f, 0.3f), Rgb(0.6f, 0.1f, 0.15f),
       Rgb(0.85f, 0.85f, 0.85f), false},
      {Rgb(0.68f, 0.5f, 0.36f), Headgear::Beard, Rgb(0.2f, 0.12f, 0.08f), Rgb(0.25f, 0.35f, 0.3f),
       Rgb(0.7f, 0.55f, 0.25f), true},
      {Rgb(0.86f, 0.66f, 0.5f), Headgear::LongHair, Rgb(0.1f, 0.08f, 0.07f), Rgb(0.4f, 0.2f, 0.5f),
       Rgb(0.2f, 0.15f, 0.25f), false},
  }};
  return kLooks;
}

// Like Block and Drum, one unit across on each axis, so the size given to Piece is the finished
// extent.
const std::shared_ptr<const Mesh>& Ball() {
  static const auto mesh = Mesh::Sphere(0.5f, 16, 10);
  return mesh;
}
const std::shared_ptr<const Mesh>& Block() {
  static const auto mesh = Mesh::Box(vec3(1.0f));
  return mesh;
}
const std::shared_ptr<const Mesh>& Drum() {
  static const auto mesh = Mesh::Cylinder(0.5f, 1.0f, 16);
  return mesh;
}

// The scale applies before the move, so `at` is the piece's centre in unscaled units: the helmet's
// band at y 0.1 with height 0.06 spans 0.07 to 0.13.
Mesh::Part Piece(const std::shared_ptr<const Mesh>& mesh, vec3 at, vec3 size, vec4 colour) {
  return {mesh, glm::scale(glm::translate(glm::mat4(1.0f), at), size), colour};
}

// In the skull's unit sphere (radius 0.5, facing +Z).
std::vector<Mesh::Part> HeadgearParts(const Look& look) {
  const vec4 c = look.headColour;
  switch (look.headgear) {
    case Headgear::Helmet:
      // The dome's top is 0.16 + 0.78 / 2 = 0.55, just clear of the skull's 0.5, so the skin does
      // not poke through.
      return {Piece(Ball(), {0, 0.16f, -0.02f}, {1.12f, 0.78f, 1.14f}, c),
              Piece(Drum(), {0, 0.1f, 0}, {1.16f, 0.06f, 1.18f}, c)};
    case Headgear::Cap:
      // The peak spans z 0.3 to 0.7: its back is buried in the head and 0.2 sticks out in front.
      return {Piece(Ball(), {0, 0.2f, 0}, {1.06f, 0.66f, 1.06f}, c),
              Piece(Block(), {0, 0.2f, 0.5f}, {0.7f, 0.05f, 0.4f}, c)};
    case Headgear::Beanie:
      return {Piece(Ball(), {0, 0.2f, 0}, {1.08f, 0.8f, 1.08f}, c),
              Piece(Ball(), {0, 0.62f, 0}, {0.25f, 0.25f, 0.25f}, c)};
    case Headgear::Mohawk:
      return {Piece(Block(), {0, 0.45f, -0.05f}, {0.14f, 0.3f, 0.85f}, c)};
    case Headgear::Bandana:
      // The knot spans z -0.66 to -0.5 and so overlaps the band, whose back is at -0.53; moved
      // further out it would float.
      return {Piece(Drum(), {0, 0.16f, 0}, {1.06f, 0.16f, 1.06f}, c),
              Piece(Block(), {0, 0.1f, -0.58f}, {0.12f, 0.22f, 0.16f}, c)};
    case Headgear::ShortHair:
      return {Piece(Ball(), {0, 0.14f, -0.04f}, {1.05f, 0.74f, 1.04f}, c)};
    case Headgear::Beard:
      // The beard's front reaches z 0.49, where the skull at that height is only about 0.45 deep;
      // the second ball is the hair.
      return {Piece(Ball(), {0, -0.22f, 0.18f}, {0.72f, 0.5f, 0.62f}, c),
              Piece(Ball(), {0, 0.18f, -0.06f}, {1.02f, 0.62f, 1.0f}, c)};
    case Headgear::LongHair:
      // The block hangs from y 0.2 to -0.6, below the chin, and stays behind z -0.19 to leave the
      // face free.
      return {Piece(Ball(), {0, 0.14f, -0.05f}, {1.06f, 0.76f, 1.06f}, c),
              Piece(Block(), {0, -0.2f, -0.34f}, {0.86f, 0.8f, 0.3f}, c)};
  }
  return {};
}

std::shared_ptr<const Mesh> Head(const Look& look) {
  std::vector<Mesh::Part> parts{Piece(Ball(), vec3(0.0f), vec3(1.0f), look.skin)};
  for (Mesh::Part& part : HeadgearParts(look)) parts.push_back(std::move(part));
  return Mesh::Combine(parts);
}

// In the chest's unit box (centred, 1 on each side, facing +Z).
std::shared_ptr<const Mesh> Body(const Look& look) {
  // Each layer is slightly larger than the one beneath, so their faces never coincide and flicker.
  // The vest covers y -0.28 to 0.38, leaving jacket visible above and below it.
  std::vector<Mesh::Part> parts{
      Piece(Block(), vec3(0.0f), vec3(1.0f), look.jacket),
      Piece(Block(), {0, 0.05f, 0}, {1.04f, 0.66f, 1.08f}, look.vest),
      Piece(Block(), {0, -0.44f, 0}, {1.06f, 0.1f, 1.1f}, Rgb(0.12f, 0.1f, 0.08f)),
  };
  // Pouches span z 0.5 to 0.62 and the vest's front is at 0.54, so they are rooted in it and stand
  // out by 0.08.
  if (look.pouches)
    for (float x : {-0.25f, 0.0f, 0.25f})
      parts.push_back(Piece(Block(), {x, -0.1f, 0.56f}, {0.18f, 0.22f, 0.12f}, look.jacket));
  return Mesh::Combine(parts);
}

template <class Make>
std::vector<std::shared_ptr<const Mesh>> Each(Make make) {
  std::vector<std::shared_ptr<const Mesh>> meshes;
  for (const Look& look : Looks()) meshes.push_back(make(look));
  return meshes;
}

}  // namespace

const std::vector<std::shared_ptr<const Mesh>>& AIFighterHeadMeshes() {
  static const auto meshes = Each(Head);
  return meshes;
}

const std::vector<std::shared_ptr<const Mesh>>& AIFighterBodyMeshes() {
  static const auto meshes = Each(Body);
  return meshes;
}

}  // namespace content
