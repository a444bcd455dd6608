/*
 * Turns match events into camera situation changes by asking which of the two players is a human
 * one and what the ball's recorded flight still holds. The event methods keep no state: they pass
 * the situation and the options for that player to the controller. The two flight-time helpers
 * give the slow-motion shots their delay, and a negative time from them means there is none to
 * use. Shots that end by themselves carry a completion action that asks for regular play again.
 */
#include "presentation/camera/MatchCameraSituations.h"

#include <algorithm>

#include "match/ball/PhysicsBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisHumanPlayerRacket.h"
#include "match/table/Table.h"
#include "presentation/camera/TTCameraController.h"

namespace {

using Interval = TTCameraBehaviour::GameplayIntervalType;

// Accepts null, so the event methods can pass an absent receiver straight in.
bool IsHuman(TableTennisPlayerBase* player) {
  return player != nullptr && dynamic_cast<TableTennisHumanPlayer*>(player) != nullptr;
}

// Options for the player whose completion action goes back to regular play.
TTCameraOptions BackToRegularPlay(TTCameraController& camera, TableTennisPlayerBase& human, float delay) {
  TTCameraOptions options = TTCameraOptions::ForPlayer(engine::Ref<TableTennisPlayerBase>(&human));
  // One handle only, so the callback fits in the function's own storage: the player is the one
  // of the options the controller holds when the behaviour finishes.
  const engine::Ref<TTCameraController> controller(&camera);
  options.onDone = [controller] {
    if (controller) {
      controller->ChangeGameplayInterval(Interval::RegularPlayCamera,
                                         TTCameraOptions::ForPlayer(controller->cameraOptions.player));
    }
  };
  // A negative delay leaves useDelay unset. Zero is a real delay and is passed on.
  if (delay >= 0.0f) {
    options.delay = delay;
    options.useDelay = true;
  }
  return options;
}

}  // namespace

void MatchCameraSituations::OnServe(TTCameraController& camera, TableTennisPlayerBase& server,
                                    TableTennisPlayerBase* receiver) {
  // The racket-only player's camera follows it the whole match.
  for (TableTennisPlayerBase* player : {&server, receiver}) {
    if (player != nullptr && dynamic_cast<TableTennisHumanPlayerRacket*>(player) != nullptr) {
      // Asked for only when another situation is active, so a new serve does not request the
      // racket camera again. The return below still applies, which keeps the serve and receive
      // cameras out of such a match.
      if (camera.activePositionType != Interval::RacketCamera) {
        camera.ChangeGameplayInterval(Interval::RacketCamera, TTCameraOptions::ForPlayer(engine::Ref(player)));
      }
      return;
    }
  }
  // The server is asked first, so with two human players the camera takes the serve view. With no
  // human player nothing changes.
  if (IsHuman(&server)) {
    camera.ChangeGameplayInterval(Interval::ServeCamera, TTCameraOptions::ForPlayer(engine::Ref(&server)));
  } else if (IsHuman(receiver)) {
    camera.ChangeGameplayInterval(Interval::ReceiveServeCamera, TTCameraOptions::ForPlayer(engine::Ref(receiver)));
  }
}

void MatchCameraSituations::OnBallHit(TTCameraController& camera, TableTennisPlayerBase& hitter,
                                      TableTennisPlayerBase* receiver, MatchBall* ball) {
  // A human receiver settles the case before the ball is looked at, so a null ball is fine here.
  if (IsHuman(receiver)) {
    camera.ChangeGameplayInterval(Interval::RegularPlayCamera, TTCameraOptions::ForPlayer(engine::Ref(receiver)));
    return;
  }
  if (!IsHuman(&hitter) || receiver == nullptr || ball == nullptr) return;
  // A stage starting on the receiver's half means the ball lands there, so the shot is no miss.
  if (ball->HasStageFromTableSide(receiver->tableSide)) return;
  const float left = FlightTimeToTableHeight(*ball);
  const float delay = left >= 0.0f ? left * camera.matchTimeScale() : -1.0f;
  camera.ChangeGameplayInterval(Interval::BallMissTable, BackToRegularPlay(camera, hitter, delay));
}

void MatchCameraSituations::OnPlayerWillMiss(TTCameraController& camera, TableTennisPlayerBase& player,
                                             TableTennisPlayerBase* other, MatchBall* ball) {
  // The win shot needs a human who profits from the miss. A human player's own coming miss leaves
  // the camera as it is.
  if (IsHuman(&player) || !IsHuman(other)) return;
  const float left = ball != nullptr ? FlightTimeToSide(*ball, player.tableSide) : -1.0f;
  // Half the flight left becomes the delay, so 0.6 s gives 0.3 s. Without a usable time, -1 goes
  // through and no delay is set.
  camera.ChangeGameplayInterval(Interval::WinShot,
                                BackToRegularPlay(camera, *other, left >= 0.0f ? left * 0.5f : -1.0f));
}

float MatchCameraSituations::FlightTimeToTableHeight(const MatchBall& ball) {
  const auto* physics = dynamic_cast<const PhysicsBall*>(&ball);
  if (physics == nullptr) return -1.0f;
  const FlightSequence& flight = physics->flightSequence;
  constexpr float kStep = 1.0f / 240.0f;
  // Sampling starts from the ball's present height, so only a crossing still to come is found.
  float previous = flight.PositionAt(flight.flightTime).y;
  for (float t = flight.flightTime + kStep; t <= flight.flightDuration(); t += kStep) {
    const float y = flight.PositionAt(t).y;
    // Needs a sample above the table top followed by one at or below it, so a ball rising through
    // that height, or already under it, does not count. The time returned is the later sample's,
    // at most about one step (1/240 s) after the true crossing.
    if (previous > Table::tabletopy && y <= Table::tabletopy) return t - flight.flightTime;
    previous = y;
  }
  return -1.0f;
}

float MatchCameraSituations::FlightTimeToSide(const MatchBall& ball, int tableSide) {
  const auto* physics = dynamic_cast<const PhysicsBall*>(&ball);
  if (physics == nullptr) return -1.0f;
  const FlightSequence& flight = physics->flightSequence;
  const FlightSequence::FlightPlanStage* stage = flight.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
  if (stage == nullptr) return -1.0f;
  // A stage that has already begun would give a negative time, which callers read as no stage. The
  // clamp turns it into 0.
  return std::max(0.0f, flight.GetTimeToStage(stage) - flight.flightTime);
}
