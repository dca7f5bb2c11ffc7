/*
 * Answers two questions about spheres, capsules and boxes by direct formulas: how far a point lies
 * from the surface, and where a segment first enters it. Both choose by Bullet's shape type and
 * return nothing for other types. For rays, spheres and capsules share one path as a core segment
 * with a radius, while a box is worked in its own frame, where its faces line up with the axes.
 * Poses must be free of scale, since lengths measured in that frame are returned as world lengths.
 */
#include "platform/physics/PlainShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The capsule's inner segment in the world.
void CapsuleEnds(const btCapsuleShape& capsule, const btTransform& pose, btVector3& top,
                 btVector3& bottom) {
  btVector3 half(0, 0, 0);
  // The half height leaves out the round caps, so callers add the radius themselves.
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  top = pose(half);
  bottom = pose(-half);
}

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& point) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  // Coinciding ends would divide by zero below; the negated test also catches a NaN length.
  if (!(length2 > 0)) return a;
  // Clamping gives points past an end that end: from (0,0,0) to (0,2,0), point (1,3,0) projects to
  // 6/4 = 1.5, held to 1.
  return a + ab * btClamped((point - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

btScalar BoxDistance(const btBoxShape& box, const btTransform& pose, const btVector3& point) {
  const btVector3 local = pose.invXform(point);
  const btVector3& half = box.getHalfExtentsWithMargin();
  btVector3 outside(0, 0, 0);
  btScalar deepest = -BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    const btScalar beyond = std::abs(local[i]) - half[i];
    outside[i] = std::max(beyond, btScalar(0));
    deepest = std::max(deepest, beyond);
  }
  // Outside, the overshoots combine as a vector; inside, all are negative and the one nearest zero
  // is the closest face. With half extents 1, local (2,0.5,0) gives 1 and (0.5,0,0) gives -0.5.
  return deepest > 0 ? outside.length() : deepest;
}

// Distance along a unit direction from start to where it enters the ball; negative: misses.
btScalar BallEntry(const btVector3& start, const btVector3& unit, const btVector3& center,
                   btScalar radius) {
  const btVector3 toStart = start - center;
  const btScalar b = toStart.dot(unit);
  const btScalar c = toStart.length2() - radius * radius;
  const btScalar h = b * b - c;
  // The smaller root is the near side: 5 units before the center of a ball of radius 1, b = -5, c
  // = 24, h = 1 and the entry is 4. A start inside makes it negative, so it reads as a miss.
  return h < 0 ? btScalar(-1) : -b - std::sqrt(h);
}

// Distance along a unit direction from start to where it enters the round side of the capsule
// between its ends; negative: it does not enter there.
btScalar SideEntry(const btVector3& start, const btVector3& unit, const btVector3& top,
                   const btVector3& bottom, btScalar radius) {
  const btVector3 axis = bottom - top;
  const btVector3 toStart = start - top;
  const btScalar axis2 = axis.length2(), along = axis.dot(unit), startAlong = axis.dot(toStart);
  // The quadratic is multiplied through by axis2, which spares normalizing the axis. A zero-length
  // axis makes a zero and leaves at the next test.
  const btScalar a = axis2 - along * along;
  if (!(a > btScalar(1e-9) * axis2)) return -1;  // along the axis: the ends decide
  const btScalar b = axis2 * unit.dot(toStart) - startAlong * along;
  const btScalar c = axis2 * toStart.length2() - startAlong * startAlong - radius * radius * axis2;
  const btScalar h = b * b - a * c;
  if (h < 0) return -1;
  const btScalar t = (-b - std::sqrt(h)) / a;
  // Position along the axis, also scaled by axis2, so 0 to axis2 spans the round side; hits beyond
  // it belong to the end balls.
  const btScalar at = startAlong + t * along;
  return at > 0 && at < axis2 ? t : btScalar(-1);
}

// Where the segment enters the box, by its slabs; sharp edges, where Bullet's cast rounds them
// by its margin.
std::optional<RayEntry> BoxEntry(const btBoxShape& box, const btTransform& pose,
                                 const btVector3& from, const btVector3& to) {
  const btVector3 start = pose.invXform(from);
  const btVector3 along = pose.invXform(to) - start;
  const btVector3& half = box.getHalfExtentsWithMargin();
  // Fractions of the segment, so starting at 0 and 1 also rejects boxes behind the start or past
  // the end.
  btScalar enter = 0, leave = 1;
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would fail, and only a start between them can still
    // hit.
    if (along[i] == 0) {
      if (std::abs(start[i]) > half[i]) return std::nullopt;
      continue;
    }
    btScalar near = (-half[i] - start[i]) / along[i], far = (half[i] - start[i]) / along[i];
    if (near > far) std::swap(near, far);
    // The last slab entered is the face hit: from x = -3 to 1 with half extent 1, near is 2/4 =
    // 0.5.
    if (near > enter) {
      enter = near;
      face = i;
    }
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  if (face < 0) return std::nullopt;  // starts inside
  btVector3 normal(0, 0, 0);
  // The face entered looks against the travel.
  normal[face] = along[face] > 0 ? -1 : 1;
  return RayEntry{enter, pose.getBasis() * normal};
}

}  // namespace

bool HasSurfaceDistance(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE ||
         type == BOX_SHAPE_PROXYTYPE;
}

std::optional<btScalar> SurfaceDistance(const btCollisionShape& shape, const btTransform& pose,
                                        const btVector3& point) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return (point - pose.getOrigin()).length() -
             static_cast<const btSphereShape&>(shape).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 top, bottom;
      CapsuleEnds(capsule, pose, top, bottom);
      return (point - ClosestOnSegment(top, bottom, point)).length() - capsule.getRadius();
    }
    case BOX_SHAPE_PROXYTYPE:
      return BoxDistance(static_cast<const btBoxShape&>(shape), pose, point);
    default:
      return std::nullopt;
  }
}

// Keep in step with the types RayEnters handles: one listed only here would seem to be missed by
// every ray.
bool RayPlain(const btCollisionShape& shape) {
  return shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ||
         shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ||
         shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
}

std::optional<RayEntry> RayEnters(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& from, const btVector3& to) {
  const btScalar length = (to - from).length();
  if (!(length > 0)) return std::nullopt;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
    return BoxEntry(static_cast<const btBoxShape&>(shape), pose, from, to);
  const btVector3 unit = (to - from) / length;
  btScalar t = -1;
  // A sphere keeps both ends at its center, so the normal below needs no case of its own.
  btVector3 top = pose.getOrigin(), bottom = top;
  btScalar radius = 0;
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    radius = static_cast<const btSphereShape&>(shape).getRadius();
    t = BallEntry(from, unit, top, radius);
  } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    radius = capsule.getRadius();
    CapsuleEnds(capsule, pose, top, bottom);
    // The capsule is its round side and two balls: the ray enters at the first of the three.
    for (btScalar entry :
         {SideEntry(from, unit, top, bottom, radius), BallEntry(from, unit, top, radius),
          BallEntry(from, unit, bottom, radius)})
      if (entry >= 0 && (t < 0 || entry < t)) t = entry;
  } else {
    return std::nullopt;
  }
  // t is in world units here and becomes a fraction only in the result.
  if (t < 0 || t > length) return std::nullopt;
  const btVector3 point = from + unit * t;
  btVector3 normal = point - ClosestOnSegment(top, bottom, point);
  normal = normal.length2() > 0 ? normal.normalized() : -unit;
  return RayEntry{t / length, normal};
}

}  // namespace engine
