#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/detail/WorldParts.h"

namespace engine {
namespace {

// Component-wise a / b with 0 where b is 0 (a zero scale cannot be undone).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

}  // namespace

Transform::Transform() { receivesCallbacks_ = false; }

const Turn& Transform::localTurn() const {
  if (!localTurnValid_) {
    localTurn_ = Turn::Of(localRotation_);
    localTurnValid_ = true;
  }
  return localTurn_;
}

const Turn& Transform::inverseLocalTurn() const {
  if (!inverseLocalTurnValid_) {
    inverseLocalTurn_ = Turn::Of(Quaternion::Inverse(localRotation_));
    inverseLocalTurnValid_ = true;
  }
  return inverseLocalTurn_;
}

// A unit scale is skipped: multiplying or dividing by exactly 1 gives the same value.
Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    p = t->localPosition_ + t->localTurn() * (t->unitScale_ ? p : Vector3::Scale(t->localScale_, p));
  }
  return p;
}

Vector3 Transform::TransformVector(Vector3 v) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    v = t->localTurn() * (t->unitScale_ ? v : Vector3::Scale(t->localScale_, v));
  return v;
}

// The inverses run from the root down. A loop over the chain rather than a call per parent: a
// returned Vector3 goes through memory on the way back, which stalls each level.
constexpr int kChainSteps = 32;  // a deeper chain does the rest above it first, by recursion

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  const Transform* chain[kChainSteps];
  int n = 0;
  const Transform* t = this;
  for (; t != nullptr && n < kChainSteps; t = t->parent_) chain[n++] = t;
  if (t != nullptr) p = t->InverseTransformPoint(p);
  for (int i = n - 1; i >= 0; --i) {
    const Transform* c = chain[i];
    const Vector3 v = c->inverseLocalTurn() * (p - c->localPosition_);
    p = c->unitScale_ ? v : SafeDivide(v, c->localScale_);
  }
  return p;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  const Transform* chain[kChainSteps];
  int n = 0;
  const Transform* t = this;
  for (; t != nullptr && n < kChainSteps; t = t->parent_) chain[n++] = t;
  if (t != nullptr) v = t->InverseTransformVector(v);
  for (int i = n - 1; i >= 0; --i) {
    const Transform* c = chain[i];
    v = c->inverseLocalTurn() * v;
    v = c->unitScale_ ? v : SafeDivide(v, c->localScale_);
  }
  return v;
}

void Transform::ForgetWorld() {
  worldPositionValid_ = false;
  worldRotationValid_ = false;
  worldUnset_ = true;
  for (Transform* child : children_) {
    if (!child->worldUnset_) child->ForgetWorld();
  }
}

void Transform::KeepsWorld() const {
  for (const Transform* t = this; t != nullptr && t->worldUnset_; t = t->parent_) t->worldUnset_ = false;
}

Vector3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  if (!worldPositionValid_) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldPositionValid_ = true;
    KeepsWorld();
  }
  return worldPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  LocalChanged();
}

void Transform::SetPositionIn(const Transform& ancestor, Vector3 p) {
  const Transform* chain[kChainSteps];
  int n = 0;
  const Transform* t = parent_;
  for (; t != nullptr && t != &ancestor && n < kChainSteps; t = t->parent_) chain[n++] = t;
  if (t != &ancestor) {
    SetPosition(ancestor.TransformPoint(p));
    return;
  }
  for (int i = n - 1; i >= 0; --i) {
    const Transform* c = chain[i];
    const Vector3 v = c->inverseLocalTurn() * (p - c->localPosition_);
    p = c->unitScale_ ? v : SafeDivide(v, c->localScale_);
  }
  localPosition_ = p;
  LocalChanged();
}

Quaternion Transform::rotation() const {
  if (parent_ == nullptr) return localRotation_;
  if (!worldRotationValid_) {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) q = t->localRotation_ * q;
    worldRotation_ = q;
    worldRotationValid_ = true;
    KeepsWorld();
  }
  return worldRotation_;
}

void Transform::SetRotation(Quaternion worldRotation) {
  Quaternion q = worldRotation.normalized();
  SetLocalRotationRaw(parent_ != nullptr ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q);
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  unitScale_ = s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
  LocalChanged();
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  // The world matrix with the world rotation taken out; its diagonal is the scale.
  Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
  return {m(0, 0), m(1, 1), m(2, 2)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    SetLocalRotationRaw((localRotation_ * q).normalized());
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotationRaw((localRotation_ * q).normalized());
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDegrees) {
  Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Ref<Transform> Transform::parent() const { return Ref<Transform>(parent_); }

Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return Ref<Transform>(const_cast<Transform*>(t));
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  const Transform* a = ancestor.get();
  if (a == nullptr) return false;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == a) return true;
  }
  return false;
}

void Transform::AttachTo(Transform* parent) {
  LocalChanged();  // the world values below change with the parent
  parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(this);
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  LocalChanged();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

bool Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  Transform* p = parent.get();
  if (parent != nullptr && p == nullptr) {
    Log::Error("Can't parent " + gameObject_->name() + " to a destroyed object");
    return false;
  }
  if (p != nullptr && p->IsChildOf(Ref<Transform>(this))) {
    Log::Error("Can't make " + gameObject_->name() + " a child of itself or of one of its descendants");
    return false;
  }
  if (gameObject_->destroying_ || (p != nullptr && p->gameObject_->destroying_)) {
    Log::Error("Can't change the parent of " + gameObject_->name() + " while it is being destroyed");
    return false;
  }
  if (p == parent_) return true;
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject_->activeInHierarchy();
  const bool wasPersistent = root()->gameObject_->persistent_;
  DetachFromParent();
  AttachTo(p);
  if (worldPositionStays) {
    SetRotation(worldRotation);
    SetLocalScale(p != nullptr ? SafeDivide(worldScale, p->lossyScale()) : worldScale);
    SetPosition(worldPosition);
  }
  // A new root stays in the scene it was in.
  if (p == nullptr) gameObject_->persistent_ = wasPersistent;
  if (wasActive != gameObject_->activeInHierarchy()) detail::Parts().objects.RefreshHierarchy(gameObject_);
  return true;
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return {};
  }
  return Ref<Transform>(children_[static_cast<size_t>(index)]);
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  const int count = static_cast<int>(siblings.size());
  if (index < 0 || index > count) index = count;
  siblings.insert(siblings.begin() + index, this);
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : t->children_) {
      if (child->gameObject_->name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return {};
    t = next;
  }
  return t == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject_->name() == name) return Ref<Transform>(child);
    if (Ref<Transform> found = child->FindDeep(name)) return found;
  }
  return {};
}

}  // namespace engine
