#include "match/flight/BallFlightConstants.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Services.h"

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
  // Values beyond these fly no ball: a negative drag speeds it up, a restitution above 1 makes
  // every bounce higher, and huge factors overflow the steps into NaN positions.
  using engine::json::RequireWithin;
  RequireWithin("airDensity", c.airDensity, 0.0, 10.0);
  RequireWithin("dragCoeff", c.dragCoeff, 0.0, 5.0);
  RequireWithin("liftCoeff", c.liftCoeff, 0.0, 5.0);
  RequireWithin("coeffRestitution", c.coeffRestitution, 0.0, 1.0);
  RequireWithin("coeffFriction", c.coeffFriction, 0.0, 1.0);
  RequireWithin("hysteresisFactor", c.hysteresisFactor, 0.0, 1.0);
  RequireWithin("coeffRestitutionNet", c.coeffRestitutionNet, 0.0, 1.0);
  RequireWithin("netElasticityFactor", c.netElasticityFactor, 0.0, 1000.0);
  RequireWithin("netFrictionFactor", c.netFrictionFactor, 0.0, 1.0);
  RequireWithin("maxNetBendingAngle", c.maxNetBendingAngle, 0.0, 90.0);
  RequireWithin("maxNetBendingHeightInRadiusMultiples", c.maxNetBendingHeightInRadiusMultiples, 0.0, 100.0);
  RequireWithin("netPostOverhang", c.netPostOverhang, 0.0, 1.0);
}

namespace {

// Kept in engine::Services: set once Current() has fallen back to the defaults.
struct MissingAssetReport {
  bool reported = false;
};

}  // namespace

const BallFlightConstants& BallFlightConstants::Current() {
  if (const BallFlightConstants* kept = FindInstance(); kept != nullptr && kept->alive()) return *kept;
  static const BallFlightConstants defaults;
  MissingAssetReport& missing = engine::Services::GetOrPut<MissingAssetReport>();
  if (!missing.reported) {
    if (std::shared_ptr<BallFlightConstants> loaded = instance()) return *loaded;
    missing.reported = true;
    engine::Log::Error("BallFlightConstants: the asset is missing; flying with the built-in defaults");
  }
  return defaults;
}
