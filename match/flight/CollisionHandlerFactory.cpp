#include "match/flight/CollisionHandlerFactory.h"

using engine::Vector3;

namespace {
constexpr float kTwoPi = 2.0f * 3.1415927f;
}

FlightParams CollisionHandlerFactory::GetBallFlightParamsAfterBounce(const CollisionHandlerBase& handler,
                                                                     const FlightParams& paramsBeforeBounce, float mass,
                                                                     float ballRadius) {
  const Vector3& w = paramsBeforeBounce.angularVelocity;
  CollisionHandlerBase::CollisionBallParams in;
  in.velocity = paramsBeforeBounce.velocity;
  in.angularVelocity = Vector3(w.x, w.y, -w.z) * kTwoPi;
  in.position = paramsBeforeBounce.position;
  const CollisionHandlerBase::CollisionBallParams out = handler.MotionParamsAfterCollision(in, mass, ballRadius);
  FlightParams result;
  result.position = out.position;
  result.velocity = out.velocity;
  result.angularVelocity = Vector3(out.angularVelocity.x, out.angularVelocity.y, -out.angularVelocity.z) / kTwoPi;
  result.optionalNormal = out.optionalNormal;
  return result;
}
