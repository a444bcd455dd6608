#include "match/flight/BallFlightConstants.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void from_json(const nlohmann::json& j, BallFlightConstants& c) {
  using Constants = BallFlightConstants;
  static const engine::json::Fields<Constants> fields =
      engine::json::Fields<Constants>()
          .Add("airDensity", &Constants::airDensity)
          .Add("dragCoeff", &Constants::dragCoeff)
          .Add("liftCoeff", &Constants::liftCoeff)
          .Add("coeffRestitution", &Constants::coeffRestitution)
          .Add("coeffFriction", &Constants::coeffFriction)
          .Add("hysteresisFactor", &Constants::hysteresisFactor)
          .Add("coeffRestitutionNet", &Constants::coeffRestitutionNet)
          .Add("netElasticityFactor", &Constants::netElasticityFactor)
          .Add("netFrictionFactor", &Constants::netFrictionFactor)
          .Add("maxNetBendingAngle", &Constants::maxNetBendingAngle)
          .Add("maxNetBendingHeightInRadiusMultiples", &Constants::maxNetBendingHeightInRadiusMultiples)
          .Add("netPostOverhang", &Constants::netPostOverhang);
  fields.Read(j, c);
}

std::shared_ptr<BallFlightConstants> BallFlightConstants::instance() {
  if (!engine::IsAlive(instance_)) instance_ = engine::Resources::Load<BallFlightConstants>("BallFlightConstants");
  return instance_;
}

const BallFlightConstants& BallFlightConstants::Current() {
  if (instance_ != nullptr && instance_->alive()) return *instance_;
  static const BallFlightConstants defaults;
  if (!missingReported_) {
    if (instance()) return *instance_;
    missingReported_ = true;
    engine::Log::Error("BallFlightConstants: the asset is missing; flying with the built-in defaults");
  }
  return defaults;
}
