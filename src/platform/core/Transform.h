#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement that follows from the chain of parents. The world placement is kept
// until this transform or one above it changes, so reading it does not walk up the parents.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& gameObject() const { return owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;
  // Keeps the world placement when worldPositionStays, else keeps the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++localChanges_;
    watchedPlacements_ += placementWatched_;
    Invalidate();
  }
  void SetLocalRotation(const glm::quat& r) { SetNormalizedLocalRotation(glm::normalize(r)); }
  // Takes the rotation as it is, for a caller that knows it to be what normalising gives (a
  // limb's turn mirrored from another limb's normalised one): normalising it again would round.
  void SetNormalizedLocalRotation(const glm::quat& normalized) {
    localRotation_ = normalized;
    ++localChanges_;
    watchedPlacements_ += placementWatched_;
    offsetOnly_ = kUnknown;
    InvalidateTurn();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++localChanges_;
    watchedPlacements_ += placementWatched_;
    ++scaleChanges_;
    NoteWatchedChange();
    offsetOnly_ = kUnknown;
    InvalidateTurn();
  }
  // Count the sets of the local placement and of its scale alone: while a count reads the same,
  // so do the values, and a reader that noted it (physics polling its colliders) need not
  // compare them.
  uint32_t localChanges() const { return localChanges_; }
  uint32_t scaleChanges() const { return scaleChanges_; }
  // Physics watches the objects its colliders hang from: a new scale, parent or layer of any of
  // them counts in one number for the whole game, so that it looks its colliders over only after
  // one.
  void Watch() const { watched_ = true; }
  void NoteWatchedChange() const { watchedChanges_ += watched_; }
  static uint64_t watchedChanges() { return watchedChanges_; }
  // It also watches those between a collider and its body: a set of any of their local
  // placements counts in another number, so that a step after none was set need not look where
  // each collider sits on its body.
  void WatchPlacement() const { placementWatched_ = true; }
  static uint64_t watchedPlacements() { return watchedPlacements_; }

  glm::vec3 position() const {
    if (!(fresh_ & kPositionFresh)) RefreshPosition();
    return glm::vec3(world_.matrix[3]);
  }
  glm::quat rotation() const { return Turned().rotation; }
  glm::vec3 lossyScale() const { return Turned().scale; }
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 eulerAngles() const;  // degrees, as the inspector shows them
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::mat4 localToWorldMatrix() const { return World().matrix; }
  glm::vec3 TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
  }
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

  void Translate(const glm::vec3& world) { SetPosition(position() + world); }
  void Rotate(const glm::vec3& axis, float degrees);  // about a local axis
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

  // Engine side: this transform's parent changed, so its world placement and those below did.
  // The test is inlined: a transform changed again before anything read it has nothing more
  // to mark.
  void Invalidate() const {
    if (fresh_) MarkStale();
  }
  // Its own turn or scale changed: everything below moved, but its own world position did not
  // (the parent and the local position give it), so a name label turned to the camera and then
  // asked where it is does not work that out again. With its turn stale, nothing below holds
  // anything its turn gave (each part read below needs the turn here: the position the 3x3
  // block, a child at its origin the reach).
  void InvalidateTurn() const {
    if (fresh_ & kTurnFresh) MarkTurnStale();
  }
  // Engine side: it is about to leave its parent.
  void LeaveParent();

 private:
  struct WorldPlacement {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // A bound on the size of the 3x3 block's entries, known with the turn: below kFiniteReach
    // the block is finite, so a child at the origin is where this transform is.
    float reach = 1.0f;
  };
  // The whole placement.
  const WorldPlacement& World() const {
    if (!(fresh_ & kMatrixFresh)) Refresh();
    return world_;
  }
  // The rotation, the scale and the reach, which need no 3x3 block: a body's pose and a label
  // turned to the camera ask for the turn of what moved, not for its matrix.
  const WorldPlacement& Turned() const {
    if (!(fresh_ & kTurnFresh)) RefreshTurn();
    return world_;
  }
  void Refresh() const;
  void RefreshTurn() const;
  // Whether a child at this transform's origin is where this transform is, value for value:
  // the 3x3 block times a zero offset adds only zeros when its entries are finite, and adding a
  // zero to a lane changes nothing unless the lane is -0.
  bool CarriesOrigin() const;
  void ListUnder(const Transform& parent) const;
  // Whether this transform only offsets from its parent (no turn, scale one): worked out again
  // only after its turn or scale is set, as an anchor or a holder is asked every frame.
  bool OffsetOnly() const {
    if (offsetOnly_ == kUnknown)
      offsetOnly_ =
          localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f);
    return offsetOnly_ != 0;
  }
  // Only the world position, which needs the parent's whole placement but none of this one's
  // turn: a name label's holder or a muzzle is asked where it is, not how it is turned.
  void RefreshPosition() const;
  void MarkStale() const;
  void MarkTurnStale() const;
  void InvalidateChildren() const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint32_t localChanges_ = 0;
  uint32_t scaleChanges_ = 0;
  // Which parts of world_ are fresh. Whatever below was read needed some part here fresh, so
  // marking stops at a transform with none fresh. The position and the turn can be fresh
  // apart; a fresh matrix comes with both.
  static constexpr unsigned char kPositionFresh = 1, kTurnFresh = 2, kMatrixFresh = 4;
  static constexpr unsigned char kAllFresh = kPositionFresh | kTurnFresh | kMatrixFresh;
  mutable unsigned char fresh_ = 0;
  static constexpr signed char kUnknown = -1;
  mutable signed char offsetOnly_ = kUnknown;  // 0, 1, or kUnknown
  mutable WorldPlacement world_;
  // The children read since this transform last changed, the only ones a change must reach: a
  // monster's moves then skip the hidden bodies below it that nothing reads.
  mutable std::vector<const Transform*> readChildren_;
  mutable bool listed_ = false;  // among its parent's readChildren_
  mutable bool watched_ = false;
  mutable bool placementWatched_ = false;
  inline static uint64_t watchedChanges_ = 0;
  inline static uint64_t watchedPlacements_ = 0;
};

// Rotation that looks along forward with up as close to up as possible (identity for a zero
// forward).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
glm::quat Euler(const glm::vec3& degrees);  // applied Z, then X, then Y

}  // namespace engine
