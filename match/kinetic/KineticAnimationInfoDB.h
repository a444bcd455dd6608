#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/animation/AnimationCurve.h"
#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticAnimationsStateEnum.h"

// The measured facts of every body animation: the authored asset "KineticAnimationInfoDB",
// measured from the animation set by the developer tools' animation import. Records live in deques, so a
// record made by a get-or-create lookup never moves the ones handed out before.
class KineticAnimationInfoDB : public AssetSingleton<KineticAnimationInfoDB> {
 public:
  // Hand inverse-kinematics weight -> share of the hit-height correction applied in world axes.
  engine::AnimationCurve globalPosInfluenceWithIKWeight;
  std::deque<MoveAnimationInfo> moveAnimations;
  std::deque<HitAnimationInfo> hitAnimations;
  std::deque<MoveAnimationInfo> serveMoveAnimations;
  std::deque<HitAnimationInfo> serveHitAnimations;

  void Init() override {}

  // The first record of that name; null when none.
  const MoveAnimationInfo* GetMoveAnimationByEnum(MoveAnimationsStateEnum value) const;
  // The first record of that name, made (all zero, appended) when missing.
  MoveAnimationInfo* GetOrCreateMoveAnimationByEnum(MoveAnimationsStateEnum value);
  HitAnimationInfo* GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum value);
  MoveAnimationInfo* GetOrCreateServeMoveAnimationByEnum(ServeMoveAnimationsStateEnum value);
  HitAnimationInfo* GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum value);
  // The record from the list the name belongs to, made when missing; null for a value outside
  // the enumeration.
  MoveAnimationInfo* GetOrCreateAnimationByEnum(KineticAnimationsStateEnum value);
  // The first record of that name in the move, hit, serve-move and serve-hit lists, in that order.
  const MoveAnimationInfo* GetAnimation(std::string_view name) const;
  // The general value with the record's name; HopLeftShort when none has it.
  static KineticAnimationsStateEnum GetEnumForAnimation(const KineticAnimationInfo& record);
};

void from_json(const nlohmann::json& j, KineticAnimationInfoDB& db);
void to_json(nlohmann::json& j, const KineticAnimationInfoDB& db);
