/*
 * Runs a target drill as coroutines over shared state. The intro shows the machine, picks the
 * first target and starts two routines: one mounts and shoots balls until the allowance is used
 * up, the other counts hits and puts up the next target. In between, the match's callbacks put a
 * struck ball in game and judge its next contact against the displayed rectangle. highlightHit
 * links the two sides: the contact callback raises it, and the counting routine lowers it once the
 * new target is up. Init must come before StartMatch, as it fills the balls and targets the
 * routines read.
 */
#include "matchscene/rules/TableTennisHitTargets.h"

#include <algorithm>

#include "core/math/GaussDistribution.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/PointDisplay.h"
#include "match/controller/TrainingDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/character/PlayerStats.h"

using engine::Color;
using engine::Vector3;

namespace {
const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// The sign of z on the local player's half; target depths are positive and so lie on the other
// half.
constexpr int kLocalSide = -1;
}  // namespace

Vector3 TableTennisHitTargets::ballPosition() { return {0.0f, Table::tabletopy + 0.5f, Table::halfLength * 1.5f}; }

void TableTennisHitTargets::Init(engine::Ref<TableTennisMatchController> newMatch,
                                 std::shared_ptr<MatchParameters::MatchParams> newParams) {
  if (newMatch && newMatch->starter) {
    if (engine::Ref<engine::GameObject> machine = newMatch->starter->CreateBallMachine()) {
      ballMachine_ = machine->GetComponent<BallMachineController>();
      if (!ballMachine_) engine::Log::Error("The ball machine holds no BallMachineController");
    }
  }
  if (TrainingDisplay* display = trainingDisplay()) display->HideTarget();
  matchParams = std::move(newParams);
  match = newMatch;
  if (!match) return;
  humanPlayer = match->CreateHumanPlayer(kLocalSide, true);
  // Works on a clone, so the default target that may be added below does not reach the definition
  // held by the match parameters.
  if (matchParams && matchParams->hitTargetsDefinition)
    hitTargetsDefinition = matchParams->hitTargetsDefinition->Clone();
  isMatchReady = true;
  balls.clear();
  // The match's own ball comes first and counts towards kBallCount, so normally three more are
  // created. Leaving the loop on a failed creation keeps it from running forever.
  if (engine::Ref<PhysicsBall> first = match->ball.As<PhysicsBall>()) balls.push_back(first);
  while (static_cast<int>(balls.size()) < kBallCount) {
    engine::Ref<PhysicsBall> extra = match->CreateBall().As<PhysicsBall>();
    if (!extra) {
      engine::Log::Error("Hit targets: the ball template holds no match ball");
      break;
    }
    balls.push_back(extra);
  }
  // Guarantees that target index 0 exists; with an empty list GetCurrentTarget would return null
  // and no rectangle would be shown.
  if (hitTargetsDefinition.targets.empty()) hitTargetsDefinition.targets.emplace_back();
  if (PointDisplay* display = pointDisplay()) display->SetSinglePlayerPanelShown(false);
  if (TrainingDisplay* display = trainingDisplay()) {
    display->ShowHits(0, hitTargetsDefinition.ballsAvailable, hitTargetsDefinition.ballsAvailable);
  }
  if (matchParams && matchParams->eventsDelegate) matchParams->eventsDelegate->StartMatch(*match);
}

void TableTennisHitTargets::StartMatch(int /*activePlayer*/) {
  highlightDefinition = HighlightDefinition{};
  Intro();
}

void TableTennisHitTargets::Intro() { StartCoroutine(IntroRoutine()); }

void TableTennisHitTargets::FireBallEvery() { StartCoroutine(FiringRoutine()); }

// Grants balls by lowering the fired count, not by raising the allowance: with 10 of 10 fired,
// granting 3 gives 7 fired and 3 left. The hits and the current target are kept. The old routines
// must stop before the intro, because CheckRoutine loops without end and a second copy would run
// beside it.
void TableTennisHitTargets::ResumeGameWithBalls(int ballsAvailable) {
  scoreState.ballsFired -= ballsAvailable;
  ShowBallsLeft();
  StopAllCoroutines();
  Intro();
}

void TableTennisHitTargets::OnGameDone() {
  engine::Log::Info("Hit targets done: " + std::to_string(scoreState.hitTargets) + " of " +
                    std::to_string(scoreState.ballsFired));
  // The match is completed only through a delegate; without one the drill ends with the log line.
  if (match && matchParams && matchParams->eventsDelegate) match->CompleteWith(*matchParams->eventsDelegate);
}

MatchOutcome TableTennisHitTargets::Outcome() {
  MatchOutcome outcome;
  outcome.kind = MatchOutcome::Kind::HitTargets;
  outcome.targetsHit = targetsHit();
  return outcome;
}

const HitTargetsDefinition::TargetDefinition* TableTennisHitTargets::GetCurrentTarget() const {
  const int i = currentTargetState.targetIndex;
  if (i < 0 || i >= static_cast<int>(hitTargetsDefinition.targets.size())) return nullptr;
  return &hitTargetsDefinition.targets[static_cast<size_t>(i)];
}

bool TableTennisHitTargets::HasBallsLeft() const {
  // A negative allowance means a drill without end, while zero means no balls from the start.
  return hitTargetsDefinition.ballsAvailable < 0 || scoreState.ballsFired < hitTargetsDefinition.ballsAvailable;
}

void TableTennisHitTargets::ShowBallsLeft() {
  TrainingDisplay* display = trainingDisplay();
  if (display == nullptr) return;
  const int total = hitTargetsDefinition.ballsAvailable;
  display->UpdateHitsBalls(total - scoreState.ballsFired, total);
}

engine::Routine TableTennisHitTargets::IntroRoutine() {
  if (ballMachine_) {
    ballMachine_->Show();
    ballMachine_->GetUp();
  }
  co_await engine::WaitForSeconds{2.0f};
  if (ballMachine_) ballMachine_->PointAt({0.0f, Table::tabletopy + 1.0f, 0.0f});
  // The target has to be up before the first shot, since ShootBall reads highlightDefinition to
  // aim the autopilot's swipe.
  SetNewRandomTarget();
  StartCoroutine(CheckRoutine());
  FireBallEvery();
}

engine::Routine TableTennisHitTargets::FiringRoutine() {
  // Each ball takes one full delay: half before it is mounted and half between mounting and the
  // shot. With a delay of 2 seconds, balls are mounted at 1, 3 and 5 seconds and shot at 2, 4 and
  // 6.
  const float delay = hitTargetsDefinition.delay;
  // Local to the routine, so a resumed drill starts the x list again, whereas currentBallIndex
  // carries on.
  size_t listPosition = 0;
  // A drill without balls left ends at once, without firing.
  if (!HasBallsLeft()) {
    OnGameDone();
    co_return;
  }
  co_await engine::WaitForSeconds{delay * 0.5f};
  while (true) {
    if (balls.empty()) {
      engine::Log::Error("Hit targets: no balls to fire");
      co_return;
    }
    // The balls are reused in turn: with four of them, the fifth shot takes the first ball again.
    engine::Ref<PhysicsBall> ball = balls[static_cast<size_t>(currentBallIndex) % balls.size()];
    float xPos = hitTargetsDefinition.xRange.Random();
    // The list is walked in order and wraps round, so with three entries the fourth ball uses the
    // first entry again. It replaces the random x drawn above.
    if (hitTargetsDefinition.chooseXFromList && !hitTargetsDefinition.xList.empty()) {
      xPos = hitTargetsDefinition.xList[listPosition % hitTargetsDefinition.xList.size()];
      ++listPosition;
    }
    ++currentBallIndex;
    if (ball && ballMachine_) {
      ballMachine_->MountBall(*ball);
      ballMachine_->PointAt({xPos * Table::halfwidth, Table::tabletopy + 1.0f, 0.0f});
    }
    co_await engine::WaitForSeconds{delay * 0.5f};

    // Counted even when the ball reference is empty, so a limited drill still reaches its end.
    ++scoreState.ballsFired;
    ShowBallsLeft();
    if (ball) {
      if (TrainingDisplay* display = trainingDisplay()) display->FollowBall(ball);
      ShootBall(*ball, xPos);
    }
    if (!HasBallsLeft()) break;
    co_await engine::WaitForSeconds{delay * 0.5f};
  }
  // Leaves the last ball time to be returned and counted before the result is reported.
  co_await engine::WaitForSeconds{2.0f};
  OnGameDone();
}

engine::Routine TableTennisHitTargets::CheckRoutine() {
  // Polls the flag once a frame and handles one hit per pass. The loop has no exit of its own; it
  // ends when the coroutines are stopped.
  while (true) {
    while (!highlightHit) co_await engine::NextFrame{};
    ++scoreState.hitTargets;
    ++currentTargetState.hits;
    int starsBefore = 0;
    int starsNow = 0;
    float progress = 0;
    // Compares the stars for the count before and after this hit, so the display hears of a new
    // star only on the hit that earns it. Without stage parameters both stay 0 and no star is
    // announced.
    if (const auto* stage = PlayerCareerStageDefinition::GameParameters::Of(*MatchParameters::InitParameters())) {
      starsBefore = stage->GetStarCountWithZero(scoreState.hitTargets - 1);
      starsNow = stage->GetStarCountWithZero(scoreState.hitTargets);
      progress = stage->GetStarCountProgress(scoreState.hitTargets);
    }
    const auto& targets = hitTargetsDefinition.targets;
    // Moves on once the target has had its hits: with hitsBeforeContinue at 3, the third hit
    // raises the index and clears the counter. The last target has no successor and stays current
    // for the rest of the drill.
    if (const auto* target = GetCurrentTarget();
        target != nullptr && currentTargetState.hits >= target->hitsBeforeContinue &&
        currentTargetState.targetIndex + 1 < static_cast<int>(targets.size())) {
      ++currentTargetState.targetIndex;
      currentTargetState.hits = 0;
    }
    if (TrainingDisplay* display = trainingDisplay()) {
      display->UpdateHitsScore(scoreState.hitTargets, highlightHitPos, starsNow > starsBefore, progress);
    }
    // highlightHit stays true during this pause, so another bounce on the old rectangle is marked
    // as a miss and not counted. Clearing the flag before the wait would let one rectangle score
    // twice.
    co_await engine::WaitForSeconds{0.5f};
    SetNewRandomTarget();
    highlightHit = false;
  }
}

// Turns the current target's ranges into one rectangle. The drawn values are fractions of the
// table: x and width of its half width, y and height of its half length. Position means the
// rectangle's centre, with depth measured from the net.
void TableTennisHitTargets::SetNewRandomTarget() {
  const HitTargetsDefinition::TargetDefinition* t = GetCurrentTarget();
  if (t == nullptr) return;
  const float hw = Table::halfwidth;
  const float hl = Table::halfLength;
  const float xDraw = t->x.Random();
  const float yDraw = t->y.Random();
  float height = t->height.Random() * hl;
  const float width = t->width.Random() * hw;
  float depth = yDraw * hl;
  // Puts the rectangle at the net or at the end line. The clamp below then shifts it fully onto
  // the half: with a height of 0.4 half lengths, depth 0 becomes 0.2 and depth 1 becomes 0.8.
  if (t->alternateTopBackSpin) {
    if (GaussDistribution::instance().getDecissionWithSuccess(t->chanceForBackspin)) {
      height = t->bottomHeight.Random() * hl;
      depth = 0.0f;
    } else {
      height = t->topHeight.Random() * hl;
      depth = hl;
    }
  }
  float lateral = xDraw * hw;
  if (t->chooseXFromList && !t->xList.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(t->xList.size()));
    lateral = t->xList[static_cast<size_t>(pick)] * hw;
  }
  // Keeps the whole rectangle on the table: a width of 0.5 half widths limits the centre to 0.75
  // either side. The inner min and max keep the lower bound from passing the upper one, which
  // std::clamp does not allow; an oversized rectangle is centred instead.
  lateral = std::clamp(lateral, std::min(width * 0.5f - hw, 0.0f), std::max(hw - width * 0.5f, 0.0f));
  depth = std::clamp(depth, std::min(height * 0.5f, hl * 0.5f), std::max(hl - height * 0.5f, hl * 0.5f));

  HighlightDefinition def;
  def.positionOnTable = {lateral, depth};
  def.width = width;
  def.height = height;
  def.shouldMove = t->shouldMove;
  def.speed = {t->xSpeedRange.Random(), t->ySpeedRange.Random()};
  def.xMoveRange = t->xMovementRange;
  def.yMoveRange = t->yMovementRange;
  // Position and size have already been multiplied by the table's dimensions above.
  def.useTableDimensions = false;
  def.text = t->text.value_or("");
  highlightDefinition = def;

  if (hitTargetsDefinition.hitType == HitParamsDB::HitType::Smash) {
    if (engine::Ref<TableTennisHumanPlayer> avatar = humanPlayer.As<TableTennisHumanPlayer>())
      avatar->PrepareForSmash();
  }
  if (TrainingDisplay* display = trainingDisplay()) display->ShowTarget(def, kYellow);
}

float TableTennisHitTargets::DefenceSkill() const {
  PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  // Without loaded statistics a relative drill falls back to its plain attack points.
  if (stats == nullptr || stats->playerStats() == nullptr) return 0.0f;
  return stats->playerStats()->GetSkillValue(PlayerStatsManager::SkillType::Defence);
}

void TableTennisHitTargets::ShootBall(PhysicsBall& ball, float xPos) {
  if (!match) return;
  // OnPlayerHitBall works on the match's current ball, so the fired one must be made current
  // before it can be struck.
  match->SetCurrentBall(engine::Ref<MatchBall>(&ball));
  // Detached first, because the position read next is where the flight starts.
  ball.transform()->SetParent(engine::Ref<engine::Transform>());
  const Vector3 start = ball.position();
  // The x fraction scales the half width, and kLocalSide turns the z fraction towards the player:
  // a draw of 0.8 lands at minus 0.8 half lengths.
  const Vector3 landing{xPos * Table::halfwidth, 0.0f,
                        static_cast<float>(kLocalSide) * Table::halfLength * hitTargetsDefinition.zRange.Random()};
  Vector3 direction = landing - ballPosition();
  // Only the horizontal heading is wanted here; the rise comes from the launch angle. The length
  // check below avoids dividing by zero.
  direction.y = 0.0f;
  const float length = direction.magnitude();
  direction = length > 0.00001f ? direction / length : Vector3::zero();

  const float angle = FlightInitialConditionsSearch::GetAngle(hitTargetsDefinition.heightAboveNet, 0.02f, start);
  search.SetupWithHumanRanges(direction, start, &symFlight);
  using Search = FlightInitialConditionsSearch;
  const float slowest =
      search.FindMaxAcceptableVelocity(angle, 0.0f, Search::OptimumSearchType::SearchMin, false).magnitude;
  const float fastest =
      search.FindMaxAcceptableVelocity(angle, 0.0f, Search::OptimumSearchType::SearchMax, false).magnitude;
  // Strength picks a speed between the slowest and fastest the search accepts at this angle: with
  // limits of 4 and 8, a strength of 0.25 gives 5. Clamping keeps an out-of-range strength within
  // those limits.
  const float speed = slowest + std::clamp(hitTargetsDefinition.strength, 0.0f, 1.0f) * (fastest - slowest);
  const FlightParams launch = search.GetInitialConditions(speed, angle, 0.0f);

  // The match's simulator: the ball, made by the match, holds the flights of its pool.
  match->rally().simulator.FillFlightSequence(
      ball.flightSequence, FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight));
  ball.flightSequence.Reset();

  // A relative drill adds the player's own defence skill, so 5 points against a skill of 20 give
  // 25 and the balls grow harder along with the player.
  ball.hitParams.attackPoints =
      hitTargetsDefinition.attackPoints + (hitTargetsDefinition.isAttackPointsRelative ? DefenceSkill() : 0.0f);
  ball.hitParams.reductionFactor = 1.0f;
  ball.hitParams.opponentDefensePoints = 0.0f;
  ball.SetServeBall(false);
  ball.SetBallInGame(true);
  // Balls are reused, so the previous hitter has to be cleared. If the human player remained set,
  // OnBallHitObject would judge the machine's bounce on the near half as a return.
  ball.SetPlayerThatHitBall({});
  // On the autopilot the player swipes as one following the drill would: from where it will
  // strike the ball (the top of its bounce on the player's half) towards the target shown. The
  // stroke draws the swipe's line from the ball, so a line from the landing point would miss a
  // target across the table wide.
  if (engine::Ref<TableTennisHumanPlayer> avatar = humanPlayer.As<TableTennisHumanPlayer>();
      avatar && highlightDefinition) {
    const engine::Vector2 target = highlightDefinition->positionOnTable;
    // The landing point serves as a fallback when the sequence has no flight starting from the
    // player's half.
    Vector3 strikeAt = landing;
    if (const FlightSequence::FlightPlanStage* bounce =
            ball.flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(kLocalSide));
        bounce != nullptr && bounce->flight != nullptr) {
      strikeAt = bounce->flight->PositionAt(bounce->flight->apexTime());
    }
    // The target is a 2D table position whose y is the depth, so it is set against the strike
    // point's z.
    avatar->autopilotSwipe = Vector3(target.x - strikeAt.x, 0.0f, target.y - strikeAt.z);
  }
  // Handed over last, when the flight, hit parameters and autopilot swipe are in place.
  if (humanPlayer) humanPlayer->ReceiveBall(ball);
}

void TableTennisHitTargets::OnPlayerHitBall(TableTennisPlayerBase& /*player*/,
                                            const HitBallParamsPhysicsFlight& /*hitBallParams*/) {
  if (!match || !match->ball) return;
  MatchBall& ball = *match->ball;
  // A serve ball is accepted even while out of game; the stroke itself then brings it into play.
  if (!ball.isBallInGame() && !ball.isServeBall()) return;
  ++numShotsInPoint;
  ball.SetBallInGame(true);
  currentShot = ShotParams{};
  currentShot->isServeShot = ball.isServeBall();
}

// Judges a return by its first contact other than the floor. Taking the ball out of game at the
// end makes later bounces of the same stroke stop at the first check, so one stroke scores at most
// once.
void TableTennisHitTargets::OnBallHitObject(MatchBall& ball, const Vector3& pos, const Vector3& /*vel*/,
                                            HitObjectTag hitObjectTag) {
  if (!ball.isBallInGame()) return;
  if (hitObjectTag == HitObjectTag::Floor) return;
  if (!humanPlayer || ball.playerThatHitBall() != humanPlayer) return;
  if (hitObjectTag == HitObjectTag::Table) {
    TrainingDisplay* display = trainingDisplay();
    const Vector3 markAt{pos.x, Table::tabletopy + 0.02f, pos.z};
    // True only with a display present, so the two branches below can use the pointer without
    // testing it again.
    const bool inside = display != nullptr && display->IsTargetHit(pos);
    if (highlightHit || !inside) {
      if (display != nullptr) display->ShowBounceMark(markAt, kRed, 0.5f);
    } else if (hitTargetsDefinition.useMinQuality && ball.hitQuality() < hitTargetsDefinition.minQuality) {
      display->ShowBounceMark(markAt, kRed, 0.25f);
      display->FlashTarget(kYellow, kRed, 0.5f);
    } else {
      display->ShowBounceMark(markAt, kGreen, 0.25f);
      display->MarkTargetHit(kGreen);
      // Kept for CheckRoutine, which passes it to the score display when it picks up the flag.
      highlightHitPos = pos;
      highlightHit = true;
    }
  }
  ball.SetBallInGame(false);
}
