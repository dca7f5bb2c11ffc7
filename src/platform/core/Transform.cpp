#include "platform/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Floats4.h"
#include "platform/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(owner_.children().size());
}

Transform& Transform::GetChild(int index) const {
  return owner_.children().at(index)->transform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

void Transform::MarkStale() const {
  fresh_ = 0;
  InvalidateChildren();
}

void Transform::MarkTurnStale() const {
  fresh_ &= kPositionFresh;
  InvalidateChildren();
}

// A child read since this transform last changed has refreshed it, so while this one stays
// stale none of them is fresh and the list stays empty.
void Transform::InvalidateChildren() const {
  for (const Transform* child : readChildren_) {
    child->listed_ = false;
    child->Invalidate();
  }
  readChildren_.clear();
}

void Transform::LeaveParent() {
  if (Transform* p = parent(); p && listed_) std::erase(p->readChildren_, this);
  listed_ = false;
  NoteWatchedChange();
  Invalidate();
}

namespace {
// The placement's rotation and scale as columns of a 3x3 block, built straight from the
// quaternion: composing full 4x4 matrices cost several times as much, and this runs for every
// transform read after a move. Always inlined: as a call its block went out to memory and back.
[[gnu::always_inline]] inline glm::mat3 RotationScale(const glm::quat& rotation,
                                                      const glm::vec3& scale) {
  glm::mat3 m = glm::mat3_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  return m;
}

// A column of a placement, or a quaternion, as four lanes worked on together. Each lane below
// does the sums glm does for its component, in its order, so the placement comes out the same
// value for value.
Floats4 Lanes(const glm::vec4& v) {
  return LoadFloats4(&v.x);
}
glm::vec4 Column(Floats4 lanes, float w) {
  lanes[3] = w;  // a placement's last row is 0 0 0 1, whatever the sums left there
  glm::vec4 out;
  StoreFloats4(&out.x, lanes);
  return out;
}

// A placement's 3x3 block, a column to a lane set, read once: the stores of the child's
// placement could overlap the parent's as far as the compiler knows, so it would read them again.
struct Block {
  explicit Block(const glm::mat4& m) : x(Lanes(m[0])), y(Lanes(m[1])), z(Lanes(m[2])) {}
  // The block times a column, as the 3x3 product sums it.
  Floats4 operator*(const glm::vec3& column) const {
    return x * column.x + y * column.y + z * column.z;
  }
  Floats4 x, y, z;
};

// The Hamilton product p * q, each lane summed as glm's quaternion product sums it: the terms
// it subtracts are added negated, which is the same value.
glm::quat Product(const glm::quat& p, const glm::quat& q) {
  const Floats4 plus = {1.0f, 1.0f, 1.0f, -1.0f};
  const Floats4 a = Floats4{q.x, q.y, q.z, q.w} * p.w;
  const Floats4 b = Floats4{p.x, p.y, p.z, p.x} * Floats4{q.w, q.w, q.w, q.x} * plus;
  const Floats4 c = Floats4{p.y, p.z, p.x, p.y} * Floats4{q.z, q.x, q.y, q.y} * plus;
  const Floats4 d = Floats4{p.z, p.x, p.y, p.z} * Floats4{q.y, q.z, q.x, q.z};
  const Floats4 r = a + b + c - d;
  return {r[3], r[0], r[1], r[2]};  // w first, as glm takes it
}

// A child's world position. The parent's matrix is a placement (no projection), so only its 3x3
// block and its translation take part.
glm::vec4 PositionUnder(const glm::mat4& above, const Block& aboveBlock, const glm::vec3& local) {
  return Column(Lanes(above[3]) + aboveBlock * local, 1.0f);
}

// Far below the largest float: a block whose reach stays under it has only finite entries,
// whatever the rounding on the way.
constexpr float kFiniteReach = 1e36f;

// How far a link can stretch the entries of the 3x3 block above it: each entry of a
// quaternion's rotation block is at most 1 + 2a² for a the sum of its parts' sizes, a scale
// stretches a column by its size, and a product sums three terms (4 leaves room for the
// rounding). A part that is not a number makes the bound none either.
float ReachOf(const glm::quat& q, const glm::vec3& s) {
  const float a = std::abs(q.w) + std::abs(q.x) + std::abs(q.y) + std::abs(q.z);
  return 4.0f * (1.0f + 2.0f * a * a) * (std::abs(s.x) + std::abs(s.y) + std::abs(s.z));
}

bool HasNegativeZero(const glm::vec3& v) {
  constexpr uint32_t kNegativeZero = 0x80000000u;
  return std::bit_cast<uint32_t>(v.x) == kNegativeZero ||
         std::bit_cast<uint32_t>(v.y) == kNegativeZero ||
         std::bit_cast<uint32_t>(v.z) == kNegativeZero;
}

bool AtOrigin(const glm::vec3& v) {
  return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) |
          std::bit_cast<uint32_t>(v.z)) == 0;
}
}  // namespace

// Out of line: the list's growth, in line, made every refresh save and restore the registers it
// needs, and a moving root's children are listed afresh each frame.
[[gnu::noinline]] void Transform::ListUnder(const Transform& parent) const {
  parent.readChildren_.push_back(this);
  listed_ = true;
}

bool Transform::CarriesOrigin() const {
  return Turned().reach < kFiniteReach && !HasNegativeZero(position());
}

void Transform::RefreshPosition() const {
  const Transform* p = parent();
  if (!p) {
    world_.matrix[3] = glm::vec4(localPosition_, 1.0f);
  } else if (!(p->fresh_ & kMatrixFresh) && AtOrigin(localPosition_) && p->CarriesOrigin()) {
    // At its parent's origin (a figure under its root): the parent's matrix need not be made.
    world_.matrix[3] = p->world_.matrix[3];
    if (!listed_) ListUnder(*p);
  } else {
    const WorldPlacement& above = p->World();
    world_.matrix[3] = PositionUnder(above.matrix, Block(above.matrix), localPosition_);
    if (!listed_) ListUnder(*p);
  }
  fresh_ |= kPositionFresh;
}

void Transform::RefreshTurn() const {
  if (const Transform* p = parent()) {
    const WorldPlacement& above = p->Turned();
    if (OffsetOnly()) {
      world_.rotation = above.rotation;
      world_.scale = above.scale;
      world_.reach = above.reach;
    } else {
      world_.rotation = Product(above.rotation, localRotation_);
      world_.scale = above.scale * localScale_;
      world_.reach = above.reach * ReachOf(localRotation_, localScale_);
    }
    if (!listed_) ListUnder(*p);
  } else {
    world_.rotation = localRotation_;
    world_.scale = localScale_;
    world_.reach = ReachOf(localRotation_, localScale_);
  }
  fresh_ |= kTurnFresh;
}

void Transform::Refresh() const {
  if (!(fresh_ & kTurnFresh)) RefreshTurn();
  if (const Transform* p = parent()) {
    const WorldPlacement& above = p->World();
    const Block aboveBlock(above.matrix);
    world_.matrix[3] = PositionUnder(above.matrix, aboveBlock, localPosition_);
    if (OffsetOnly()) {
      // Only offset from its parent (sight volumes, holders): the parent's turn and scale, as
      // the products with the identity would give them.
      world_.matrix[0] = above.matrix[0];
      world_.matrix[1] = above.matrix[1];
      world_.matrix[2] = above.matrix[2];
    } else {
      const glm::mat3 local = RotationScale(localRotation_, localScale_);
      world_.matrix[0] = Column(aboveBlock * local[0], 0.0f);
      world_.matrix[1] = Column(aboveBlock * local[1], 0.0f);
      world_.matrix[2] = Column(aboveBlock * local[2], 0.0f);
    }
  } else {
    const glm::mat3 local = RotationScale(localRotation_, localScale_);
    world_.matrix = glm::mat4(local);
    world_.matrix[3] = glm::vec4(localPosition_, 1.0f);
  }
  fresh_ = kAllFresh;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  if (!p) return SetLocalRotation(world);
  const glm::quat above = p->rotation();
  // Under an unturned parent (a crowd's anchor) turning back by it would give the same.
  if (above == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return SetLocalRotation(world);
  SetLocalRotation(glm::inverse(above) * world);
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

namespace {
// Our Euler angles, in degrees: roll about Z first, then pitch about X, then yaw about Y, so a
// yaw and a pitch read the way a view is turned.
glm::vec3 ToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(q);
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}
}  // namespace

glm::vec3 Transform::eulerAngles() const {
  return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(Euler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(Euler(degrees));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const Transform* p = parent();
  glm::vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  // An anchor that only offsets (a crowd's parent): turning back by the identity and dividing
  // by one would give the same.
  if (OffsetOnly()) return inParent - localPosition_;
  glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return unrotated * glm::vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
  SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  SetRotation(LookRotation(worldTarget - position(), up));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);  // looking straight up/down
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Euler(const glm::vec3& d) {
  return glm::normalize(AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) *
                        AngleAxis(d.z, {0, 0, 1}));
}

}  // namespace engine
