#include "match/flight/CollisionHandlerFactory.h"

#include "match/flight/NetCollisionHandler.h"
#include "match/flight/TableCollisionHandler.h"

using engine::Vector3;

namespace {
constexpr float kTwoPi = 2.0f * 3.1415927f;
}

const CollisionHandlerBase* CollisionHandlerFactory::GetCollisionHandler(CollisionType type) {
  switch (type) {
    case CollisionType::CollideWithTable: return &TableCollisionHandler::instance();
    case CollisionType::CollideWithNet: return &NetCollisionHandler::instance();
  }
  return nullptr;
}

FlightParams CollisionHandlerFactory::GetBallFlightParamsAfterBounce(CollisionType collisionType,
                                                                     const FlightParams& paramsBeforeBounce, float mass,
                                                                     float ballRadius) {
  const CollisionHandlerBase* handler = GetCollisionHandler(collisionType);
  if (handler == nullptr) return paramsBeforeBounce;
  const Vector3& w = paramsBeforeBounce.angularVelocity;
  CollisionHandlerBase::CollisionBallParams in;
  in.velocity = paramsBeforeBounce.velocity;
  in.angularVelocity = Vector3(w.x, w.y, -w.z) * kTwoPi;
  in.position = paramsBeforeBounce.position;
  const CollisionHandlerBase::CollisionBallParams out = handler->MotionParamsAfterCollision(in, mass, ballRadius);
  FlightParams result;
  result.position = out.position;
  result.velocity = out.velocity;
  result.angularVelocity = Vector3(out.angularVelocity.x, out.angularVelocity.y, -out.angularVelocity.z) / kTwoPi;
  result.optionalNormal = out.optionalNormal;
  return result;
}
