#pragma once

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/SwipedStrokeResult.h"

class FlightInitialConditionsSearch;
class FlightSequence;
class FlightSimulator;
class KineticElementHit;
class MatchDisplay;
class PhysicsBall;
class RacketAdapter;
class TableTennisHumanPlayer;
class TableTennisPlayerBase;

// The full-body human player's swiped stroke, one routine for every packaging of it, in stages:
// the ball is placed where it is struck; the swipe's timing is rated against its band; the shot
// tables give the shot for the power and the quality, and the racket and a loop shape it; the aim
// follows the swipe (kept on the table, or wide); the launch search finds the angle and speed; the
// ball is struck, the flight simulator records its flight and the player walks back; then the
// stroke is shown (React: the rating, a loop, a lucky return or a wide ball, the points) and the
// match hears of it. A Policy names the points where a packaging differs.
class SwipedStroke {
 public:
  // Where a packaging of the stroke differs from the player's own (Swiped); each false turns one
  // of them off.
  struct Policy {
    // The timing's quality shapes the shot: the tables are asked at it and the ball's record
    // carries it. Off: both at quality 0.
    bool qualityShapesShot = true;
    // Great strokes in a row count towards a loop. Off: the count is 0 at every stroke, so loops
    // come only by chance.
    bool countsGreatShots = true;
    // The aim follows the swipe (TableTennisHumanPlayer::GetPositionToAimFor). Off: the input's
    // aim point.
    bool aimsBySwipe = true;
    // An aim beside the table may be pulled back onto it by the player's luck. Off: it goes wide.
    bool luckyReturns = true;
    // The player's own racket and walking speed, asked for when the stroke needs them. Off: the
    // input's; no walk back without a walking speed.
    bool playersEquipment = true;
    // The stroke keeps the player's state: the ball no longer flies towards it, the rating is
    // its last (lastTimingMessage, lastTimingColour, lastHitQuality), and the swipe is forgotten
    // once the ball is struck. Off: the caller does that with the result.
    bool keepsPlayerState = true;
    // A shot likely to miss the table is shown on the match camera (its BallMissTable situation,
    // back to regular play when done). Off: the camera is left alone.
    bool showsLikelyMiss = true;

    static Policy Swiped() { return {}; }
  };

  struct Input {
    // The launch search and the simulator that records the flight; both required.
    FlightInitialConditionsSearch* search = nullptr;
    FlightSimulator* simulator = nullptr;
    KineticElementHit* hit = nullptr;  // the swing's hit element; none for a serve
    bool isServe = false;
    // The chosen swing; a rally stroke needs one.
    const PlayerAnimationsController::HitPlan* plan = nullptr;
    engine::Vector3 ballPosition;  // where the ball is struck
    float timing = 0;              // seconds against the perfect moment
    float maxTiming = 0;           // the timing's window
    float power = 0;
    engine::Vector3 swipeDirection;  // the swipe's unit direction on the table
    float swipeCurve = 0;            // the swipe's largest sideways bend
    bool canHaveSpinShotsInServe = false;
    engine::Vector3 aimPoint;         // without Policy::aimsBySwipe
    RacketAdapter* racket = nullptr;  // without Policy::playersEquipment; none: no racket
    float walkSpeed = 0;              // without Policy::playersEquipment
    MatchDisplay* display = nullptr;  // shows the stroke; none shows nothing
    engine::Vector3 labelPosition;    // where the labels show
    engine::Color colourWithoutBand;  // the stroke's colour when the timing lies outside every band
  };

  // The stroke of `player` on `ball`; greatShotsInARow is the count towards a loop.
  static SwipedStrokeResult Play(TableTennisHumanPlayer& player, engine::Ref<PhysicsBall> ball, const Input& in,
                                 const Policy& policy, int& greatShotsInARow);
  // The camera's view of a shot likely to miss: when it comes down through table-top height
  // beside or near the table's edge, the BallMissTable situation until the ball gets there.
  static void ShowLikelyMiss(TableTennisPlayerBase& player, const FlightSequence& seq, float simStep);

 private:
  // What the stroke shows, from its result once the ball flies: the hit point's mark goes, the
  // trail takes the timing's colour (not on a serve), the bar shows the timing, a loop or a lucky
  // return is named, the stroke's sound plays, a ball that goes wide or never reaches the
  // opponent's half is named, and the stroke's points float over the ball.
  static void React(const SwipedStrokeResult& r, const Input& in, TableTennisHumanPlayer& player,
                    const PhysicsBall& ball);
};
