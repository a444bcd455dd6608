#include "match/kinetic/KineticAnimationInfo.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/JsonFields.h"

engine::Vector3 MoveAnimationInfo::GetAdjustVector(float xAdjust, float zAdjust) const {
  return {xAdjustRange.LerpMinMax(xAdjust), 0.0f, zAdjustRange.LerpMinMax(zAdjust)};
}

namespace {
using engine::json::Fields;
using Checkpoint = KineticAnimationInfo::CheckpointInfo;

const Fields<KineticAnimationInfo>& BaseFields() {
  static const Fields<KineticAnimationInfo> fields =
      Fields<KineticAnimationInfo>()
          .Add("animatorStateName", &KineticAnimationInfo::animatorStateName)
          .Add("clipLength", &KineticAnimationInfo::clipLength)
          .Add("checkpoints", &KineticAnimationInfo::checkpoints);
  return fields;
}

const Fields<MoveAnimationInfo>& MoveFields() {
  static const Fields<MoveAnimationInfo> fields =
      Fields<MoveAnimationInfo>()
          .Include(BaseFields())
          .Add("xAdjustRange", &MoveAnimationInfo::xAdjustRange)
          .Add("zAdjustRange", &MoveAnimationInfo::zAdjustRange)
          .Add("angleAdjustRange", &MoveAnimationInfo::angleAdjustRange)
          .Add("animationSpeedRange", &MoveAnimationInfo::animationSpeedRange)
          .Add("adjustmentsTimeWindow", &MoveAnimationInfo::adjustmentsTimeWindow)
          .Add("positionChange", &MoveAnimationInfo::positionChange)
          .Add("rotationChange", &MoveAnimationInfo::rotationChange);
  return fields;
}
}  // namespace

void from_json(const nlohmann::json& j, Checkpoint& c) {
  static const Fields<Checkpoint> fields = Fields<Checkpoint>()
                                               .Add("positionChange", &Checkpoint::positionChange)
                                               .Add("rotationChange", &Checkpoint::rotationChange)
                                               .Add("hitHandPositionChange", &Checkpoint::hitHandPositionChange)
                                               .Add("time", &Checkpoint::time);
  fields.Read(j, c);
}

void from_json(const nlohmann::json& j, MoveAnimationInfo& info) { MoveFields().Read(j, info); }

void from_json(const nlohmann::json& j, HitAnimationInfo& info) {
  static const Fields<HitAnimationInfo> fields =
      Fields<HitAnimationInfo>()
          .Include(MoveFields())
          .Add("hitPosition", &HitAnimationInfo::hitPosition)
          .Add("handRotationAtHit", &HitAnimationInfo::handRotationAtHit)
          .Add("racketRotationAtHit", &HitAnimationInfo::racketRotationAtHit)
          .Add("hitTime", &HitAnimationInfo::hitTime)
          .Add("xHitAdjustRange", &HitAnimationInfo::xHitAdjustRange)
          .Add("yHitAdjustRange", &HitAnimationInfo::yHitAdjustRange)
          .Add("zHitAdjustRange", &HitAnimationInfo::zHitAdjustRange)
          .Add("minDistanceFromTable", &HitAnimationInfo::minDistanceFromTable);
  fields.Read(j, info);
}

void to_json(nlohmann::json& j, const Checkpoint& c) {
  j = nlohmann::json{{"positionChange", c.positionChange},
                     {"rotationChange", c.rotationChange},
                     {"hitHandPositionChange", c.hitHandPositionChange},
                     {"time", c.time}};
}

void to_json(nlohmann::json& j, const MoveAnimationInfo& info) {
  j = nlohmann::json{{"animatorStateName", info.animatorStateName},
                     {"clipLength", info.clipLength},
                     {"checkpoints", info.checkpoints},
                     {"xAdjustRange", info.xAdjustRange},
                     {"zAdjustRange", info.zAdjustRange},
                     {"angleAdjustRange", info.angleAdjustRange},
                     {"animationSpeedRange", info.animationSpeedRange},
                     {"adjustmentsTimeWindow", info.adjustmentsTimeWindow},
                     {"positionChange", info.positionChange},
                     {"rotationChange", info.rotationChange}};
}

void to_json(nlohmann::json& j, const HitAnimationInfo& info) {
  to_json(j, static_cast<const MoveAnimationInfo&>(info));
  j["hitPosition"] = info.hitPosition;
  j["handRotationAtHit"] = info.handRotationAtHit;
  j["racketRotationAtHit"] = info.racketRotationAtHit;
  j["hitTime"] = info.hitTime;
  j["xHitAdjustRange"] = info.xHitAdjustRange;
  j["yHitAdjustRange"] = info.yHitAdjustRange;
  j["zHitAdjustRange"] = info.zHitAdjustRange;
  j["minDistanceFromTable"] = info.minDistanceFromTable;
}
