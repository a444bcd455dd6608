#include "match/kinetic/KineticAnimationImporter.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/PlayerAnimationSet.h"

namespace {
using engine::Quaternion;
using engine::Vector3;

const engine::AnimationClip* FindClip(const PlayerAnimationSet& set, const std::string& name) {
  for (const engine::AnimationClip& clip : set.clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void Measure(const engine::AnimationClip& clip, const PlayerAnimationSet::ImportSettings& s, MoveAnimationInfo& info) {
  const Vector3 start = clip.RootPositionAt(0.0f);
  const Quaternion toStart = Quaternion::Inverse(clip.RootRotationAt(0.0f));
  info.animatorStateName = clip.name;
  info.clipLength = clip.length;
  for (const engine::AnimationClip::PositionKey& key : clip.root) {
    if (!(key.time > 0.0f) || key.time > clip.length) continue;
    KineticAnimationInfo::CheckpointInfo c;
    c.time = key.time;
    c.positionChange = toStart * (clip.RootPositionAt(key.time) - start);
    c.rotationChange = clip.RootRotationAt(key.time) * toStart;
    c.hitHandPositionChange = toStart * (clip.BonePositionAt(PlayerAnimationSet::kHandBone, key.time) - start);
    info.checkpoints.push_back(c);
  }
  info.xAdjustRange = s.xAdjustRange;
  info.zAdjustRange = s.zAdjustRange;
  info.angleAdjustRange = s.angleAdjustRange;
  info.animationSpeedRange = s.animationSpeedRange;
  info.adjustmentsTimeWindow = s.adjustmentsTimeWindow;
  info.positionChange = toStart * (clip.RootPositionAt(clip.length) - start);
  info.rotationChange = clip.RootRotationAt(clip.length) * toStart;
}

void MeasureHit(const engine::AnimationClip& clip, const PlayerAnimationSet::ImportSettings& s,
                HitAnimationInfo& info) {
  Measure(clip, s, info);
  const Vector3 start = clip.RootPositionAt(0.0f);
  const Quaternion toStart = Quaternion::Inverse(clip.RootRotationAt(0.0f));
  info.hitTime = clip.EventTime(PlayerAnimationSet::kHitEvent);
  if (info.hitTime < 0.0f) {
    engine::Log::Error("KineticAnimationImporter: clip " + clip.name + " has no Hit event");
    info.hitTime = 0.0f;
  }
  info.hitPosition = toStart * (clip.BonePositionAt(PlayerAnimationSet::kRacketBone, info.hitTime) - start);
  info.handRotationAtHit = Quaternion::identity();
  info.racketRotationAtHit = Quaternion::identity();
  info.xHitAdjustRange = s.xHitAdjustRange;
  info.yHitAdjustRange = s.yHitAdjustRange;
  info.zHitAdjustRange = s.zHitAdjustRange;
  info.minDistanceFromTable = s.minDistanceFromTable;
}
}  // namespace

nlohmann::json KineticAnimationImporter::Import(const PlayerAnimationSet& set) {
  nlohmann::json moves = nlohmann::json::array();
  nlohmann::json hits = nlohmann::json::array();
  nlohmann::json serveMoves = nlohmann::json::array();
  nlohmann::json serveHits = nlohmann::json::array();
  for (const PlayerAnimationSet::ImportSettings& s : set.kinetic) {
    const engine::AnimationClip* clip = FindClip(set, s.clip);
    if (clip == nullptr) {
      engine::Log::Error("KineticAnimationImporter: no clip " + s.clip);
      continue;
    }
    if (s.list == PlayerAnimationSet::List::Hit || s.list == PlayerAnimationSet::List::ServeHit) {
      HitAnimationInfo info;
      MeasureHit(*clip, s, info);
      (s.list == PlayerAnimationSet::List::Hit ? hits : serveHits).push_back(info);
    } else {
      MoveAnimationInfo info;
      Measure(*clip, s, info);
      (s.list == PlayerAnimationSet::List::Move ? moves : serveMoves).push_back(info);
    }
  }
  return nlohmann::json{{"globalPosInfluenceWithIKWeight", set.globalPosInfluenceWithIKWeight},
                        {"moveAnimations", moves},
                        {"hitAnimations", hits},
                        {"serveMoveAnimations", serveMoves},
                        {"serveHitAnimations", serveHits}};
}

std::string KineticAnimationImporter::ImportText(const PlayerAnimationSet& set) { return Import(set).dump(2) + "\n"; }
