#include "match/rules/HitTargetsDefinition.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, HitTargetsDefinition::TargetDefinition& t) {
  using T = HitTargetsDefinition::TargetDefinition;
  static const engine::json::Fields<T> fields = engine::json::Fields<T>()
                                                    .Add("width", &T::width)
                                                    .Add("height", &T::height)
                                                    .Add("x", &T::x)
                                                    .Add("y", &T::y)
                                                    .Add("hitsBeforeContinue", &T::hitsBeforeContinue)
                                                    .Add("text", &T::text)
                                                    .Add("shouldMove", &T::shouldMove)
                                                    .Add("chooseXFromList", &T::chooseXFromList)
                                                    .Add("xList", &T::xList)
                                                    .Add("xSpeedRange", &T::xSpeedRange)
                                                    .Add("ySpeedRange", &T::ySpeedRange)
                                                    .Add("xMovementRange", &T::xMovementRange)
                                                    .Add("yMovementRange", &T::yMovementRange)
                                                    .Add("alternateTopBackSpin", &T::alternateTopBackSpin)
                                                    .Add("chanceForBackspin", &T::chanceForBackspin)
                                                    .Add("topHeight", &T::topHeight)
                                                    .Add("bottomHeight", &T::bottomHeight);
  fields.Read(j, t);
}

void from_json(const nlohmann::json& j, HitTargetsDefinition& d) {
  using D = HitTargetsDefinition;
  static const engine::json::Fields<D> fields =
      engine::json::Fields<D>()
          .Add("xRange", &D::xRange)
          .Add("zRange", &D::zRange)
          .Add("chooseXFromList", &D::chooseXFromList)
          .Add("xList", &D::xList)
          .Add("heightAboveNet", &D::heightAboveNet)
          .Add("strength", &D::strength)
          .Add("delay", &D::delay)
          .Add("ballsAvailable", &D::ballsAvailable)
          .Add("isAttackPointsRelative", &D::isAttackPointsRelative)
          .Add("attackPoints", &D::attackPoints)
          .Custom("hitType",
                  [](const nlohmann::json& v, D& def) {
                    int raw = 0;
                    engine::json::ReadValue(v, raw);
                    if (raw < 0 || raw >= HitParamsDB::kHitTypeCount)
                      throw engine::json::SchemaError("", "not a hit type: " + v.dump());
                    def.hitType = static_cast<HitParamsDB::HitType>(raw);
                  })
          .Add("useMinQuality", &D::useMinQuality)
          .Add("minQuality", &D::minQuality)
          .Add("targets", &D::targets);
  fields.Read(j, d);
}
