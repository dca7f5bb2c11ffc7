#pragma once
// Engine side: closed-form answers for the plain convex shapes (spheres, capsules, boxes), where
// Bullet's general convex tests iterate. A crowd's sight volumes and an aim ray through a crowd
// ask these questions by the hundred each frame.

#include <optional>

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether SurfaceDistance has an answer for the shape: a sphere, a capsule or a box.
bool HasSurfaceDistance(const btCollisionShape& shape);
// World units from a point to the shape's surface (negative inside it); nothing for a shape
// without so plain an answer.
std::optional<btScalar> SurfaceDistance(const btCollisionShape& shape, const btTransform& pose,
                                        const btVector3& point);

struct RayEntry {
  btScalar fraction;  // of the way from the ray's start to its end
  btVector3 normal;   // unit, out of the surface
};
// Whether the segment's answers for this shape are plain: a sphere, a capsule or a box.
bool RayPlain(const btCollisionShape& shape);
// Where the segment from a start outside the shape first enters it; nothing when it misses.
std::optional<RayEntry> RayEnters(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& from, const btVector3& to);

// The shape's box at the pose, the same bit for bit as its own getAabb, for a sphere, a capsule
// or a box; false for any other shape. Worked out inline: the crowd's boxes are refitted every
// step, and the library's call through the shape cost more than the sums themselves.
inline bool PlainAabb(const btCollisionShape& shape, const btTransform& pose, btVector3& min,
                      btVector3& max) {
  switch (shape.getShapeType()) {
    case CAPSULE_SHAPE_PROXYTYPE:
      static_cast<const btCapsuleShape&>(shape).btCapsuleShape::getAabb(pose, min, max);
      return true;
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).btSphereShape::getMargin();
      const btVector3 extent(r, r, r);
      min = pose.getOrigin() - extent;
      max = pose.getOrigin() + extent;
      return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      btTransformAabb(box.getHalfExtentsWithoutMargin(), box.getMargin(), pose, min, max);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
