#include "platform/physics/TriggerVolumes.h"

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PlainShapes.h"

namespace engine {

// In line: a crowd's volumes are measured at every step.
[[gnu::always_inline]] inline void TriggerVolumes::Measure(ColliderProxy& proxy) {
  const btTransform& pose = proxy.object->getWorldTransform();
  if (!PlainAabb(*proxy.shape, pose, proxy.boxMin, proxy.boxMax))
    proxy.shape->getAabb(pose, proxy.boxMin, proxy.boxMax);
}

void TriggerVolumes::Add(ColliderProxy& proxy) {
  Measure(proxy);
  const btVector3 margin(kLeafMargin, kLeafMargin, kLeafMargin);
  proxy.leaf =
      tree_.insert(btDbvtVolume::FromMM(proxy.boxMin - margin, proxy.boxMax + margin), &proxy);
  proxy.leafLayer = proxy.layer;
  Count(proxy.leafLayer, 1);
}

void TriggerVolumes::Remove(ColliderProxy& proxy) {
  if (!proxy.leaf) return;
  tree_.remove(proxy.leaf);
  proxy.leaf = nullptr;
  Count(proxy.leafLayer, -1);
}

void TriggerVolumes::Moved(ColliderProxy& proxy) {
  Measure(proxy);
  btDbvtVolume box = btDbvtVolume::FromMM(proxy.boxMin, proxy.boxMax);
  // Refits only once the volume leaves its fat leaf. The tree's update looks first whether the
  // leaf holds the box, as here, but behind a call into the library for each of a crowd's volumes
  // at every step.
  if (proxy.leaf->volume.Contain(box)) return;
  tree_.update(proxy.leaf, box, kLeafMargin);
}

void TriggerVolumes::SetLayer(ColliderProxy& proxy, int layer) {
  Count(proxy.leafLayer, -1);
  proxy.leafLayer = layer;
  Count(layer, 1);
}

void TriggerVolumes::Count(int layer, int delta) {
  perLayer_[layer] += delta;
  if (perLayer_[layer] > 0)
    layers_ |= 1u << layer;
  else
    layers_ &= ~(1u << layer);
}

}  // namespace engine
