#include "core/math/Vector3Ex.h"

#include <cmath>

#include "core/math/MathEx.h"
#include "engine/Camera.h"
#include "ui/UICamera.h"

using engine::Vector3;

float Vector3Ex::HorizontalDistance(Vector3 a, Vector3 b) {
  float dx = b.x - a.x;
  float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vector3 Vector3Ex::CatmullRomLerp(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
  t = t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
  return {MathEx::CatmullRomLerp(p1.x, p2.x, p3.x, p4.x, t), MathEx::CatmullRomLerp(p1.y, p2.y, p3.y, p4.y, t),
          MathEx::CatmullRomLerp(p1.z, p2.z, p3.z, p4.z, t)};
}

Vector3 Vector3Ex::Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 Vector3Ex::Sign(Vector3 v) {
  return {v.x >= 0.0f ? 1.0f : -1.0f, v.y >= 0.0f ? 1.0f : -1.0f, v.z >= 0.0f ? 1.0f : -1.0f};
}

Vector3 Vector3Ex::Min(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

Vector3 Vector3Ex::AbsMin(Vector3 a, Vector3 b) {
  return {MathEx::AbsMin(a.x, b.x), MathEx::AbsMin(a.y, b.y), MathEx::AbsMin(a.z, b.z)};
}

Vector3 Vector3Ex::LeftHandCross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, -(a.x * b.y - a.y * b.x)};
}

Vector3Ex::Vector3 Vector3Ex::MainCameraWorldToUICameraWorld(Vector3 mainCameraPosition, Vector3 uiTransformPos) {
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  const engine::Ref<engine::Camera> screen = ui::UICamera::currentCamera();
  if (!main || !screen) return uiTransformPos;
  const Vector3 onScreen = main->WorldToScreenPoint(mainCameraPosition);
  const Vector3 world = screen->ScreenToWorldPoint(onScreen);
  return {world.x, world.y, uiTransformPos.z};
}
