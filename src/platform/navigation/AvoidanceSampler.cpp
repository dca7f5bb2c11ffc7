#include "platform/navigation/AvoidanceSampler.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Detour's own numbers, kept as it has them: a relative velocity slower than this (squared)
// meets no neighbour; a wall nearly along a velocity is never met by it; an agent this near a
// wall (world units) touches it; a velocity a little faster than the agent's limit is still
// tried.
constexpr float kStill = 0.0001f;
constexpr float kAlongWall = 1e-6f;
constexpr float kTouchingWall = 0.01f;
constexpr float kSpeedSlack = 0.001f;
// Pi as the sampling turns its pattern by it.
constexpr float kPi = 3.14159265f;

Floats4 Splat(float v) {
  return Floats4{v, v, v, v};
}

Floats4 Sqrt4(Floats4 v) {
#if defined(__SSE__)
  return __builtin_ia32_sqrtps(v);
#else
  return Floats4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

bool AnyLane(Ints4 lanes) {
  return (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0;
}

int DivisionsOf(const dtObstacleAvoidanceParams& params) {
  return dtClamp(static_cast<int>(params.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
}

}  // namespace

AvoidanceSampler::AvoidanceSampler(int maxCircles, int maxSegments)
    : near_(static_cast<size_t>(maxCircles)), walls_(static_cast<size_t>(maxSegments)) {}

void AvoidanceSampler::Begin(const float* pos, float rad, const float* dvel) {
  dtVcopy(pos_, pos);
  dtVcopy(dvel_, dvel);
  rad_ = rad;
  nears_ = 0;
  walled_ = 0;
}

void AvoidanceSampler::AddCircle(const float* pos, float rad, const float* vel, const float* dvel) {
  if (nears_ >= near_.size()) return;
  Near& n = near_[nears_++];
  // Which side to pass on, from the direction to it and how their wishes differ.
  const float orig[3] = {0, 0, 0};
  float dp[3], dv[3];
  dtVsub(dp, pos, pos_);
  dtVnormalize(dp);
  dtVsub(dv, dvel, dvel_);
  n.dpx = Splat(dp[0]);
  n.dpz = Splat(dp[2]);
  const bool left = dtTriArea2D(orig, dp, dv) < 0.01f;
  n.npx = Splat(left ? -dp[2] : dp[2]);
  n.npz = Splat(left ? dp[0] : -dp[0]);
  const float sx = pos[0] - pos_[0], sz = pos[2] - pos_[2];
  const float r = rad_ + rad;
  n.sx = Splat(sx);
  n.sz = Splat(sz);
  n.c = Splat((sx * sx + sz * sz) - r * r);
  n.vx = Splat(vel[0]);
  n.vz = Splat(vel[2]);
}

void AvoidanceSampler::AddSegment(const float* p, const float* q) {
  if (walled_ >= walls_.size()) return;
  Wall& w = walls_[walled_++];
  float t;
  w.touch = dtDistancePtSegSqr2D(pos_, p, q, t) < dtSqr(kTouchingWall);
  const float vx = q[0] - p[0], vz = q[2] - p[2];
  const float wx = pos_[0] - p[0], wz = pos_[2] - p[2];
  w.vx = Splat(vx);
  w.vz = Splat(vz);
  w.wx = Splat(wx);
  w.wz = Splat(wz);
  w.across = Splat(vz * wx - vx * wz);
}

bool AvoidanceSampler::Matches(const dtObstacleAvoidanceParams& params) {
  return (DivisionsOf(params) & 1) != 0;
}

int AvoidanceSampler::Pattern(int divs, int rings) {
  const float da = (1.0f / divs) * kPi * 2;
  if (turnDivs_ != divs) {
    turnDivs_ = divs;
    turnCos_ = std::cos(da);
    turnSin_ = std::sin(da);
    halfCos_ = std::cos(da * 0.5f);
    halfSin_ = std::sin(da * 0.5f);
  }
  const float ca = turnCos_, sa = turnSin_;
  // The wanted direction, and turned by half a division for every other ring.
  float dx = dvel_[0], dz = dvel_[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  if (d != 0) {
    const float inv = 1.0f / d;
    dx *= inv;
    dz *= inv;
  }
  const float ddir[2][2] = {{dx, dz},
                            {dx * halfCos_ - dz * halfSin_, dx * halfSin_ + dz * halfCos_}};

  float* px = patternX_;
  float* pz = patternZ_;
  int npat = 0;
  px[npat] = 0;
  pz[npat] = 0;
  npat++;
  for (int j = 0; j < rings; ++j) {
    const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
    float rx = ddir[j % 2][0] * r, rz = ddir[j % 2][1] * r;
    px[npat] = rx;
    pz[npat] = rz;
    npat++;
    // Pairs turned each way from the last pair.
    float lx = rx, lz = rz;
    for (int i = 1; i < divs - 1; i += 2) {
      const float nrx = rx * ca + rz * sa, nrz = -rx * sa + rz * ca;
      const float nlx = lx * ca - lz * sa, nlz = lx * sa + lz * ca;
      px[npat] = nrx;
      pz[npat] = nrz;
      px[npat + 1] = nlx;
      pz[npat + 1] = nlz;
      rx = nrx;
      rz = nrz;
      lx = nlx;
      lz = nlz;
      npat += 2;
    }
  }
  return npat;
}

void AvoidanceSampler::Candidates(const float* res, float cr, float reach2, int count) {
  // The pattern round res at size cr: the velocities within reach, and what straying from the
  // wanted and the current velocity costs each.
  const Floats4 rx = Splat(res[0]), rz = Splat(res[2]), size = Splat(cr);
  const Floats4 dvx = Splat(dvel_[0]), dvz = Splat(dvel_[2]);
  const Floats4 vx0 = Splat(vel_[0]), vz0 = Splat(vel_[2]);
  for (int i = 0; i < count; i += 4) {
    const Floats4 x = rx + LoadFloats4(patternX_ + i) * size;
    const Floats4 z = rz + LoadFloats4(patternZ_ + i) * size;
    StoreFloats4(samples_.vx + i, x);
    StoreFloats4(samples_.vz + i, z);
    const Ints4 lane = Ints4{0, 1, 2, 3} + i;
    const Ints4 within = ~(x * x + z * z > reach2) & (lane < count);
    std::memcpy(samples_.within + i, &within, sizeof within);
    const Floats4 dx = dvx - x, dz = dvz - z;
    StoreFloats4(samples_.vpen + i, weightDesVel_ * (Sqrt4(dx * dx + dz * dz) * invVmax_));
    const Floats4 cx = vx0 - x, cz = vz0 - z;
    StoreFloats4(samples_.vcpen + i, weightCurVel_ * (Sqrt4(cx * cx + cz * cz) * invVmax_));
    samples_.scored[i / 4] = false;
  }
}

void AvoidanceSampler::Contacts(int from) {
  const Floats4 vx = LoadFloats4(samples_.vx + from), vz = LoadFloats4(samples_.vz + from);
  Floats4 tmin = Splat(horizTime_);
  Floats4 side = Splat(0);
  const Floats4 zero = Splat(0), one = Splat(1);
  // Relative to each neighbour, half the change of velocity is the agent's (each steers half
  // of the way round the other).
  const Floats4 wx = vx * 2 - vel_[0], wz = vz * 2 - vel_[2];
  for (size_t i = 0; i < nears_; ++i) {
    const Near& n = near_[i];
    const Floats4 vabx = wx - n.vx, vabz = wz - n.vz;
    const Floats4 ahead = (n.dpx * vabx + n.dpz * vabz) * 0.5f + 0.5f;
    const Floats4 aside = (n.npx * vabx + n.npz * vabz) * 2;
    const Floats4 least = ahead < aside ? ahead : aside;
    side += least < zero ? zero : (least > one ? one : least);
    const Floats4 a = vabx * vabx + vabz * vabz;
    const Floats4 b = vabx * n.sx + vabz * n.sz;
    const Floats4 d = b * b - a * n.c;
    const Ints4 meets = ~(a < kStill) & ~(d < 0.0f);
    if (!AnyLane(meets)) continue;
    const Floats4 ainv = 1.0f / a;
    const Floats4 rd = Sqrt4(d);
    Floats4 htmin = (b - rd) * ainv;
    const Floats4 htmax = (b + rd) * ainv;
    // Overlapping already: the longer it takes to part, the worse.
    htmin = (htmin < 0.0f) & (htmax > 0.0f) ? -htmin * 0.5f : htmin;
    tmin = meets & (htmin >= 0.0f) & (htmin < tmin) ? htmin : tmin;
  }
  for (size_t i = 0; i < walled_; ++i) {
    const Wall& w = walls_[i];
    // The velocity across the wall: along it, or (touching it) turning away, never meets it.
    const Floats4 across = vz * w.vx - vx * w.vz;
    if (w.touch) {
      tmin = ~(across < 0.0f) & (zero < tmin) ? zero : tmin;
      continue;
    }
    const Floats4 inv = 1.0f / across;
    const Floats4 t = w.across * inv;
    const Floats4 s = (vz * w.wx - vx * w.wz) * inv;
    const Ints4 meets = ~((across < kAlongWall) & (across > -kAlongWall)) & ~(t < 0.0f) &
                        ~(t > 1.0f) & ~(s < 0.0f) & ~(s > 1.0f);
    // Walls ahead count for less than neighbours.
    const Floats4 htmin = t * 2.0f;
    tmin = meets & (htmin < tmin) ? htmin : tmin;
  }
  if (nears_ > 0) side /= static_cast<float>(nears_);
  const Floats4 spen = weightSide_ * side;
  const Floats4 tpen = weightToi_ * (1.0f / (0.1f + tmin * invHorizTime_));
  const Floats4 vpen = LoadFloats4(samples_.vpen + from);
  const Floats4 vcpen = LoadFloats4(samples_.vcpen + from);
  StoreFloats4(samples_.tmin + from, tmin);
  StoreFloats4(samples_.penalty + from, vpen + vcpen + spen + tpen);
  samples_.scored[from / 4] = true;
}

int AvoidanceSampler::Best(int count) {
  // Detour's choice among the velocities, in its order: one beats the best so far when its
  // straying leaves room for a contact before the horizon, its first contact comes no sooner
  // than that leaves room for, and its penalty is lower.
  float minPenalty = FLT_MAX;
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (!samples_.within[i]) continue;
    const float minPen = minPenalty - samples_.vpen[i] - samples_.vcpen[i];
    const float tThreshold = (weightToi_ / minPen - 0.1f) * horizTime_;
    if (tThreshold - horizTime_ > -FLT_EPSILON) continue;
    if (!samples_.scored[i / 4]) Contacts(i / 4 * 4);
    if (samples_.tmin[i] < tThreshold) continue;
    if (!(samples_.penalty[i] < minPenalty)) continue;
    minPenalty = samples_.penalty[i];
    best = i;
  }
  return best;
}

void AvoidanceSampler::Sample(float vmax, const float* vel, float* nvel,
                              const dtObstacleAvoidanceParams& params) {
  dtVcopy(vel_, vel);
  weightDesVel_ = params.weightDesVel;
  weightCurVel_ = params.weightCurVel;
  weightSide_ = params.weightSide;
  weightToi_ = params.weightToi;
  horizTime_ = params.horizTime;
  invHorizTime_ = 1.0f / params.horizTime;
  invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;

  const int divs = DivisionsOf(params);
  const int rings = dtClamp(static_cast<int>(params.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  const int depth = static_cast<int>(params.adaptiveDepth);
  const int npat = Pattern(divs, rings);

  // Each refinement tries the pattern at half the size round the best of the one before.
  float cr = vmax * (1.0f - params.velBias);
  float res[3];
  dtVset(res, dvel_[0] * params.velBias, 0, dvel_[2] * params.velBias);
  const float reach2 = dtSqr(vmax + kSpeedSlack);
  for (int k = 0; k < depth; ++k) {
    Candidates(res, cr, reach2, npat);
    const int best = Best(npat);
    if (best < 0)
      dtVset(res, 0, 0, 0);
    else
      dtVset(res, samples_.vx[best], 0, samples_.vz[best]);
    cr *= 0.5f;
  }
  dtVcopy(nvel, res);
}

}  // namespace engine
