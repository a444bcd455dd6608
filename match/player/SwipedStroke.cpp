#include "match/player/SwipedStroke.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/ZbDebug.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/ball/PhysicsBall.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticPlan.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/player/BallStrike.h"
#include "match/player/StrokeLaunch.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

// The stroke's own speed interval of the launch search.
constexpr float kStrokeMinSpeed = 0.0f;
constexpr float kStrokeMaxSpeed = 25.0f;
// Simulation steps of a serve's and of a rally stroke's search and flight.
constexpr float kServeStep = 0.01f;
constexpr float kRallyStep = 0.1f;

float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

const engine::Color kLoopColour(0.0f, 0.8196079f, 1.0f, 1.0f);
const engine::Color kLuckyColour(0.0f, 0.0f, 1.0f, 1.0f);
const engine::Color kWideColour(1.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

int SwipedStrokeResult::Points() const {
  return static_cast<int>(
      std::floor(record.reductionFactor * (record.attackPoints - record.opponentDefensePoints + 1.0f) * 10.0f));
}

HitBallParamsPhysicsFlight SwipedStrokeResult::Report() const {
  HitBallParamsPhysicsFlight report;
  report.initFlightParams = launch;
  report.hitParams = record;
  report.hitTiming = timing;
  report.maxTiming = maxTiming;
  report.movePlan = moveBack;
  report.simDeltaTime = simDeltaTime;
  report.isServe = isServe;
  report.hitType = static_cast<int>(hitType);
  report.power = power;
  report.quality = 0.0f;
  report.missWide = missWide;
  report.skillDifference = skillDifference;
  report.shouldMissShot = false;
  return report;
}

namespace {

// The ball at the stroke: a serve is marked as struck, and the ball stands where it is struck. The
// lead is how far the swing's hit element runs ahead of the ball's flight (none on a serve).
float PlaceBall(PhysicsBall& b, const SwipedStroke::Input& in) {
  float lead = 0.0f;
  if (in.isServe) {
    b.HitOnServe();
  } else if (in.hit != nullptr) {
    lead = std::max(in.hit->flightTimeWhenHit - b.flightSequence.flightTime, 0.0f);
  }
  b.SetPosition(in.ballPosition);
  return lead;
}

// The swipe's timing rated against its band: the band, its colour and its quality, kept on the
// player when the policy says so, and the count of great strokes towards a loop.
void RateTiming(SwipedStrokeResult& r, TableTennisHumanPlayer& player, const PhysicsBall& b,
                const SwipedStroke::Input& in, const SwipedStroke::Policy& policy, const HitParamsDB& db,
                int& greatShotsInARow) {
  const bool isServe = in.isServe;
  const PlayerSkillType asked = isServe ? PlayerSkillType::Attack : PlayerSkillType::Defence;
  const float timing = in.timing;
  const float maxTiming = in.maxTiming;
  const float d = isServe ? 0.0f : player.GetSkillDifference(b, in.power, r.hitType, asked);
  r.timing = timing;
  r.maxTiming = maxTiming;
  r.power = in.power;
  r.skillDifference = d;

  float quality = 0.0f;
  const HitParamsDB::TimingRange* band = db.timing.GetTimingRange(timing, d, maxTiming, db);
  if (band != nullptr) {
    if (ZbDebug::enabled()) {
      ZbDebug::DebugLog("Time Till hit " + std::to_string(maxTiming) + " timing " + std::to_string(timing) +
                        " skillDifference " + std::to_string(d) + " trange " + band->message);
    }
    quality = band->GetQuality(db.timing.GetNormTiming(timing, maxTiming), d, db);
  }
  r.band = band;
  r.colour = band != nullptr ? band->color : in.colourWithoutBand;
  r.quality = quality;
  if (policy.keepsPlayerState) {
    if (band != nullptr) {
      player.lastTimingMessage = band->message;
      player.lastTimingColour = band->color;
    }
    player.lastHitQuality = quality;
  }
  greatShotsInARow = policy.countsGreatShots && !isServe && quality > 2.0f ? greatShotsInARow + 1 : 0;
}

// The shot the tables give for the power and the quality, in the result's record; the racket
// raises its height and topspin, and a loop that is due raises the topspin further.
struct ShapedShot {
  HitParamsDB::HitParams params;
  float height = 0;
  float spin = 0;
};

ShapedShot ShapeShot(SwipedStrokeResult& r, TableTennisHumanPlayer& player, const SwipedStroke::Input& in,
                     const SwipedStroke::Policy& policy, const HitParamsDB::Hit& hitDef, int& greatShotsInARow) {
  const bool isServe = in.isServe;
  const PlayerSkillType attackSkill = isServe ? PlayerSkillType::Serve : hitDef.skillType;
  MatchControllerInterface* m = player.matchInterface();
  const float shapedBy = policy.qualityShapesShot ? r.quality : 0.0f;
  ShapedShot shot{hitDef.GetHitParams(in.power, shapedBy, m != nullptr ? m->shotsInPoint() : 0)};
  const HitParamsDB::HitParams& hp = shot.params;
  HitParameters& record = r.record;
  record.attackPoints = player.GetSkillPoints(attackSkill);
  if (ZbDebug::enabled()) {
    engine::Log::Info({"Attack Skill Type ", std::to_string(static_cast<int>(attackSkill)), " points ",
                       std::to_string(record.attackPoints)});
  }
  record.reductionFactor = hp.skillPointsReductionFactor;
  record.opponentDefensePoints = hp.opponentDefensePoints;
  record.quality = shapedBy;
  r.shouldMissShot = hp.shouldMissShot;

  const LoopParams& loop = player.loopParams;
  const bool loopDue = (loop.greatShotsTillLoop > 0 && greatShotsInARow > loop.greatShotsTillLoop) ||
                       loop.chanceToUse > static_cast<float>(engine::Random::Range(0, 100));
  shot.height = hp.heightAboveNet;
  shot.spin = hp.spin;
  if (!hp.shouldMissShot && hp.racketInfluenceGreen > 0.0f) {
    RacketAdapter* racket = policy.playersEquipment ? &player.racket() : in.racket;
    if (racket != nullptr && !racket->isNull() && !isServe) {
      shot.height *= racket->heightMult();
      if (shot.spin > 0.0f) {
        shot.spin *= racket->topspinMult();
        if (loopDue) {
          greatShotsInARow = 0;
          if (loop.useAttackPointMult) record.attackPoints *= loop.attackPointMult;
          r.loop = true;
          shot.spin += 30.0f;
        }
      }
    }
  }
  return shot;
}

// The aim point: it follows the swipe (or is the input's), stays on the table unless the shot
// may go wide, where the player's luck may pull it back; never further than half a table wide.
Vector3 Aim(SwipedStrokeResult& r, TableTennisHumanPlayer& player, const SwipedStroke::Input& in,
            const SwipedStroke::Policy& policy, const HitParamsDB::HitParams& hp) {
  const float hw = Table::halfwidth;
  Vector3 a = policy.aimsBySwipe
                  ? player.GetPositionToAimFor(in.ballPosition, hp.strength, hp.xRange, hp.xRange2, in.swipeDirection)
                  : in.aimPoint;
  bool missWide = false;
  if (!hp.canMissSide) {
    const float c = a.x + hp.xRandomRange * hw;
    if (std::fabs(a.x) <= hw) {
      a.x = std::clamp(c, -hw, hw);
    } else if (policy.luckyReturns && !hp.shouldMissShot &&
               player.luckShotPercent > static_cast<float>(engine::Random::Range(0, 100))) {
      r.lucky = true;
      a.x = std::clamp(c, -hw, hw);
    } else {
      missWide = true;
      a.x = c;
    }
  }
  a.x = std::clamp(a.x, -1.5f * hw, 1.5f * hw);
  r.aim = a;
  r.missWide = missWide;
  return a;
}

// The launch towards the aim: the stroke's own speed interval and step go to the search with the
// call, so the search keeps what its other users set. Gives the flight the simulator records.
FlightSimulator::SequenceSimulationParams FindLaunch(SwipedStrokeResult& r, const SwipedStroke::Input& in,
                                                     const ShapedShot& shot, bool likelyMiss, float simStep) {
  const HitParamsDB::HitParams& hp = shot.params;
  const Vector3 p = in.ballPosition;
  const Vector3 a = r.aim;
  const float hw = Table::halfwidth;
  FlightInitialConditionsSearch& search = *in.search;
  FlightInitialConditionsSearch::SearchBoundaryFloat speeds = search.velocityMagnitudeBoundaries;
  speeds.min = kStrokeMinSpeed;
  speeds.max = kStrokeMaxSpeed;
  search.Setup(engine::Vector3::Normalize(Vector3Ex::Flat(a - p)), p);
  const StrokeLaunch found =
      StrokeLaunch::Find(search, shot.height, p, shot.spin, in.isServe, speeds, likelyMiss, hp.strength, simStep);
  if (hp.canMissSide) {
    search.Setup(engine::Vector3::Normalize(Vector3Ex::Flat(a - p + Vector3(hp.xRandomRange * hw, 0.0f, 0.0f))), p);
  }
  const float curve = in.swipeCurve;
  const Vector3 extraSpin = std::fabs(curve) > 0.3f && in.isServe && in.canHaveSpinShotsInServe
                                ? Vector3(0.0f, 30.0f * SignOf(curve), 0.0f)
                                : Vector3::zero();
  r.launch = search.GetInitialConditions(found.speed, found.angle, shot.spin, extraSpin);
  r.simDeltaTime = simStep;
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(r.launch, search.symFlight);
  sim.deltaTime = simStep;
  if (hp.range != nullptr) r.clip = hp.range->GetClip();
  return sim;
}

// The walk back after the stroke, towards the shot's return point at its return speed; a serve's
// hit element stops moving the player. None without a return speed (or a walking speed).
void WalkBack(SwipedStrokeResult& r, TableTennisHumanPlayer& player, const SwipedStroke::Input& in,
              const SwipedStroke::Policy& policy, const HitParamsDB::HitParams& hp) {
  const Vector3 from = player.playerPosition();
  Vector3 target = from;
  float time = 0.0f;
  if (hp.returnSpeed > 0.0f && (policy.playersEquipment || in.walkSpeed > 0.0f)) {
    const float side = static_cast<float>(player.tableSide);
    const float tz =
        std::min(std::fabs((hp.returnZAdjust + std::fabs(from.z)) * side), 2.0f * Table::halfLength) * side;
    target = {hp.returnXAdjust * from.x, 0.0f, tz};
    time = Vector3Ex::Flat(target - from).magnitude() /
           (hp.returnSpeed * (policy.playersEquipment ? player.moveSpeed() : in.walkSpeed));
    player.movePlan.MoveToPosition(from, target, nullptr, time, 0.0f, nullptr);
    if (const engine::Ref<KineticPlan> plan = player.kineticPlan()) {
      if (auto* serveHit = plan->GetFirstElementOfType<KineticServeHitElement>()) serveHit->canMove = false;
    }
  }
  r.moveBack = {from, target, time, 0.0f};
}

}  // namespace

SwipedStrokeResult SwipedStroke::Play(TableTennisHumanPlayer& player, engine::Ref<PhysicsBall> ball, const Input& in,
                                      const Policy& policy, int& greatShotsInARow) {
  SwipedStrokeResult r;
  if (!ball) return r;
  if (in.search == nullptr || in.simulator == nullptr) {
    engine::Log::Error("SwipedStroke: no launch search or flight simulator; the stroke is not played");
    return r;
  }
  PhysicsBall& b = *ball;
  FlightSequence& seq = b.flightSequence;
  const bool isServe = in.isServe;
  if (!(isServe || seq.isActive() || b.isBallInGame())) return r;
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  if (!db) return r;
  const HitParamsDB::HitType type = isServe              ? HitParamsDB::HitType::Serve
                                    : in.plan != nullptr ? in.plan->hitParams.type
                                                         : HitParamsDB::HitType::TopspinHit;
  const HitParamsDB::Hit* hitDef = db->GetHit(type);
  if (hitDef == nullptr || (!isServe && in.plan == nullptr)) return r;
  r.struck = true;
  r.isServe = isServe;
  r.hitType = type;
  if (policy.keepsPlayerState) player.ballFlyingTowardsMe = false;

  const float lead = PlaceBall(b, in);
  RateTiming(r, player, b, in, policy, *db, greatShotsInARow);
  const ShapedShot shot = ShapeShot(r, player, in, policy, *hitDef, greatShotsInARow);
  const HitParamsDB::HitParams& hp = shot.params;
  const Vector3 a = Aim(r, player, in, policy, hp);
  const bool likelyMiss = std::fabs(a.x) > Table::halfwidth || hp.strength > 1.0f || hp.shouldMissShot;
  const float simStep = isServe ? kServeStep : kRallyStep;
  const FlightSimulator::SequenceSimulationParams sim = FindLaunch(r, in, shot, likelyMiss, simStep);

  // The strike: the ball flies, the player lets go of it and of the swipe, and walks back.
  const BallStrike strike(player, b, isServe);
  strike.Launch(*in.simulator, sim, r.record, lead, BallStrike::Lead::AfterStamp);
  player.ball.Reset();
  MatchControllerInterface* m = player.matchInterface();
  if (hp.shouldMissShot && m != nullptr) m->PlayerWillMissShot(player);
  if (policy.keepsPlayerState) {
    player.isInGesture = false;
    player.gestureTracker.Clear();
  }
  WalkBack(r, player, in, policy, hp);
  if (player.collectHitValues) player.hitValues.push_back(in.timing);
  r.reachesOtherHalf = seq.GetStageThatStartsFromTableSide(-static_cast<float>(player.tableSide)) != nullptr;
  React(r, in, player, b);
  // A likely miss stays this player's ball.
  if (likelyMiss) player.ball = ball;
  if (likelyMiss && policy.showsLikelyMiss) ShowLikelyMiss(player, seq, simStep);
  strike.Report(r.Report());
  return r;
}

void SwipedStroke::ShowLikelyMiss(TableTennisPlayerBase& player, const FlightSequence& seq, float simStep) {
  MatchCameraInterface* camera = player.camera();
  if (camera == nullptr) return;
  const FlightSequence::FlightPlanStage* stage =
      seq.GetStageThatStartsFromTableSide(-static_cast<float>(player.tableSide));
  if (stage == nullptr) stage = seq.stageCount() > 0 ? &seq.stage(0) : nullptr;
  if (stage == nullptr || stage->flight == nullptr) return;
  const float t = stage->flight->GetMaxTimeWhenCrossesPlane(Table::tabletopy, stage->duration, simStep);
  if (t < 0.0f) return;
  const float at = t + stage->startTime;
  const Vector3 q = seq.PositionAt(at);
  const float ex = (std::fabs(q.x) - Table::halfwidth) / Table::halfwidth;
  const float ez = (std::fabs(q.z) - Table::halfLength) / Table::length;
  if (std::max(ex, ez) >= 0.2f && std::fabs(q.z) <= Table::halfLength) return;
  engine::Log::Info("BallMissTable");
  player.ChangeCameraSituationThenRegularPlay(GameplayIntervalType::BallMissTable,
                                              camera->matchTimeScale() * (at - seq.flightTime));
}

void SwipedStroke::React(const SwipedStrokeResult& r, const Input& in, TableTennisHumanPlayer& player,
                         const PhysicsBall& ball) {
  MatchDisplay* shown = in.display;
  if (shown != nullptr) {
    shown->HideHitPointMarker();
    if (!r.isServe) shown->SetBallFollowerColor(r.colour, 0);
    shown->SetQualityRanges(r.skillDifference, r.timing, r.maxTiming, true);
    if (r.loop) {
      shown->ShowQualityLabel("LOOP", kLoopColour, in.labelPosition);
      shown->SetBallFollowerColor(kLoopColour, 1);
    }
    if (r.lucky) {
      shown->ShowQualityLabel("Lucky", kLuckyColour, in.labelPosition);
      shown->SetBallFollowerColor(kLuckyColour, 0);
    }
  }
  if (r.clip != nullptr) player.PlaySound(*r.clip, 1.0f);
  if (shown == nullptr) return;
  if (r.missWide || (!r.shouldMissShot && !r.reachesOtherHalf)) {
    shown->ShowQualityLabel("Wide", kWideColour, in.labelPosition);
    shown->SetBallFollowerColor(kWideColour, 0);
  }
  if (!r.missWide && player.showPoints && shown->HasPointsLabel(player.teamTag)) {
    shown->ShowPoints(player.teamTag, r.Points(), ball.position(), r.colour);
  }
}
