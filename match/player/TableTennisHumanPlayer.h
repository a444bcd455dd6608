#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/input/GestureTracker.h"
#include "match/input/InputTracker.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/PlayerGear.h"
#include "match/player/SwipeToHitParams.h"
#include "match/player/TableTennisPlayerBase.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine
class KineticElementHit;
class MatchDisplay;
class KineticServeHitElement;
class PhysicsBall;

// The local, touch-controlled full-body player. The person only touches and swipes: the first
// touch of a serve tosses the ball and a second swipe times the serve; in a rally a swipe starts
// the swing, and its moment against the perfect one is the stroke's timing. The body walks to
// the ball, swings and hits on its own; the stroke itself is SwipedStroke's, with this player's
// swipe, timing and display as its input.
//
// It shows its timing, rating, points, aim arrow, hit point and finger trail on the match's
// display when it has one (SetDisplay); without one it plays the same and shows nothing.
//
// Online it plays with the room's blend of its racket and shoes (PlayerSources). It moves the match camera
// (SetCamera) through each phase of its rally: serve, receive, the coming ball with its hit point, a swing that
// misses, a shot off the table and the opponent's miss.
class TableTennisHumanPlayer : public TableTennisPlayerBase {
 public:
  using OnSwipeToHit = std::function<void(GestureTracker& tracker)>;

  // One frame of the finger tracker.
  struct MouseInputData {
    bool isMouseDown = false;  // tracking started this frame
    bool isMouseUp = false;    // tracking ended this frame
    engine::Vector3 mousePosition;
    static MouseInputData GetNewMouseInput(InputTracker& tracker);
  };

  // Serve state, reset at every serve and point.
  struct ServeHelper {
    bool isInServe = false;
    bool hasStartedServeToss = false;
    bool hasFinishedServeToss = false;
    float timeOfHit = 0;    // seconds from the release until the ball falls to the hit height
    float timeOfSwipe = 0;  // the serve swipe's moment on the serve clock; 0 without a swipe
    float timing = 0;
    float ellapsedTime = 0;  // the serve clock: seconds since the toss started
    int timesTouched = 0;
    engine::Vector3 servePosition;  // where the racket meets the ball
    engine::Vector3 serveSwipe;
    void Reset();
  };

  // Developer switches: the command-line options --autopilot and --keyboard-moves (or the
  // environment's TT_AUTOPILOT, TT_KEYBOARD_MOVES) turn them on for the run.
  static bool AutopilotRequested();
  static bool KeyboardMovesRequested();

  bool testPing = false;
  float pingTime = 0;
  OnSwipeToHit onSwipeToHit;
  InputTracker hitInput{engine::Rect(0.0f, 0.0f, 1.0f, 1.0f)};
  bool showQuality = false;
  bool showPoints = false;
  float fingerTrailRendererTime = 0.07f;
  float moveInputMinPixels = 40;  // not read
  float moveInputMaxPixels = 40;  // not read
  bool controlWithDirection = true;
  bool showArrow = false;
  float fullDirection = 0.7f;
  std::vector<float> hitValues;
  bool collectHitValues = false;
  bool getHitValuesResult = false;
  float hitHeight = 0.851f;
  float minServeHitTime = 0.1f;
  float ballTossSpeed = 3.7f;  // not read
  float serveTossAnimSpeed = 0;
  float minSwipeVal = 0.25f;  // not read
  float startPower = 0.5f;
  bool usePowerControl = false;
  bool timeIsPower = false;
  FloatRange timeMultRange;
  FloatRange mouseSpeedRange;
  engine::Vector3 serveOffsetPosition;  // the ball's local position in the serve hand
  float serveDelay = 0.1f;
  float serveMoveTableHalfFraction = 1.0f;
  GestureTracker gestureTracker;
  bool isInGesture = false;
  engine::Vector3 prevMousePosition;
  float desiredPower = 1.0f;
  std::optional<PlayerAnimationsController::HitPlan> chosenHitPlan;
  float timeWhenHit = 0;
  float perfectHitTime = 0;
  ServeHelper serveHelper;
  float serveTimer = 0;
  engine::Vector3 serveCentralPosition{-0.024f, 0.0f, -2.083f};
  engine::Vector3 movePlanPosChange;
  engine::Vector3 hitPosition;
  engine::Vector3 playerPositionWhenHit;
  float lastHitQuality = 0;
  std::string lastTimingMessage;
  engine::Color lastTimingColour;
  bool ignoreServeTiming = false;
  float maxServeHeight = 2.0f;
  bool autoMove = false;
  bool autoPilot = false;
  // The autopilot's timing, as a club player's: each swing and serve lands this far (seconds,
  // normally spread around 0) from the perfect moment.
  float autopilotTimingSpread = 0.06f;
  // The swipe the autopilot makes as a person following a shown swipe would (world, on the table
  // plane); zero: its own stroke without a swipe. Set by what shows the player a swipe to make.
  engine::Vector3 autopilotSwipe;
  // How far (metres, normally spread around 0) the autopilot's aim at a shown target strays
  // sideways, as a person's does.
  float autopilotAimSpread = 0.1f;
  bool keyboardMoves = false;  // developer switch: the keys (and direction buttons) move the body
  float luckShotPercent = 0;
  int greatShotsInARow = 0;
  bool canHaveSpinShotsInServe = false;
  PlayerAnimationsController::KeysInputData keysInput;
  engine::Vector3 mouseDownPosition;
  bool mouseDown = false;
  bool ballFlyingTowardsMe = false;
  // Walking speed when the equipped shoe gives none (no shoe, or no store catalogue loaded).
  float fallbackMoveSpeed = 3.0f;
  // Objects whose renderer's material is told, after every frame, where the ball is on the screen
  // ("_x", "_y"), the screen size ("_screenWidth", "_screenHeight") and a radius ("_radius",
  // 1% of the screen width while the ball is in play, else 0); the look initialiser sets them.
  std::vector<engine::Ref<engine::Transform>> updateBallPos;

  // The ball this player deals with; none between its own stroke and the opponent's.
  engine::Ref<PhysicsBall> ball;

  bool IsInServe() override { return serveHelper.isInServe; }
  std::optional<IntroStandIn> introStandIn() const override {
    return IntroStandIn{AiBehaviourIndex{0}, serveOffsetPosition};
  }
  float GetSkillPoints(PlayerSkillType skillType) override;
  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void StartServe(MatchBall& ball) override;
  void AwaitServe() override;
  void ReceiveBall(MatchBall& ball) override;
  void OpponentWillMissShot(TableTennisPlayerBase& opponent) override;
  void OpponentChosenHitPlan(TableTennisPlayerBase& opponent, const PlayerAnimationsController::HitPlan& plan) override;
  void BallRemovedFromGame() override;

  // Equipment; the equipped store items (empty adapters without them), blended with the room's
  // defaults in an online match. Tests may replace them.
  RacketAdapter& racket();
  ShoeAdapter& shoe();
  void SetRacket(std::unique_ptr<RacketAdapter> adapter) { racket_ = std::move(adapter); }
  void SetShoe(std::unique_ptr<ShoeAdapter> adapter) { shoe_ = std::move(adapter); }
  float moveSpeed();
  float jumpSpeed();

  void CancelMovePlan();
  void StartMoveIntoServe();
  void DoStartServe();
  void OnStartServeThrowDelegate(KineticServeHitElement& element);
  void DoServe(KineticServeHitElement& element);
  void GoToHit(bool shouldHit, bool comeClose);
  void PrepareForSmash();
  void OnHitDelegate(KineticElementHit& element);
  void HitButtonPressed();
  void TryToHit();
  bool CanHit() const { return gestureTracker.Count() > 1; }
  bool CanHitServe() const { return gestureTracker.Count() >= 1; }
  float GetTiming() const { return serveHelper.isInServe ? serveHelper.timing : timeWhenHit - perfectHitTime; }
  void UpdatePower(float timing);
  void UpdatePowerWithInputData(const MouseInputData& mouseData);
  float GetNormSpeed() const;
  void PlaySqueekSound();

  // The stroke at the hit moment of a swing (hit) or of the serve (no hit element).
  void HitBall(KineticElementHit* hit, bool isServe);
  // The same stroke through TableTennisBehaviourModelOriginal (its policy of the stroke), which
  // hands the rating back; the match does not call it.
  void HitBallWithBehaviour(KineticElementHit* hit, bool isServe);
  // The aim point on the opponent's half at height 0.
  engine::Vector3 GetPositionToAimFor(engine::Vector3 ballPos, float zToAimFor, float xRange, float xRange2,
                                      engine::Vector3 direction);

  void Update() override;
  // The ball's screen position for the materials of updateBallPos.
  void LateUpdate() override;

 private:
  void UpdateMovement(float dt);
  void UpdateServe(const MouseInputData& mouse, float dt);
  void StepSidewaysBeforeToss(float dt);
  void TakeServeSwipe();
  // The autopilot's swipe of autopilotSwipe into the gesture tracker; nothing while it is zero.
  void AutopilotSwipe();
  // How far from the perfect moment the autopilot's next swing or serve comes, in seconds.
  float AutopilotTimingError();
  void RunPingTest();
  // Turns the arrow along the swipe (towards the opponent's end without one) at its swing height.
  void TurnArrow(MatchDisplay& shown);
  float HitFlightTimeNow() const;
  // The swing record of the first queued stroke (the player's own, filled anew).
  SwipeToHitParams& SwingRecord();
  // The stages of GoToHit.
  // A swing with no ball to play: the animation follows the swipe alone.
  void SwingWithoutBall(KineticPlan& plan, const engine::Vector3& swipe);
  // A swing no hit plan reaches: it misses, and the camera shows the miss when the ball is near.
  void SwingWithoutHitPlan(KineticPlan& plan);
  // Walks to where the chosen plan strikes the ball, ready for the swipe.
  void MoveToHitPlan(const PlayerAnimationsController::HitPlan& hp);
  // Queues the chosen plan's swing, times it and shows its quality.
  void SwingAtHitPlan(KineticPlan& plan, const PlayerAnimationsController::HitPlan& hp, float flightTimeAtStart);
  // Shows the quality range and band of the swing; the band's message, if the swing fell in one.
  const std::string* ShowSwingQuality(const PlayerAnimationsController::HitPlan& hp, float skillDifference);
  // Now and then squeaks a shoe on a quick approach.
  void SqueakOnFastApproach(const PlayerAnimationsController::HitPlan& hp, float flightTimeAtStart);

  SwipeToHitParams swingRecord_;
  engine::Ref<PhysicsBall> lastBall_;  // the ball this player last dealt with, for updateBallPos
  // The renderers of updateBallPos, looked up again only when the list changes.
  std::vector<engine::Ref<engine::Transform>> ballPosFor_;
  std::vector<engine::Ref<engine::Renderer>> ballPosRenderers_;
  std::unique_ptr<RacketAdapter> racket_;
  std::unique_ptr<ShoeAdapter> shoe_;
  std::vector<PlayerAnimationsController::HitPlan> plans_;
  std::optional<float> autopilotServeError_;  // drawn at the toss, used at the serve's swipe
  bool autopilotTimesSwing_ = false;          // the swing now queued is the autopilot's own, timed by it
};
