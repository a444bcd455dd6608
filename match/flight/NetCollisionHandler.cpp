#include "match/flight/NetCollisionHandler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "match/flight/BallFlightConstants.h"
#include "match/table/Table.h"

using engine::Vector3;

float NetCollisionHandler::NetTop() { return Table::tabletopy + Table::netHeight; }

NetCollisionHandler::QuadraticRoots NetCollisionHandler::GetTimeToRadius(const CollisionBallParams& p, float r,
                                                                         float fixedHeight) const {
  const Vector3& v = p.velocity;
  const float dy = p.position.y - fixedHeight;
  const float a = v.y * v.y + v.z * v.z;
  const float b = 2.0f * v.y * dy;
  const float c = dy * dy - r * r;
  float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) disc = 0.0f;  // a grazing touch: the double root
  const float q = b >= 0.0f ? std::sqrt(disc) : -std::sqrt(disc);
  QuadraticRoots roots;
  if (a > 0.0f) {
    roots.rootSmall = std::fabs((q - b) / (2.0f * a));
    roots.rootLarge = std::fabs((-b - q) / (2.0f * a));
  }
  return roots;
}

float NetCollisionHandler::GetTimeToCollision(const CollisionBallParams& p, float r) const {
  const Vector3& v = p.velocity;
  const float netTop = NetTop();
  const float t0 = v.z != 0.0f ? std::fabs((std::fabs(p.position.z) - r) / v.z) : 0.0f;
  if (p.position.y - v.y * t0 <= netTop) return t0;
  const QuadraticRoots roots = GetTimeToRadius(p, r, netTop);
  return p.position.y - v.y * roots.rootSmall >= netTop ? roots.rootSmall : roots.rootLarge;
}

float NetCollisionHandler::GetNetRotation(float impactHeight, float r, float velInZ) const {
  const BallFlightConstants& c = BallFlightConstants::Current();
  const float d = NetTop() - impactHeight;
  const float reach = c.maxNetBendingHeightInRadiusMultiples * r;
  float share = reach > 0.0f ? d / reach : 1.0f;
  if (share > 1.0f) share = 1.0f;
  float angle = (1.0f - share) * c.netElasticityFactor * velInZ;
  if (std::fabs(angle) > c.maxNetBendingAngle) angle = angle < 0.0f ? -c.maxNetBendingAngle : c.maxNetBendingAngle;
  return angle;
}

Vector3 NetCollisionHandler::GetNormalToCollision(const CollisionBallParams& p, float r) const {
  const Vector3& v = p.velocity;
  const float tc = GetTimeToCollision(p, r);
  const float yc = p.position.y - tc * v.y;
  const float zc = p.position.z - tc * v.z;
  const float ih = yc < NetTop() ? yc : NetTop();
  const Vector3 n = Vector3(0.0f, yc - ih, zc).normalized();
  const float theta = GetNetRotation(ih, r, v.z) * engine::Mathf::Deg2Rad;
  const float cs = std::cos(theta);
  const float sn = std::sin(theta);
  return {n.x, n.y * cs - n.z * sn, n.y * sn + n.z * cs};
}

float NetCollisionHandler::GetImpulseForCollision(const CollisionBallParams& p, Vector3 normal, float m) const {
  const float e = BallFlightConstants::Current().coeffRestitutionNet;
  return (1.0f + e) * m * std::fabs(Vector3::Dot(normal, p.velocity));
}

Vector3 NetCollisionHandler::GetVelocityFromBounce(const CollisionBallParams& p, float m, float r) const {
  const Vector3 n = GetNormalToCollision(p, r);
  return n * (GetImpulseForCollision(p, n, m) / m);
}

CollisionHandlerBase::CollisionBallParams NetCollisionHandler::MotionParamsAfterCollision(const CollisionBallParams& p,
                                                                                          float m, float r) const {
  const float e = BallFlightConstants::Current().coeffRestitutionNet;
  const Vector3 n = GetNormalToCollision(p, r);
  CollisionBallParams out;
  out.velocity = p.velocity + n * (GetImpulseForCollision(p, n, m) / m);
  out.angularVelocity = p.angularVelocity * e;
  out.position = p.position;
  out.optionalNormal = n;
  return out;
}

Vector3 NetCollisionHandler::GetPositionAtCollision(const CollisionBallParams& p, float r) const {
  return p.position - p.velocity * GetTimeToCollision(p, r);
}

float NetCollisionHandler::GetTimeAtZPosition(const CollisionBallParams& p, float zDist) {
  return std::fabs(zDist / p.velocity.z);
}
