#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// Air and bounce constants of the ball flight: the authored asset "BallFlightConstants".
// A key the asset leaves out keeps the default below. The asset in force is its LoadedSingleton
// (instance(): loaded on first use and again once destroyed; null, logged, when there is none;
// tests put their own constants in force with SetInstance).
class BallFlightConstants : public engine::ScriptableObject, public LoadedSingleton<BallFlightConstants> {
 public:
  // Air density, kg/m³ (lift and drag).
  float airDensity = 1.2f;
  float dragCoeff = 0.5f;
  float liftCoeff = 0.3f;
  // Bounce on the table.
  float coeffRestitution = 0.7f;
  float coeffFriction = 0.17f;
  float hysteresisFactor = 0.02f;
  // Bounce on the net.
  float coeffRestitutionNet = 0.3f;
  float netElasticityFactor = 10.0f;
  float netFrictionFactor = 0.2f;
  // Degrees.
  float maxNetBendingAngle = 30.0f;
  float maxNetBendingHeightInRadiusMultiples = 2.0f;
  // How far the net reaches past each side line of the table (its posts), metres.
  float netPostOverhang = 0.1525f;

  static constexpr const char* kAssetName = "BallFlightConstants";

  // The asset, or the defaults above when it cannot be loaded (an error logged once per engine
  // lifetime, after which it stops asking for the asset). Flight code reads the constants through
  // this, so a missing asset never stops a rally; one load when the asset is in force.
  static const BallFlightConstants& Current();
};

void from_json(const nlohmann::json& j, BallFlightConstants& c);
