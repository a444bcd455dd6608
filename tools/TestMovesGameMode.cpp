/*
 * Drives an endless coroutine that launches the match's ball at the local player and then waits
 * out the delay. Init stores the match and creates the player; StartMatch starts the loop. Each
 * launch turns the aim settings into a start point, a level direction and an elevation angle,
 * searches the slowest and fastest acceptable speeds for them, and picks one by strength. The
 * resulting flight is written into the ball, and the player is then told to receive it.
 */
#include "tools/TestMovesGameMode.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisMatchController.h"

using engine::Vector3;

namespace {
// The sign of z on the local player's half; balls start at the positive end.
constexpr int kHumanSide = -1;

std::string Fixed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}
}  // namespace

Vector3 TestMovesGameMode::ballPosition() { return {0.0f, Table::tabletopy + 0.2f, Table::halfLength}; }

void TestMovesGameMode::Init(engine::Ref<TableTennisMatchController> newMatch,
                             std::shared_ptr<MatchParameters::MatchParams> /*matchParams*/) {
  match = newMatch;
  isMatchReady = true;
  if (!match) return;
  humanPlayer = match->CreateHumanPlayer(kHumanSide, true);
  engine::Log::Info("Test moves: balls at the local player every " + Fixed(delay) + " s" +
                    (random ? ", random aim" : ", aim " + Fixed(x) + " by " + Fixed(z)));
}

void TestMovesGameMode::StartMatch(int /*activePlayer*/) { StartCoroutine(ShootBallEvery(1.0f)); }

engine::Routine TestMovesGameMode::ShootBallEvery(float humanDelay) {
  while (true) {
    // Read anew each round, so a change of the setting takes effect at the next one.
    if (!random) {
      if (match) {
        if (engine::Ref<PhysicsBall> ball = match->ball.As<PhysicsBall>()) {
          // The rest of the last flight is dropped and the ball parked at the launch point for the
          // pause below.
          ball->flightSequence.ClearStages();
          ball->SetKinematic(true);
          ball->SetPosition(ballPosition());
        }
      }
      SetPlayerPosition();
      // This pause adds to the delay: with the default of 2 seconds, launches come 3 seconds apart
      // when random is off.
      co_await engine::WaitForSeconds{humanDelay};
    }
    ShootBall();
    co_await engine::WaitForSeconds{delay};
  }
}

void TestMovesGameMode::SetPlayerPosition() {
  if (!humanPlayer) return;
  // Cancelled before the placement, so that a move still planned does not carry the player off
  // again.
  if (engine::Ref<KineticPlan> plan = humanPlayer->kineticPlan()) plan->CancelAll(true);
  // The factor 1.2 puts the player a fifth of a half length behind its end line.
  humanPlayer->SetPlayerPosition(
      {playerX * Table::halfwidth, 0.0f, static_cast<float>(humanPlayer->tableSide) * Table::halfLength * 1.2f});
}

void TestMovesGameMode::ShootBall() {
  const Vector3 start = ballPosition();
  const float sideways = random ? engine::Random::Range(-1.0f, 1.0f) : x;
  const int side = humanPlayer ? humanPlayer->tableSide : kHumanSide;
  // With x and z at 0.5 and side -1 the target is half a half width sideways and halfway down the
  // player's half.
  const Vector3 target{sideways * Table::halfwidth, 0.0f, static_cast<float>(side) * Table::halfLength * z};
  Vector3 direction = target - start;
  // Height is left out because the angle alone carries the climb.
  direction.y = 0.0f;
  const float length = direction.magnitude();
  // An aim of x 0 and z -1 on side -1 lies right below the start, where there is no direction to
  // normalise.
  direction = length > 0.00001f ? direction / length : Vector3::zero();
  // Set before the launch, which reads it for the log line and the autopilot's swipe. A direct
  // call of the other overload uses the target aimed last.
  lastTarget = target;
  const float angle = FlightInitialConditionsSearch::GetAngle(heightAboveNet, 0.02f, start);
  ShootBall(start, direction, angle, spin, strength);
}

void TestMovesGameMode::ShootBall(Vector3 position, Vector3 forwardDirection, float angle,
                                  float angularVelocityMagnitude, float launchStrength) {
  if (!match) return;
  engine::Ref<PhysicsBall> ball = match->ball.As<PhysicsBall>();
  if (!ball) {
    engine::Log::Error("Test moves: the match has no ball to launch");
    return;
  }
  using Search = FlightInitialConditionsSearch;
  search.SetupWithHumanRanges(forwardDirection, position, &symFlight);
  const float vmin =
      search.FindMaxAcceptableVelocity(angle, angularVelocityMagnitude, Search::OptimumSearchType::SearchMin, false)
          .magnitude;
  const float vmax =
      search.FindMaxAcceptableVelocity(angle, angularVelocityMagnitude, Search::OptimumSearchType::SearchMax, false)
          .magnitude;
  // A strength of 0.5 between 4 and 8 m/s gives 6; strengths outside 0 to 1 give the nearer end.
  const float speed = vmin + std::clamp(launchStrength, 0.0f, 1.0f) * (vmax - vmin);
  const FlightParams launch = search.GetInitialConditions(speed, angle, angularVelocityMagnitude);

  ball->transform()->SetParent(engine::Ref<engine::Transform>());
  ball->SetPosition(position);
  // The match's simulator: the match's ball holds the flights of its pool.
  match->rally().simulator.FillFlightSequence(
      ball->flightSequence, FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight));
  ball->flightSequence.Reset();
  ball->SetServeBall(false);
  ball->SetBallInGame(true);
  ball->SetPlayerThatHitBall({});
  ++ballsLaunched;
  lastLaunchSpeed = speed;
  engine::Log::Info("Test moves: ball " + std::to_string(ballsLaunched) + " launched at " + Fixed(speed) +
                    " m/s toward (" + Fixed(lastTarget.x) + ", " + Fixed(lastTarget.z) + ")");
  // On the autopilot the player returns toward the middle of the other half.
  if (engine::Ref<TableTennisHumanPlayer> avatar = humanPlayer.As<TableTennisHumanPlayer>()) {
    // The vector from the target to the middle of the other half. For side -1 and a target on the
    // end line it runs 1.5 half lengths forward.
    avatar->autopilotSwipe =
        Vector3(-lastTarget.x, 0.0f, -static_cast<float>(avatar->tableSide) * Table::halfLength * 0.5f - lastTarget.z);
  }
  // Comes last, when the ball already has its new flight and state.
  if (humanPlayer) humanPlayer->ReceiveBall(*ball);
}

void TestMovesGameMode::OnSwipe(TableTennisPlayerBase& /*player*/) {
  if (breakOnSwipe) engine::Log::Info("Test moves: break on swipe");
}
