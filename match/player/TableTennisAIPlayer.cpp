#include "match/player/TableTennisAIPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ComponentExtensions.h"
#include "core/Seam.h"
#include "core/ZbDebug.h"
#include "core/ZbGameTime.h"
#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticPlan.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/player/BallStrike.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/PlayerSources.h"
#include "match/setup/MatchOpponent.h"
#include "match/setup/MatchParameters.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

constexpr float kServeStep = 0.01f;
constexpr float kReturnStep = 0.1f;

}  // namespace

TableTennisAIPlayer::TableTennisAIPlayer() { search.symFlight = &symFlight; }

// ---- Definition, equipment and skills

const MatchOpponent* TableTennisAIPlayer::careerOpponent() const {
  const std::shared_ptr<MatchParameters::MatchParams>& params = MatchParameters::InitParameters();
  return params ? params->opponentDefinition.get() : nullptr;
}

const TTAiPlayerDefinition& TableTennisAIPlayer::definition() {
  if (!definition_) {
    const std::shared_ptr<TTAiPlayerDefinitions> defs = TTAiPlayerDefinitions::instance();
    const TTAiPlayerDefinition* found = defs ? defs->GetDefinition(aiDefinition.index) : nullptr;
    if (found == nullptr) {
      engine::Log::Error("TableTennisAIPlayer: no computer-player definitions; playing with the defaults");
      definition_.emplace();
    } else {
      definition_ = *found;
    }
  }
  return *definition_;
}

int TableTennisAIPlayer::scoreDifference() {
  MatchControllerInterface* m = matchInterface();
  return m != nullptr ? static_cast<int>(m->GetScoreDifference(teamTag)) : 0;
}

const RacketAdapter* TableTennisAIPlayer::racket() {
  if (!racketLooked_) {
    racketLooked_ = true;
    const MatchOpponent* opponent = careerOpponent();
    racket_ = opponent != nullptr ? Seam<PlayerSources>::Value().RacketWithId(opponent->RacketId()) : nullptr;
  }
  return racket_.get();
}

const ShoeAdapter* TableTennisAIPlayer::shoe() {
  if (!shoeLooked_) {
    shoeLooked_ = true;
    const MatchOpponent* opponent = careerOpponent();
    shoe_ = opponent != nullptr ? Seam<PlayerSources>::Value().ShoeWithId(opponent->ShoeId())
                                : Seam<PlayerSources>::Value().FirstShoe();
  }
  return shoe_.get();
}

float TableTennisAIPlayer::GetSkillPoints(PlayerSkillType type) {
  const MatchOpponent* opponent = careerOpponent();
  const float value = opponent != nullptr ? opponent->SkillValue(type) : skillPoints;
  const std::shared_ptr<MatchParameters::MatchParams>& params = MatchParameters::InitParameters();
  return params ? value * params->skillPointsScale + params->skillPointsOffset : value;
}

int TableTennisAIPlayer::shotsInPoint() {
  MatchControllerInterface* m = matchInterface();
  return m != nullptr ? m->shotsInPoint() : 0;
}

float TableTennisAIPlayer::GetSpeed(int n) {
  if (const MatchOpponent* opponent = careerOpponent()) {
    if (const ShoeAdapter* s = shoe()) {
      const float endurance = opponent->EnduranceMult() > 0.0f ? opponent->EnduranceMult() : 1.0f;
      return s->GetSpeed(static_cast<float>(n) / endurance) * opponent->SpeedMult();
    }
  }
  const TTAiPlayerDefinition& d = definition();
  // With no shots to tire over, the speed is the tired one from the first shot.
  if (!(d.shotsToMinSpeed > 0.0f)) return d.speedRange.min;
  return d.speedRange.Lerp(1.0f - static_cast<float>(n) / d.shotsToMinSpeed);
}

float TableTennisAIPlayer::GetJumpSpeed(int n) {
  if (careerOpponent() != nullptr) {
    if (const ShoeAdapter* s = shoe()) return s->GetJumpSpeed(n);
  }
  const TTAiPlayerDefinition& d = definition();
  if (!(d.shotsToMinSpeed > 0.0f)) return d.jumpSpeedRange.min;
  return d.jumpSpeedRange.Lerp(1.0f - static_cast<float>(n) / d.shotsToMinSpeed);
}

// ---- Set-up and the match's hooks

void TableTennisAIPlayer::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> newMatch,
                               bool newCanAlwaysHit) {
  TableTennisPlayerBase::Init(newTeamTag, newTableSide, newMatch, newCanAlwaysHit);
  if (const MatchOpponent* opponent = careerOpponent()) {
    aiDefinition.index = opponent->AiDefinitionIndex();
  }
  definition_.reset();
  racketLooked_ = shoeLooked_ = false;
  definition();
}

Vector3 TableTennisAIPlayer::serveCentralPosition() const {
  return {kServeCentralX, 0.0f, static_cast<float>(tableSide) * kServeCentralZ};
}

void TableTennisAIPlayer::CancelMovePlan() {
  movePlan.isActive = false;
  if (animController) {
    if (const engine::Ref<engine::Animator> animator = animController->cachedAnimator()) {
      animator->SetFloat("SpeedX", 0.0f);
      animator->SetFloat("SpeedY", 0.0f);
    }
  }
}

void TableTennisAIPlayer::AwaitServe() {
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
  SetPlayerPosition(serveCentralPosition());
  CancelMovePlan();
}

void TableTennisAIPlayer::BallRemovedFromGame() {
  CancelMovePlan();
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
}

void TableTennisAIPlayer::StartMoveIntoServe() {
  CancelMovePlan();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan) return;
  plan->CancelAll(true);
  if (animController) animController->FillStartServePlan(serveCentralPosition(), *plan);
}

void TableTennisAIPlayer::OpponentChosenHitPlan(TableTennisPlayerBase& opponent,
                                                const PlayerAnimationsController::HitPlan& plan) {
  TableTennisPlayerBase::OpponentChosenHitPlan(opponent, plan);
  if (plan.hitParams.type != HitParamsDB::HitType::Smash || !struckBall_ || !struckBall_->isBallInGame()) return;
  const Vector3 from = playerPosition();
  const Vector3 target(0.0f, 0.0f, 2.0f * Table::halfLength * static_cast<float>(tableSide));
  const float speed = GetSpeed(shotsInPoint());
  const float time = speed > 0.0f ? Vector3Ex::Flat(target - from).magnitude() / speed : 0.0f;
  movePlan.MoveToPosition(from, target, nullptr, time, 0.0f, nullptr);
}

// ---- Serve

void TableTennisAIPlayer::StartServe(MatchBall& matchBall) {
  CancelMovePlan();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) plan->CancelAllPendingElements(1);
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (ball) {
    ball->ParentToObject(serveHand ? serveHand : (plan ? plan->cachedTransform() : transform()));
    ball->SetLocalPosition(serveOffsetPosition);
  }
  ballFlyingTowardsMe = false;
  isInServe = true;
  SetPlayerPosition(serveCentralPosition());
  if (plan) plan->CancelAll(true);
  DoStartServe();
}

void TableTennisAIPlayer::DoStartServe() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  ZbDebug::DebugLog("Toss Ball In Air");
  const engine::Ref<TableTennisAIPlayer> self(this);
  animController->TossBallInAir(*plan, serveTossAnimSpeed, [self](KineticServeHitElement& e) {
    if (self) self->OnStartServeThrowDelegate(e);
  });
}

void TableTennisAIPlayer::OnStartServeThrowDelegate(KineticServeHitElement& /*element*/) {
  if (!ball) return;
  ball->transform()->SetParent(nullptr);
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  const HitAnimationInfo* serveHit =
      db ? db->GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum::ServeHit) : nullptr;
  const Vector3 hitLocal = serveHit != nullptr ? serveHit->hitPosition : Vector3(0.0f, 0.98f, 0.0f);
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const engine::Quaternion rotation = plan ? plan->cachedTransform()->rotation() : engine::Quaternion::identity();
  servePosition = playerPosition() + rotation * Vector3Ex::Flat(hitLocal);
  servePosition.y = hitLocal.y;
  const float g = engine::Physics::gravity.y;
  const Vector3 from = ball->position();
  const float vy = std::sqrt(std::max(0.0f, -2.0f * g * (maxServeHeight - from.y)));
  const float t = MathEx::FindParabolaNullPoints(-g * 0.5f, -vy, hitLocal.y - from.y).Max();
  const Vector3 horizontal = t > 0.0f ? Vector3Ex::Flat(servePosition - from) / t : Vector3::zero();
  ball->StartServe(horizontal + Vector3(0.0f, vy, 0.0f), -1.0f);
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  const KineticPlanElement* playing = plan->activeElement();
  const float remaining = playing != nullptr ? playing->durationTillEnd() : 0.0f;
  const float scale = ball->framerateScale > 0.0f ? ball->framerateScale : 1.0f;
  const engine::Ref<TableTennisAIPlayer> self(this);
  animController->FillServeToss(
      ServeHitAnimationsStateEnum::ServeHit, *plan,
      [self](KineticServeHitElement& e) {
        if (self) self->OnTryServe(e);
      },
      t / scale - remaining, false, 1.0f);
}

void TableTennisAIPlayer::OnTryServe(KineticServeHitElement& /*element*/) {
  isInServe = false;
  const engine::Ref<PhysicsBall> served = ball;
  ShootBall(true, nullptr);
  if (served) RunPingTest(*served);
}

// ---- Receiving and moving

void TableTennisAIPlayer::ReceiveBall(MatchBall& matchBall) {
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  ballFlyingTowardsMe = true;
  OnBallReturned();
}

void TableTennisAIPlayer::OnBallReturned() {
  if (const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance()) {
    db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::BackhandBackspin1);
  }
  GoToHit(true, true);
}

float TableTennisAIPlayer::GetDefensePositionQuality(Vector3 position, Vector3 weight) {
  const float sum = weight.x + weight.z;
  if (sum == 0.0f) return 0.0f;
  return GetAttackPositionQuality(position, weight) / sum;
}

float TableTennisAIPlayer::GetAttackPositionQuality(Vector3 position, Vector3 qualityWeight) {
  const float hl = Table::halfLength;
  return qualityWeight.x * (1.5f - std::min(std::fabs(position.x), 1.5f)) / 1.5f +
         qualityWeight.z * (std::fabs(position.z) - hl) / (2.0f * hl);
}

bool TableTennisAIPlayer::ShouldAttack() {
  const TTAiPlayerDefinition& d = definition();
  const float aX = d.attackXWeight.Random();
  const float aZ = d.attackZWeight.Random();
  const float dX = d.defenseXWeight.Random();
  const float dZ = d.defenseZWeight.Random();
  const float own = GetDefensePositionQuality(playerPosition(), {dX, 0.0f, dZ});
  float opponentQuality = 0.0f;
  if (MatchControllerInterface* m = matchInterface()) {
    if (const engine::Ref<TableTennisPlayerBase> other = m->Other(*this)) {
      opponentQuality = GetDefensePositionQuality(other->playerPos(), {aX, 0.0f, aZ});
    }
  }
  const float defenseWeight = d.defenseWeight.Random();
  const float attackWeight = d.attackWeight.Random();
  return opponentQuality * defenseWeight - own * attackWeight <= 0.0f;
}

void TableTennisAIPlayer::GoToHit(bool shouldHit, bool comeClose) {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController || !ball) return;
  plan->CancelAll(true);
  const bool attack = ShouldAttack();
  const int n = shotsInPoint();
  animController->maxMoveSpeed = GetSpeed(n);
  animController->maxJumpSpeed = GetJumpSpeed(n);
  animController->CreateHitPlans(attack ? animController->hitAnimations : animController->backHitAnimations, *plan,
                                 *ball, symDeltaTime, comeClose, plans_);
  const PlayerAnimationsController::HitPlan* chosen = animController->ChooseHitPlan(plans_);
  MatchControllerInterface* m = matchInterface();
  if (chosen == nullptr) {
    chosenHitPlan.reset();
    // Nothing more for this ball: the per-frame rule does not plan it again.
    ballFlyingTowardsMe = false;
    if (m != nullptr) m->PlayerWillMissShot(*this);
    return;
  }
  chosenHitPlan = *chosen;
  const PlayerAnimationsController::HitPlan& hp = *chosenHitPlan;
  const float flightTime = ball->flightSequence.flightTime;
  if (shouldHit && (canAlwaysHit || canHitNow)) {
    const engine::Ref<TableTennisAIPlayer> self(this);
    animController->AddHitAnimation(*plan, hp, ball, [self](KineticElementHit& e) {
      if (self) self->OnHitDelegate(e);
    });
    if (m != nullptr) m->OnPlayerChosenHitPlan(*this, hp);
  } else if (hp.hitInfo != nullptr) {
    const Vector3 to = hp.startAnimPosition + animController->GetRotationForHitPlan(hp) * hp.hitInfo->positionChange;
    movePlan.MoveToPosition(playerPosition(), to, hp.hitInfo, hp.hitFlightTime - flightTime, hp.hitFlightTime, nullptr);
  }
  const float timeLeft = hp.hitFlightTime - flightTime;
  if (timeLeft > 0.0f && Vector3Ex::Flat(hp.startAnimPosition - playerPosition()).magnitude() / timeLeft > 0.6f &&
      engine::Random::Sounds().Range(0, 2) == 0) {
    const engine::Ref<TableTennisAIPlayer> self(this);
    ComponentExtensions::WaitAndExecute(*this, timeLeft * engine::Random::Sounds().Range(0.5f, 0.9f), [self]() {
      if (self) self->PlaySqueekSound();
    });
  }
}

void TableTennisAIPlayer::PlaySqueekSound() {
  if (ball) PlaySound(ball->shoeSqueek(), engine::Random::Sounds().Range(0.5f, 1.0f));
}

void TableTennisAIPlayer::OnHitDelegate(KineticElementHit& element) {
  const engine::Ref<PhysicsBall> struck = ball;
  ShootBall(false, &element);
  if (struck) RunPingTest(*struck);
}

void TableTennisAIPlayer::RunPingTest(const PhysicsBall& struck) {
  if (!testPing) return;
  const FlightSequence& seq = struck.flightSequence;
  const float t = seq.GetTimeToStage(seq.LastStage());
  ZbDebug::DebugLog("ping test: " + std::to_string(t));
  if (seq.stageCount() <= 1 || !(t > 0.0f)) {
    ZbGameTime::SetGameTimescale(1.0f);
    return;
  }
  const float timeScale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0f;
  ZbGameTime::SetGameTimescale(pingTime * 0.001f / timeScale / t + 1.0f);
}

void TableTennisAIPlayer::Update() {
  MatchControllerInterface* m = matchInterface();
  if (m == nullptr || !m->isMatchReady()) return;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) {
    if (const KineticElementHit* hit = plan->GetFirstElementOfType<KineticElementHit>()) {
      if (hit->trackFlight() != nullptr) CancelMovePlan();
      return;
    }
  }
  if (ballFlyingTowardsMe && !canAlwaysHit && canHitNow) GoToHit(true, false);
  if (!movePlan.isActive) return;
  const float dt = ZbGameTime::cappedDeltaTime();
  movePlan.ellapsedTime += dt;
  engine::Ref<engine::Animator> animator = animController ? animController->cachedAnimator() : nullptr;
  if (animator) animator->SetBool("ServeCrouch", false);
  const float f = movePlan.timeToGetToPosition > 0.0f
                      ? std::clamp(movePlan.ellapsedTime / movePlan.timeToGetToPosition, 0.0f, 1.0f)
                      : 1.0f;
  const Vector3 current = playerPosition();
  const Vector3 target =
      movePlan.positionWhenStartMove + (movePlan.desiredPosition - movePlan.positionWhenStartMove) * f;
  if (animator && dt > 0.0f) {
    animator->SetFloat("SpeedX", (target.x - current.x) / dt);
    animator->SetFloat("SpeedY", (target.z - current.z) / dt);
  }
  SetPlayerPosition(target);
  if (movePlan.ellapsedTime > movePlan.timeToGetToPosition) CancelMovePlan();
}

// ---- The stroke

void TableTennisAIPlayer::SetupSearch(Vector3 direction, Vector3 launchPosition) {
  search.forwardDirection = engine::Vector3::Normalize(direction);
  search.velocityMagnitudeBoundaries.min = 0.0f;
  search.velocityMagnitudeBoundaries.max = 25.0f;
  search.heightBoundaries.max = 10.0f;
  search.symFlight = &symFlight;
  search.incomingParams.position = launchPosition;
}

struct TableTennisAIPlayer::ShotRating {
  float power = 0.0f;
  float quality = 0.0f;
  const HitParamsDB::TimingRange* band = nullptr;  // the timing band the swing fell in, if any
};

struct TableTennisAIPlayer::ShotAim {
  Vector3 launchPoint;
  float lead = 0.0f;  // how far the hit moment lies ahead of the ball's flight time
  Vector3 target;
};

void TableTennisAIPlayer::ShootBall(bool isServe, KineticElementHit* hit) {
  if (!ball) return;
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  if (!db) {
    engine::Log::Error("TableTennisAIPlayer: no shot tables; the stroke is not played");
    return;
  }
  using HitType = HitParamsDB::HitType;
  if (!isServe && !chosenHitPlan) return;
  const HitType type = isServe ? HitType::Serve : chosenHitPlan->hitParams.type;
  const HitParamsDB::Hit* hitDef = db->GetHit(type);
  if (hitDef == nullptr) {
    engine::Log::Error(std::string("TableTennisAIPlayer: the shot tables have no hit ") +
                       HitParamsDB::HitTypeName(type));
    return;
  }
  const PlayerSkillType skillType = isServe ? PlayerSkillType::Attack : PlayerSkillType::Defence;

  PhysicsBall& b = *ball;
  ballFlyingTowardsMe = false;
  b.HitOnServe();

  const int diff = scoreDifference();
  const float flightTime = b.flightSequence.flightTime;
  const ShotRating rating = RateShot(*db, type, skillType, diff, flightTime);
  const int n = shotsInPoint();
  const HitParamsDB::HitParams p = hitDef->GetHitParams(rating.power, rating.quality, n);

  heightAboveNet = p.heightAboveNet * (isServe ? 1.0f : definition().heightAboveNetMult);
  const float attackPoints = GetSkillPoints(PlayerSkillType::Attack);
  ShowShotRating(p, rating.band, attackPoints);

  const float side = DrawShotSide(*hitDef, diff);
  const float spin = ShapeShot(p, isServe);
  const bool miss = p.shouldMissShot && !isServe;
  const ShotAim aim = AimShot(p, isServe, hit, flightTime, side);
  const FlightParams launch = FindLaunch(p, aim, spin, miss, isServe);

  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight);
  sim.deltaTime = isServe ? kServeStep : kReturnStep;
  HitParameters record;
  record.attackPoints = attackPoints;
  record.reductionFactor = p.skillPointsReductionFactor;
  record.opponentDefensePoints = p.opponentDefensePoints;
  record.quality = rating.quality;
  const BallStrike strike(*this, b, isServe);
  strike.Launch(rally().simulator, sim, record, aim.lead, BallStrike::Lead::BeforeStamp);
  struckBall_ = ball;
  ball.Reset();
  if (p.range != nullptr) {
    if (const HitParamsDB::SoundClip* clip = p.range->GetClip()) PlaySound(*clip, 1.0f);
  }

  WalkBackAfterShot(p, n);

  HitBallParamsPhysicsFlight report;
  report.hitType = static_cast<int>(type);
  report.missWide = miss;
  strike.Report(report);
}

TableTennisAIPlayer::ShotRating TableTennisAIPlayer::RateShot(const HitParamsDB& db, HitParamsDB::HitType type,
                                                              PlayerSkillType skillType, int diff, float flightTime) {
  const TTAiPlayerDefinition& def = definition();
  ShotRating rating;
  rating.power = def.power.Random();
  const float window = def.realTimeTiming ? db.timing.timingInSecs.max : db.timing.GetRealRangeInSec(flightTime).max;
  const float timing = window * def.timing.Random(static_cast<float>(diff));

  float d = GetSkillDifference(*ball, rating.power, type, skillType);
  if (d < 0.0f) {
    if (ZbDebug::enabled()) ZbDebug::DebugLog("Skill difference " + std::to_string(d));
    d = -std::min(def.maxSkillDifference, std::fabs(d * def.skillDifferenceReduction));
    if (ZbDebug::enabled()) {
      ZbDebug::DebugLog("Skill difference " + std::to_string(d) + " max skill Difference " +
                        std::to_string(def.maxSkillDifference));
    }
  }
  rating.band = db.timing.GetTimingRange(timing, d, flightTime, db);
  if (const HitParamsDB::TimingRange* r = rating.band) {
    if (ZbDebug::enabled()) ZbDebug::DebugLog("Timing: " + std::to_string(timing) + " range message: " + r->message);
    rating.quality = r->GetQuality(db.timing.GetNormTiming(timing, flightTime), d, db);
  }
  return rating;
}

void TableTennisAIPlayer::ShowShotRating(const HitParamsDB::HitParams& p, const HitParamsDB::TimingRange* band,
                                         float attackPoints) {
  MatchDisplay* shown = display();
  if (shown == nullptr || band == nullptr) return;
  if (showPoints && shown->HasPointsLabel(teamTag)) {
    const int points = static_cast<int>(
        std::floor(p.skillPointsReductionFactor * (attackPoints - p.opponentDefensePoints + 1.0f) * 10.0f));
    shown->ShowPoints(teamTag, points, ball->position(), band->color);
  }
  shown->SetBallFollowerColor(band->color, 0);
}

float TableTennisAIPlayer::DrawShotSide(const HitParamsDB::Hit& hitDef, int diff) {
  const TTAiPlayerDefinition& def = definition();
  const float sideDraw = hitDef.skillType == PlayerSkillType::Defence
                             ? def.xDefenseRange.Random(static_cast<float>(diff))
                             : def.xRange.Random(static_cast<float>(diff));
  return std::clamp(sideDraw, -1.0f, 1.0f);
}

float TableTennisAIPlayer::ShapeShot(const HitParamsDB::HitParams& p, bool isServe) {
  const TTAiPlayerDefinition& def = definition();
  float spin = isServe ? 0.0f : p.spin * def.spinMult + def.spinAdd;
  if (!isServe && !p.shouldMissShot) {
    heightAboveNet *= def.shotHeightMult;
    if (p.racketInfluenceGreen > 0.0f) {
      if (const RacketAdapter* r = racket()) {
        heightAboveNet *= r->heightMult();
        if (spin > 0.0f) spin *= r->topspinMult();
      }
    }
  }
  return spin;
}

TableTennisAIPlayer::ShotAim TableTennisAIPlayer::AimShot(const HitParamsDB::HitParams& p, bool isServe,
                                                          KineticElementHit* hit, float flightTime, float side) {
  ShotAim aim;
  aim.launchPoint = isServe ? servePosition : ball->position();
  if (hit != nullptr) {
    aim.launchPoint = ball->flightSequence.PositionAt(hit->flightTimeWhenHit);
    aim.lead = std::max(0.0f, hit->flightTimeWhenHit - flightTime);
  }
  ball->SetPosition(aim.launchPoint);

  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  float opponentX = 0.0f;
  if (MatchControllerInterface* m = matchInterface()) {
    if (const engine::Ref<TableTennisPlayerBase> other = m->Other(*this)) opponentX = other->playerPos().x;
  }
  aim.target.x = side * p.xRange2 * (opponentX >= 0.0f ? hw : -hw);
  if (!p.canMissSide) aim.target.x = std::clamp(aim.target.x + p.xRandomRange * hw, -hw, hw);
  aim.target.z = p.strength * hl * (aim.launchPoint.z >= 0.0f ? -1.0f : 1.0f);
  aim.target.y = 0.0f;
  return aim;
}

FlightParams TableTennisAIPlayer::FindLaunch(const HitParamsDB::HitParams& p, const ShotAim& aim, float spin, bool miss,
                                             bool isServe) {
  const Vector3& launchPoint = aim.launchPoint;
  SetupSearch(Vector3Ex::Flat(aim.target - launchPoint), launchPoint);
  search.symDeltaTime = isServe ? kServeStep : kReturnStep;

  // Raise the net clearance until a launch lands in (a planned miss takes the first one).
  using Search = FlightInitialConditionsSearch;
  const float h = heightAboveNet;
  float a = h;
  float angle = 0.0f;
  Search::MaxResult r;
  for (int i = 0; i < 3; ++i) {
    angle = Search::GetAngle(a, 0.02f, launchPoint);
    r = search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMin, isServe);
    if (miss || r.simResult.resultClasification == Search::SimResultClasification::In) break;
    a = a + h + std::fabs(h) * std::pow(2.0f, static_cast<float>(i));
  }
  const float vmin = r.magnitude;
  const float vmax =
      search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMax, isServe).magnitude;
  float v = vmin + (miss ? 0.0f : p.strength) * (vmax - vmin);
  if (miss) v *= 1.5f;
  if (p.canMissSide) {
    const float hw = Table::halfwidth;
    search.Setup(engine::Vector3::Normalize(
                     Vector3Ex::Flat(aim.target - launchPoint + Vector3(p.xRandomRange * hw, 0.0f, 0.0f))),
                 launchPoint);
  }
  return search.GetInitialConditions(v, angle, spin);
}

void TableTennisAIPlayer::WalkBackAfterShot(const HitParamsDB::HitParams& p, int shotsInPoint) {
  if (!(p.returnSpeed > 0.0f)) return;
  const Vector3 from = playerPosition();
  const float sideSign = static_cast<float>(tableSide);
  const float tz =
      sideSign * std::min(std::fabs((p.returnZAdjust + std::fabs(from.z)) * sideSign), 2.0f * Table::halfLength);
  const Vector3 to(p.returnXAdjust * from.x, 0.0f, tz);
  const float speed = p.returnSpeed * GetSpeed(shotsInPoint);
  const float time = speed > 0.0f ? Vector3Ex::Flat(to - from).magnitude() / speed : 0.0f;
  movePlan.MoveToPosition(from, to, nullptr, time, 0.0f, nullptr);
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) {
    if (auto* serveHit = plan->GetFirstElementOfType<KineticServeHitElement>()) serveHit->canMove = false;
  }
}
