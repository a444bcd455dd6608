#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Turn.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, relative to its parent. The world position and
// rotation are kept once computed, until a local value of this transform or of one above it
// changes or the transform moves to another parent; they are the values the parent chain gives.
class Transform final : public Component {
 public:
  Transform();

  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Vector3 localPosition() const { return localPosition_; }
  // Places this transform at a point given in the local frame of one of its ancestors (without
  // going through world space); an ancestor it is not below is taken as world space.
  void SetPositionIn(const Transform& ancestor, Vector3 pointInAncestor);
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    LocalChanged();
  }
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { SetLocalRotationRaw(q.normalized()); }
  void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotationRaw(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  // World scale (exact without skew).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // Directions turn with rotation only; vectors also take the scale.
  Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
  }
  Vector3 TransformVector(Vector3 localVector) const;
  Vector3 InverseTransformVector(Vector3 worldVector) const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angleDegrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angleDegrees);
  // Turns forward toward the target with up as the hint.
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void LookAt(const Ref<Transform>& target, Vector3 worldUp = Vector3::up());

  Ref<Transform> parent() const;
  Ref<Transform> root() const;
  // Moves under parent (a root when empty). With worldPositionStays the world pose is kept.
  // False (and an error logged) when parent is this transform or one of its descendants.
  bool SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Ref<Transform> GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const Ref<Transform>& ancestor) const;
  // A direct child by name, or a path of names "a/b/c" below this transform.
  Ref<Transform> Find(std::string_view path) const;
  // The first descendant with the name, depth-first in child order.
  Ref<Transform> FindDeep(std::string_view name) const;

 private:
  friend class GameObject;
  friend class detail::SceneObjects;

  void AttachTo(Transform* parent);
  void DetachFromParent();

  void SetLocalRotationRaw(Quaternion q) {
    localRotation_ = q;
    localTurnValid_ = false;
    inverseLocalTurnValid_ = false;
    LocalChanged();
  }
  void LocalChanged() {
    if (!worldUnset_) ForgetWorld();
  }
  // Drops the kept world values of this transform and of every one below it.
  void ForgetWorld();
  // Marks this transform and those above it as holding kept world values.
  void KeepsWorld() const;
  const Turn& localTurn() const;
  const Turn& inverseLocalTurn() const;

  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool unitScale_ = true;  // localScale_ is exactly (1, 1, 1): scaling by it changes nothing
  mutable bool localTurnValid_ = false;
  mutable bool inverseLocalTurnValid_ = false;
  mutable Turn localTurn_;
  mutable Turn inverseLocalTurn_;  // of Quaternion::Inverse(localRotation_)
  // World values kept from the last time they were asked for.
  mutable bool worldPositionValid_ = false;
  mutable bool worldRotationValid_ = false;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  // True when neither this transform nor any below it keeps a world value (so a change here
  // has nothing to drop). Always true below a transform where it is true.
  mutable bool worldUnset_ = true;
};

}  // namespace engine
