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

}  // namespace engine
