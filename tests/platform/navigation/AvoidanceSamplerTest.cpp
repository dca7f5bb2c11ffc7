// The crowd's own velocity sampler against Detour's: the very same velocity, to the bit, for
// the same agent, neighbours, walls and sampling, over many random scenes and the awkward ones
// (standing still, no speed, neighbours on top of the agent, walls it touches or runs along).
#include <gtest/gtest.h>

#include <DetourObstacleAvoidance.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/navigation/AvoidanceSampler.h"

namespace {

using engine::AvoidanceSampler;

// The room both samplers are given. SceneMaker draws up to two more of each than this, so what
// happens to the surplus is compared as well.
constexpr int kMaxCircles = 6;
constexpr int kMaxSegments = 8;

// Everything one velocity choice depends on, held once so that both samplers read the very same
// floats.
struct Scene {
  float pos[3], vel[3], dvel[3];
  float rad, vmax;
  dtObstacleAvoidanceParams params;
  struct Circle {
    float p[3], vel[3], dvel[3];
    float rad;
  };
  std::vector<Circle> circles;
  struct Segment {
    float p[3], q[3];
  };
  std::vector<Segment> segments;
};

// Keeps one sampler of each kind for many scenes, so anything left over from an earlier scene
// would show up as a difference in a later one.
class Samplers {
 public:
  Samplers() : detour_(dtAllocObstacleAvoidanceQuery(), &dtFreeObstacleAvoidanceQuery) {
    detour_->init(kMaxCircles, kMaxSegments);
  }

  // Both samplers' choices for scene, side by side.
  void Sample(const Scene& s, float* ours, float* theirs) {
    // Detour's query keeps its circles and segments until reset, so both sides must start afresh
    // before the scene is added. Our sampler wants the agent's position, radius and desired
    // velocity already here, while Detour's takes them when it samples.
    detour_->reset();
    own_.Begin(s.pos, s.rad, s.dvel);
    // Both get the neighbours in the same order. Order counts, since float sums depend on it in
    // their last bits and it decides which ones fall outside the limit.
    for (const Scene::Circle& c : s.circles) {
      detour_->addCircle(c.p, c.rad, c.vel, c.dvel);
      own_.AddCircle(c.p, c.rad, c.vel, c.dvel);
    }
    for (const Scene::Segment& g : s.segments) {
      detour_->addSegment(g.p, g.q);
      own_.AddSegment(g.p, g.q);
    }
    detour_->sampleVelocityAdaptive(s.pos, s.rad, s.vmax, s.vel, s.dvel, theirs, &s.params);
    own_.Sample(s.vmax, s.vel, ours, s.params);
  }

 private:
  // Detour allocates the query with its own allocator, so it has to go back through Detour's free
  // function rather than delete.
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> detour_;
  AvoidanceSampler own_{kMaxCircles, kMaxSegments};
};

dtObstacleAvoidanceParams GameParams(int divs, int rings, int depth) {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.adaptiveDivs = static_cast<unsigned char>(divs);
  p.adaptiveRings = static_cast<unsigned char>(rings);
  p.adaptiveDepth = static_cast<unsigned char>(depth);
  return p;
}

// Draws scenes from a seeded generator, so a failing scene number comes up again on the next run.
// Adding, removing or reordering a draw changes every scene after it.
class SceneMaker {
 public:
  explicit SceneMaker(unsigned seed) : random_(seed) {}

  Scene Make() {
    Scene s{};
    s.pos[0] = Uniform(-20, 20);
    s.pos[1] = Uniform(-1, 1);
    s.pos[2] = Uniform(-20, 20);
    s.rad = Uniform(0.2f, 1.0f);
    // About one agent in twenty has no speed at all, which also makes the horizontal part of its
    // velocities zero.
    s.vmax = Chance(0.05f) ? 0.0f : Uniform(0.5f, 5.0f);
    // The limit holds for each axis alone and is a fifth above vmax, so some agents already move
    // faster than they are allowed to choose.
    Velocity(s.vel, s.vmax * 1.2f);
    if (Chance(0.1f))
      s.dvel[0] = s.dvel[1] = s.dvel[2] = 0;
    else
      Velocity(s.dvel, s.vmax);
    s.params = Chance(0.5f) ? GameParams(5, 2, Chance(0.5f) ? 1 : 2) : RandomParams();
    // From 0 to 8 neighbours for 6 places, as Count includes its upper end; the walls below
    // likewise run from 0 to 10 for 8.
    const int circles = Count(kMaxCircles + 2);
    for (int i = 0; i < circles; ++i) s.circles.push_back(Neighbour(s));
    const int segments = Count(kMaxSegments + 2);
    for (int i = 0; i < segments; ++i) s.segments.push_back(Wall(s));
    return s;
  }

 private:
  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  int Count(int most) { return std::uniform_int_distribution<int>(0, most)(random_); }

  void Velocity(float* v, float most) {
    v[0] = Uniform(-most, most);
    v[1] = Uniform(-0.1f, 0.1f);
    v[2] = Uniform(-most, most);
  }

  dtObstacleAvoidanceParams RandomParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = Uniform(0, 1);
    p.weightDesVel = Uniform(0, 4);
    p.weightCurVel = Uniform(0, 2);
    p.weightSide = Uniform(0, 2);
    p.weightToi = Uniform(0, 4);
    p.horizTime = Uniform(0.2f, 4);
    // Twice 0 to 15 plus one gives the odd numbers from 1 to 31, since the two samplers are only
    // expected to agree on odd counts.
    p.adaptiveDivs = static_cast<unsigned char>(Count(15) * 2 + 1);
    p.adaptiveRings = static_cast<unsigned char>(Count(5));
    p.adaptiveDepth = static_cast<unsigned char>(Count(4));
    return p;
  }

  Scene::Circle Neighbour(const Scene& s) {
    Scene::Circle c{};
    const float reach = Uniform(0, 4);
    // Slightly more than half a turn either way, so neighbours can stand in every direction.
    const float angle = Uniform(-3.2f, 3.2f);
    c.p[0] = s.pos[0] + reach * std::cos(angle);
    c.p[1] = s.pos[1] + Uniform(-0.5f, 0.5f);
    c.p[2] = s.pos[2] + reach * std::sin(angle);
    // Copied rather than computed, so the distance between the two is exactly zero.
    if (Chance(0.05f)) std::memcpy(c.p, s.pos, sizeof c.p);  // on top of the agent
    c.rad = Uniform(0.2f, 1.0f);
    Velocity(c.vel, Chance(0.2f) ? 0.0f : 3.0f);
    Velocity(c.dvel, 3.0f);
    if (Chance(0.2f)) std::memcpy(c.dvel, s.dvel, sizeof c.dvel);  // wanting the same
    return c;
  }

  Scene::Segment Wall(const Scene& s) {
    Scene::Segment g{};
    const float along = Uniform(-3, 3);
    // One wall in five passes within 12 mm of the agent's centre, to try both sides of touching;
    // the others lie up to 3 m off.
    const float off = Chance(0.2f) ? Uniform(-0.012f, 0.012f) : Uniform(-3, 3);
    const float length = Uniform(0.1f, 5);
    // Along x or z, as the arena's walls run, or any way.
    const float angle =
        Chance(0.5f) ? 1.5707964f * static_cast<float>(Count(3)) : Uniform(-3.2f, 3.2f);
    const float dx = std::cos(angle), dz = std::sin(angle);
    // Starts along the wall's direction and off to its side, then runs back by length. With angle
    // 0, along 2, off 1 and length 5 it spans x from 2 to -3 at z 1 relative to the agent, which
    // stands beside it; with along -1 the agent is past its end.
    g.p[0] = s.pos[0] + along * dx - off * dz;
    g.p[2] = s.pos[2] + along * dz + off * dx;
    g.q[0] = g.p[0] - length * dx;
    g.q[2] = g.p[2] - length * dz;
    g.p[1] = g.q[1] = s.pos[1];
    return g;
  }

  std::mt19937 random_;
};

// Compares bytes, not values: 0 and -0 count as different, which == would let through. The height
// is compared too, so both samplers must write all three floats.
bool SameBits(const float* a, const float* b) {
  return std::memcmp(a, b, 3 * sizeof(float)) == 0;
}

TEST(AvoidanceSamplerTest, ChoosesDetoursVelocityToTheBitInRandomScenes) {
  SceneMaker maker(11);
  Samplers samplers;
  for (int i = 0; i < 20000; ++i) {
    const Scene s = maker.Make();
    float ours[3], theirs[3];
    samplers.Sample(s, ours, theirs);
    // Stops at the first scene that differs, as its number is enough to find it again.
    ASSERT_TRUE(SameBits(ours, theirs))
        << "scene " << i << ": ours " << ours[0] << "," << ours[2] << " Detour's " << theirs[0]
        << "," << theirs[2] << " with " << s.circles.size() << " neighbours, " << s.segments.size()
        << " walls";
  }
}

TEST(AvoidanceSamplerTest, ChoosesDetoursVelocityInAPackAndAgainstWalls) {
  // A pack pressing in from every side with walls on two sides, as in an arena's corner, for
  // every sampling the game uses, planned one after another by the same sampler.
  Samplers samplers;
  SceneMaker maker(5);
  for (int divs : {1, 3, 5, 7, 31}) {
    for (int depth : {0, 1, 2, 3}) {
      // Supplies the agent, its speeds and its height; the sampling, neighbours and walls are
      // replaced below.
      Scene s = maker.Make();
      s.params = GameParams(divs, 2, depth);
      s.circles.clear();
      for (int i = 0; i < kMaxCircles; ++i) {
        // Six neighbours 60 degrees apart, filling every place. At 0.8 m from the agent they are
        // also 0.8 m from each other, less than two radii of 0.45, so the pack overlaps.
        const float angle = 6.2831853f * static_cast<float>(i) / kMaxCircles;
        Scene::Circle c{};
        c.p[0] = s.pos[0] + 0.8f * std::cos(angle);
        c.p[2] = s.pos[2] + 0.8f * std::sin(angle);
        c.rad = 0.45f;
        c.vel[0] = s.dvel[0];
        c.vel[2] = s.dvel[2];
        std::memcpy(c.dvel, s.dvel, sizeof c.dvel);
        s.circles.push_back(c);
      }
      // One wall runs along x half a metre away, the other along z only 5 mm from the agent's
      // centre, so it is all but standing on it.
      s.segments = {{{s.pos[0] - 5, 0, s.pos[2] + 0.5f}, {s.pos[0] + 5, 0, s.pos[2] + 0.5f}},
                    {{s.pos[0] + 0.005f, 0, s.pos[2] - 5}, {s.pos[0] + 0.005f, 0, s.pos[2] + 5}}};
      float ours[3], theirs[3];
      samplers.Sample(s, ours, theirs);
      EXPECT_TRUE(SameBits(ours, theirs)) << divs << " directions, " << depth << " refinements";
    }
  }
}

TEST(AvoidanceSamplerTest, MatchesOnlyOddDirections) {
  // Detour reads a pattern point it never wrote for an even count; the crowd asks Detour then.
  EXPECT_TRUE(AvoidanceSampler::Matches(GameParams(5, 2, 2)));
  EXPECT_TRUE(AvoidanceSampler::Matches(GameParams(1, 1, 1)));
  EXPECT_FALSE(AvoidanceSampler::Matches(GameParams(4, 2, 2)));
  // The largest count tried here is refused for being even, just like 4.
  EXPECT_FALSE(AvoidanceSampler::Matches(GameParams(32, 2, 2)));
  EXPECT_TRUE(AvoidanceSampler::Matches(GameParams(0, 2, 2)));  // taken as one
}

}  // namespace
