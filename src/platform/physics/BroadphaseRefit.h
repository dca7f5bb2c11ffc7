#pragma once
// Engine side: a moved object's box handed to Bullet's broadphase. A walking crowd's boxes stay
// inside their leaves, which are stretched ahead of the motion, for several steps; Bullet's own
// refit works out the stretch and calls into its tree for each of them only to find the leaf
// holds. Here a box its leaf holds is noted as that refit notes it, and any other goes to Bullet.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// The same as broadphase.setAabb(&proxy, min, max, dispatcher), bit for bit, in every field of
// the broadphase. True when the box stayed inside its leaf (the tree untouched).
bool RefitBox(btDbvtBroadphase& broadphase, btBroadphaseProxy& proxy, const btVector3& min,
              const btVector3& max, btDispatcher* dispatcher);

}  // namespace engine
