#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/setup/MatchOpponent.h"
#include "match/shot/LoopParams.h"
#include "match/shot/PlayerSkillType.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine
class HitAnimationInfo;
class KineticPlan;
class MatchBall;
class MatchCameraInterface;
class MatchControllerInterface;
class MatchDisplay;
class PhysicsBall;
class RallyContext;
class MatchControllerInterface;

// Base of every match player. The match controller drives a player only through these virtual
// operations; each kind of player answers them in its own way. The player's body is the child
// that carries its kinetic plan; every position of a player is that body's.
class TableTennisPlayerBase : public engine::Component {
 public:
  // A timed straight move, executed by the derived player's per-frame update.
  struct MoveToPositionPlan {
    using OnMoveDone = std::function<void()>;

    bool isActive = false;
    engine::Vector3 desiredPosition;
    float timeToGetToPosition = 0;
    const HitAnimationInfo* hitAnimation = nullptr;
    engine::Vector3 positionWhenStartMove;
    float ellapsedTime = 0;
    float hitFlightTime = 0;
    OnMoveDone onMoveDone;

    // Stores the move and arms it; moves nothing.
    void MoveToPosition(engine::Vector3 startPosition, engine::Vector3 desiredPosition,
                        const HitAnimationInfo* hitAnimation, float timeToGetToPosition, float hitFlightTime,
                        OnMoveDone onMoveDone);
  };

  static constexpr int kAudioSourceCount = 3;

  int teamTag = 0;     // index in the match's player list: 0 the local player
  int tableSide = -1;  // sign of z of the player's half
  engine::Ref<MatchControllerInterface> match;
  engine::Ref<PlayerAnimationsController> animController;  // linked on the player's template
  float symDeltaTime = 0.1f;                               // step of the hit searches along the incoming flight
  bool canAlwaysHit = false;
  bool canHitNow = false;
  engine::Ref<engine::Transform> serveHand;  // holds the ball before the serve
  LoopParams loopParams;
  MoveToPositionPlan movePlan;
  float skillPoints = 2.0f;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  // The object whose copies carry the player's sound emitters (the match start script's player
  // audio template); without one each emitter is a new object with an audio source.
  static void SetPlayerAudioTemplate(engine::Ref<engine::GameObject> audioTemplate);

  // The first direct child with a kinetic plan; with none and exactly one child, a plan added to
  // it. Cached; null otherwise.
  engine::Ref<KineticPlan> kineticPlan();
  // The body's world position; zero without a plan (writes are then dropped).
  engine::Vector3 playerPosition();
  void SetPlayerPosition(engine::Vector3 position);

  virtual engine::Vector3 playerPos() { return playerPosition(); }
  virtual bool IsInServe() { return false; }
  virtual float GetSkillPoints(PlayerSkillType /*skillType*/) { return skillPoints; }
  // Binds the player to the match; the player takes the match's rally context.
  virtual void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit);
  // Cancels the body's plan and sends it to idle.
  virtual void Reset();
  virtual void StartServe(MatchBall& /*ball*/) {}
  virtual void OpponentWillMissShot(TableTennisPlayerBase& /*opponent*/) {}
  // The opponent has chosen how it will hit the ball this player struck.
  virtual void OpponentChosenHitPlan(TableTennisPlayerBase& /*opponent*/,
                                     const PlayerAnimationsController::HitPlan& /*hitPlan*/) {}
  virtual void AwaitServe() {}
  virtual void ReceiveBall(MatchBall& /*ball*/) {}
  virtual void BallRemovedFromGame() {}
  // What an intro player standing in for this one plays with: the computer-player definition and
  // the ball's local position in the serve hand; none leaves the intro player's own.
  struct IntroStandIn {
    AiBehaviourIndex aiDefinition;
    engine::Vector3 serveOffset;
  };
  virtual std::optional<IntroStandIn> introStandIn() const { return std::nullopt; }

  // Binds the player to another match, and to its rally context.
  void SetMatch(engine::Ref<MatchControllerInterface> newMatch);
  // The rally context the match handed over (its search, simulator and racket flights); a player
  // that no match bound (a tool's, a test's) makes one of its own on first use.
  RallyContext& rally();
  const std::shared_ptr<RallyContext>& rallyShare();
  // The match's operations, through the component the match set (its own type lives above this
  // module); null when none was set or it is gone.
  MatchControllerInterface* matchInterface() const;
  void SetMatchInterface(engine::Ref<engine::Component> matchComponent);
  // The in-match display, through the component the match hands over (its type lives above this
  // module); null without one or once it is gone: the player then shows nothing.
  MatchDisplay* display() const;
  void SetDisplay(engine::Ref<engine::Component> displayComponent);
  // The match camera, through the component the match hands over (its type lives above this
  // module); null without one or once it is gone: the player then drives no camera.
  MatchCameraInterface* camera() const;
  void SetCamera(engine::Ref<engine::Component> cameraComponent);
  // Sets the camera's situation with options for this player, when there is a camera.
  void ChangeCameraSituation(GameplayIntervalType situation);
  // The same, going back to regular play for this player when the situation's behaviour is done;
  // a delay of 0 or more replaces the behaviour's own.
  void ChangeCameraSituationThenRegularPlay(GameplayIntervalType situation, float delay);
  // Plays the clip once on the first idle emitter (the first one when all are busy).
  void PlaySound(const std::string& clip, float volume);
  // The receiver's skill against the incoming shot, scaled, offset and clamped by the match.
  float GetSkillDifference(const PhysicsBall& ball, float power, HitParamsDB::HitType hitType,
                           PlayerSkillType skillType);

 private:
  engine::Ref<KineticPlan> kineticPlan_;
  engine::Ref<engine::Component> matchComponent_;
  MatchControllerInterface* matchInterface_ = nullptr;  // matchComponent_ as the interface, while it lives
  engine::Ref<engine::Component> displayComponent_;
  MatchDisplay* display_ = nullptr;  // displayComponent_ as the display, while it lives
  engine::Ref<engine::Component> cameraComponent_;
  MatchCameraInterface* camera_ = nullptr;  // cameraComponent_ as the camera, while it lives
  std::shared_ptr<RallyContext> rally_;
};
