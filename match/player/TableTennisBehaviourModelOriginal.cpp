#include "match/player/TableTennisBehaviourModelOriginal.h"

#include <algorithm>
#include <cmath>

#include "core/ZbDebug.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/ball/PhysicsBall.h"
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
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

const engine::Color kLoopColour(0.0f, 0.8196079f, 1.0f, 1.0f);
const engine::Color kWideColour(1.0f, 0.0f, 0.0f, 1.0f);

float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

TableTennisBehaviourModelOriginal::HitBallReturn TableTennisBehaviourModelOriginal::HitBall(const HitBallInput& in) {
  HitBallReturn out;
  if (!in.player || !in.ball) return out;
  TableTennisHumanPlayer& player = *in.player;
  PhysicsBall& b = *in.ball;
  FlightSequence& seq = b.flightSequence;
  const bool isServe = in.isServe;
  if (!(isServe || seq.isActive() || b.isBallInGame())) return out;
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  if (!db) return out;
  const HitParamsDB::HitType type = isServe            ? HitParamsDB::HitType::Serve
                                    : in.chosenHitPlan ? in.chosenHitPlan->hitParams.type
                                                       : HitParamsDB::HitType::TopspinHit;
  const HitParamsDB::Hit* hitDef = db->GetHit(type);
  if (hitDef == nullptr || (!isServe && !in.chosenHitPlan)) return out;

  MatchDisplay* shown = in.showMessages ? player.display() : nullptr;
  if (shown != nullptr) shown->HideHitPointMarker();
  const Vector3 p = in.ballPosition;
  float lead = 0.0f;
  if (isServe) {
    b.HitOnServe();
  } else if (in.hit != nullptr) {
    lead = std::max(in.hit->flightTimeWhenHit - seq.flightTime, 0.0f);
  }
  b.SetPosition(p);

  const float timing = in.timing;
  const float simStep = isServe ? 0.01f : 0.1f;
  const PlayerSkillType asked = isServe ? PlayerSkillType::Attack : PlayerSkillType::Defence;
  const PlayerSkillType attackSkill = isServe ? PlayerSkillType::Serve : hitDef->skillType;
  const float power = in.power;
  const float d = isServe ? 0.0f : player.GetSkillDifference(b, power, type, asked);
  const float maxTiming = in.maxTime;

  float quality = 0.0f;
  engine::Color colour;
  if (const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(timing, d, maxTiming, *db)) {
    if (ZbDebug::enabled()) {
      ZbDebug::DebugLog("Time Till hit " + std::to_string(maxTiming) + " timing " + std::to_string(timing) +
                        " skillDifference " + std::to_string(d) + " trange " + band->message);
    }
    out.timingMessage = band->message;
    colour = band->color;
    quality = band->GetQuality(db->timing.GetNormTiming(timing, maxTiming), d, *db);
  }
  out.timingColor = colour;
  out.timingQuality = quality;
  if (!isServe && shown != nullptr) shown->SetBallFollowerColor(colour, 0);
  greatShotsInARow = 0;

  MatchControllerInterface* m = player.matchInterface();
  const HitParamsDB::HitParams hp = hitDef->GetHitParams(power, 0.0f, m != nullptr ? m->shotsInPoint() : 0);
  HitParameters record;
  record.attackPoints = player.GetSkillPoints(attackSkill);
  engine::Log::Info({"Attack Skill Type ", std::to_string(static_cast<int>(attackSkill)), " points ",
                     std::to_string(record.attackPoints)});
  record.reductionFactor = hp.skillPointsReductionFactor;
  record.opponentDefensePoints = hp.opponentDefensePoints;
  record.quality = 0.0f;
  if (shown != nullptr) shown->SetQualityRanges(d, timing, maxTiming, true);

  const LoopParams& loop = player.loopParams;
  const bool loopDue = (loop.greatShotsTillLoop > 0 && greatShotsInARow > loop.greatShotsTillLoop) ||
                       loop.chanceToUse > static_cast<float>(engine::Random::Range(0, 100));
  float height = hp.heightAboveNet;
  float spin = hp.spin;
  RacketAdapter* racket = in.racket;
  if (!hp.shouldMissShot && hp.racketInfluenceGreen > 0.0f && racket != nullptr && !racket->isNull() && !isServe) {
    height *= racket->heightMult();
    if (spin > 0.0f) {
      spin *= racket->topspinMult();
      if (loopDue) {
        greatShotsInARow = 0;
        if (loop.useAttackPointMult) record.attackPoints *= loop.attackPointMult;
        if (shown != nullptr) shown->ShowQualityLabel("LOOP", kLoopColour, in.hitPosition);
        spin += 30.0f;
        if (shown != nullptr) shown->SetBallFollowerColor(kLoopColour, 1);
      }
    }
  }

  const float curve = in.ortogonalDistance;
  const float hw = Table::halfwidth;
  Vector3 a = in.positionToAimFor;
  bool missWide = false;
  if (!hp.canMissSide) {
    const float c = a.x + hp.xRandomRange * hw;
    if (std::fabs(a.x) <= hw) {
      a.x = std::clamp(c, -hw, hw);
    } else {
      missWide = true;
      a.x = c;
    }
  }
  a.x = std::clamp(a.x, -1.5f * hw, 1.5f * hw);

  // The stroke's own speed interval and step, passed to the search: the shared search keeps what
  // its other users set.
  using Search = FlightInitialConditionsSearch;
  Search& search = Search::instance();
  Search::SearchBoundaryFloat speeds = search.velocityMagnitudeBoundaries;
  speeds.min = 0.0f;
  speeds.max = 25.0f;
  search.Setup(engine::Vector3::Normalize(Vector3Ex::Flat(a - p)), p);
  const bool likelyMiss = std::fabs(a.x) > hw || hp.strength > 1.0f || hp.shouldMissShot;
  const StrokeLaunch found =
      StrokeLaunch::Find(search, height, p, spin, isServe, speeds, likelyMiss, hp.strength, simStep);
  const float angle = found.angle;
  const float speed = found.speed;
  if (hp.canMissSide) {
    search.Setup(engine::Vector3::Normalize(Vector3Ex::Flat(a - p + Vector3(hp.xRandomRange * hw, 0.0f, 0.0f))), p);
  }
  const Vector3 extraSpin = std::fabs(curve) > 0.3f && isServe && in.canHaveSpinShotsInServe
                                ? Vector3(0.0f, 30.0f * SignOf(curve), 0.0f)
                                : Vector3::zero();
  const FlightParams launch = search.GetInitialConditions(speed, angle, spin, extraSpin);
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, search.symFlight);
  sim.deltaTime = simStep;
  if (hp.range != nullptr) {
    if (const HitParamsDB::SoundClip* clip = hp.range->GetClip()) player.PlaySound(*clip, 1.0f);
  }
  const BallStrike strike(player, b, isServe);
  strike.Launch(FlightSimulator::instance(), sim, record, lead, BallStrike::Lead::AfterStamp);

  player.ball.Reset();
  if (hp.shouldMissShot && m != nullptr) m->PlayerWillMissShot(player);

  const Vector3 from = player.playerPosition();
  Vector3 target = from;
  float time = 0.0f;
  if (hp.returnSpeed > 0.0f && in.moveSpeed > 0.0f) {
    const float side = static_cast<float>(player.tableSide);
    const float tz =
        std::min(std::fabs((hp.returnZAdjust + std::fabs(from.z)) * side), 2.0f * Table::halfLength) * side;
    target = {hp.returnXAdjust * from.x, 0.0f, tz};
    time = Vector3Ex::Flat(target - from).magnitude() / (hp.returnSpeed * in.moveSpeed);
    player.movePlan.MoveToPosition(from, target, nullptr, time, 0.0f, nullptr);
    if (const engine::Ref<KineticPlan> plan = player.kineticPlan()) {
      if (auto* serveHit = plan->GetFirstElementOfType<KineticServeHitElement>()) serveHit->canMove = false;
    }
  }
  if (player.collectHitValues) player.hitValues.push_back(timing);
  if (shown != nullptr) {
    const bool reachesOtherHalf = seq.GetStageThatStartsFromTableSide(-static_cast<float>(player.tableSide)) != nullptr;
    if (missWide || (!hp.shouldMissShot && !reachesOtherHalf)) {
      shown->ShowQualityLabel("Wide", kWideColour, in.hitPosition);
      shown->SetBallFollowerColor(kWideColour, 0);
    }
    if (!missWide && player.showPoints && shown->HasPointsLabel(player.teamTag)) {
      const int points = static_cast<int>(
          std::floor(record.reductionFactor * (record.attackPoints - record.opponentDefensePoints + 1.0f) * 10.0f));
      shown->ShowPoints(player.teamTag, points, b.position(), colour);
    }
  }
  if (likelyMiss) player.ball = in.ball;

  HitBallParamsPhysicsFlight& report = out.physicsFlight;
  report.initFlightParams = launch;
  report.hitParams = record;
  report.hitTiming = timing;
  report.maxTiming = maxTiming;
  report.movePlan = {from, target, time, 0.0f};
  report.simDeltaTime = simStep;
  report.isServe = isServe;
  report.hitType = static_cast<int>(type);
  report.power = power;
  report.quality = 0.0f;
  report.missWide = missWide;
  report.skillDifference = d;
  report.shouldMissShot = false;
  strike.Report(report);
  out.success = true;
  return out;
}
