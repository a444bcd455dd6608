#pragma once

class MatchBall;
class TTCameraController;
class TableTennisPlayerBase;

// Switches the match camera's gameplay situation at the match's events, for the local
// touch-controlled player: serve or receive before a serve, regular play while a ball comes to
// it, the slow-motion shots when the opponent will miss (WinShot) or its own shot misses the
// table (BallMissTable), each returning to regular play through its completion action.
//
// Stand-in for the human player's own calls, which it does not make yet: the match controller
// calls these. The swipe that reaches no ball (BallHitMiss) is seen only by the player and is not
// raised here.
class MatchCameraSituations {
 public:
  static void OnServe(TTCameraController& camera, TableTennisPlayerBase& server, TableTennisPlayerBase* receiver);
  static void OnBallHit(TTCameraController& camera, TableTennisPlayerBase& hitter, TableTennisPlayerBase* receiver,
                        MatchBall* ball);
  static void OnPlayerWillMiss(TTCameraController& camera, TableTennisPlayerBase& player, TableTennisPlayerBase* other,
                               MatchBall* ball);

  // Seconds of flight left until the ball comes down through table-top height; negative when
  // the flight never does.
  static float FlightTimeToTableHeight(const MatchBall& ball);
  // Seconds of flight left until the stage that starts on that half; negative without one.
  static float FlightTimeToSide(const MatchBall& ball, int tableSide);
};
