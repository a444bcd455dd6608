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
