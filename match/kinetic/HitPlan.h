#pragma once

#include <memory>

#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticPlan.h"
#include "match/shot/HitParamsDB.h"
#include "match/shot/PlayerSkillType.h"

class HitAnimationInfo;

// One candidate stroke of a player's stroke lists.
struct HitAnimationParams {
  HitAnimationsStateEnum hitEnum = HitAnimationsStateEnum::BackhandTopspin1Hit1;
  int group = 0;  // lower groups are preferred
  bool useHitFromDB = true;
  HitParamsDB::HitType type = HitParamsDB::HitType::TopspinHit;
  PlayerSkillType skillType = PlayerSkillType::Attack;
  float strength = 0;
  FloatRange strengthRange;
  float heightAboveNet = 0;
  FloatRange heightAboveNetRange;
  float spin = 0;
  FloatRange spinRange;
  bool bounceOff = false;
  float maxPower = 0;
  bool minPowerOn = false;
  float minPowerAddition = 0;
  FloatRange hitSpeedRange;
  float powerStrength = 0.5f;
  float powerHeight = 0.2f;
  bool useHeightMinMax = false;
  FloatRange heightMin;
  FloatRange heightMax;
};

// How a player means to hit the incoming ball with one stroke.
struct HitPlan {
  const HitAnimationInfo* hitInfo = nullptr;  // the stroke animation, owned by the animation database
  std::shared_ptr<const KineticPlan::AnimSearchSolution> animSearchSolution;  // moves before the stroke
  float moveAnimSpeed = 0;
  float hitAnimSpeed = 0;
  engine::Vector3 startAnimPosition;  // where the body stands when the stroke starts
  HitAnimationParams hitParams;
  float hitFlightTime = 0;  // sequence time of the hit
  KineticPlan::HitPoint hitPoint;
  int hitIndex = 0;  // index of hitParams in its list
  float speed = 0;   // walking speed needed, 0 for a lunge
  KineticPlan::TransformState startState;
  engine::Vector3 directionToHit;
};
