#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchEndServices.h"

class IntroLayer;
class MatchUI;
class MultiplayerGameDone;
class TableTennisGameStartScript;
class TableTennisGameTypeBase;
class TableTennisMatchController;
class TextMessagesDisplay;

namespace match_testing {

// A ball driven by the test: strokes set its flags, contacts are reported on demand.
class ScriptedBall : public MatchBall {
 public:
  bool inGame = false;
  bool serve = false;
  engine::Ref<TableTennisPlayerBase> hitter;
  int hitterSide = -1;
  float quality = 0.5f;
  bool landsOnOtherHalf = true;
  OnContactsQueued onContactsQueued;
  OnMissedServe onMissedServe;
  std::vector<Contact> queued;
  engine::Ref<MatchControllerInterface> match;

  void BindMatch(engine::Ref<MatchControllerInterface> m, std::shared_ptr<RallyContext> /*rally*/,
                 OnContactsQueued collision, OnMissedServe missed) override {
    match = m;
    onContactsQueued = std::move(collision);
    onMissedServe = std::move(missed);
  }
  bool isBallInGame() const override { return inGame; }
  void SetBallInGame(bool value) override { inGame = value; }
  bool isServeBall() const override { return serve; }
  engine::Ref<TableTennisPlayerBase> playerThatHitBall() const override { return hitter; }
  float hitQuality() const override { return quality; }
  bool HasStageFromTableSide(int side) const override { return landsOnOtherHalf && side == -hitterSide; }

  std::span<const Contact> contacts() const override { return queued; }

  // A contact at z along the table (the net at 0), queued and handed over as a step's end does.
  void Report(HitObjectTag tag, float z = 0);
  // Only queues the contact, as a flight step does; Deliver is the step's end.
  void Queue(HitObjectTag tag, float z = 0);
  void Deliver();
  void MissServe();
};

// A player that records what the match asks of it; its serve toss makes the ball a serve ball.
class StandInPlayer : public TableTennisPlayerBase {
 public:
  std::vector<std::string> calls;
  int serves = 0;
  bool inServe = false;  // from its serve until the ball leaves the game

  bool IsInServe() override { return inServe; }

  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void Reset() override { calls.push_back("Reset"); }
  void StartServe(MatchBall& ball) override;
  void OpponentWillMissShot(TableTennisPlayerBase& /*opponent*/) override { calls.push_back("OpponentWillMissShot"); }
  // Recorded as "OpponentChosenHitPlan <opponent's tag> <plan's hitIndex>".
  void OpponentChosenHitPlan(TableTennisPlayerBase& opponent,
                             const PlayerAnimationsController::HitPlan& plan) override {
    calls.push_back("OpponentChosenHitPlan " + std::to_string(opponent.teamTag) + " " + std::to_string(plan.hitIndex));
  }
  void AwaitServe() override {
    calls.push_back("AwaitServe");
    inServe = false;
  }
  void ReceiveBall(MatchBall& /*ball*/) override { calls.push_back("ReceiveBall"); }
  void BallRemovedFromGame() override {
    calls.push_back("BallRemovedFromGame");
    inServe = false;
  }
};

// An events delegate that counts the match's start and completion.
class RecordingDelegate : public MatchEventsDelegate {
 public:
  int starts = 0;
  int completes = 0;
  void StartMatch(MatchControllerInterface&) override { ++starts; }
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface&) override {
    ++completes;
    return std::nullopt;
  }
};

// End-of-match services that record what the match does with them.
class RecordingEndServices : public MatchEndServices {
 public:
  struct Log {
    int xp = 0;
    int levelBefore = 3;
    int levelAfter = 3;
    bool shownTrainingTutorial = false;
    int coinsAdded = -1;
    int newLevelReported = -1;
    int scoresReported = 0;
    int tutorialMarked = 0;
    int mainLoads = 0;
    int levelReads = 0;
  };
  explicit RecordingEndServices(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  int xpPerMatch() override { return log_->xp; }
  int levelIndex() override { return log_->coinsAdded >= 0 ? log_->levelAfter : log_->levelBefore; }
  float levelProgress() override { return log_->coinsAdded >= 0 ? 0.75f : 0.25f; }
  std::string levelName() override { return "Level " + std::to_string(levelIndex()); }
  void AddCoins(int amount) override { log_->coinsAdded = amount; }
  void ReportNewLevel(int level) override { log_->newLevelReported = level; }
  void ReportScore() override { ++log_->scoresReported; }
  bool hasShownTrainingTutorial() override { return log_->shownTrainingTutorial; }
  void MarkTutorialShown() override { ++log_->tutorialMarked; }
  void LoadMain() override { ++log_->mainLoads; }

 private:
  std::shared_ptr<Log> log_;
};

// Team 0 plays on the half z < 0, team 1 on z > 0.
constexpr float kHalf0 = -0.6f;
constexpr float kHalf1 = 0.6f;
inline float HalfOf(int tag) { return tag == 0 ? kHalf0 : kHalf1; }

// A match scene with a start script, stand-in player and scripted ball templates and, when asked,
// a display with two score boards, centre messages, intro and result screen.
struct MatchScene {
  engine::Ref<TableTennisGameStartScript> starter;
  engine::Ref<MatchUI> ui;
  engine::Ref<TextMessagesDisplay> messages;
  engine::Ref<MultiplayerGameDone> gameDone;
  engine::Ref<IntroLayer> intro;

  engine::Ref<TableTennisMatchController> match() const;
  ScriptedBall& ball() const;
  StandInPlayer& player(int tag) const;
  // A stroke of the player with that team tag, reported to the match.
  void Stroke(int tag, bool serve, int hitType = 0, float quality = 0.5f, bool missWide = false,
              bool landsOnOtherHalf = true) const;
};

// Stores fresh match parameters (avatar players) and answers them for changes.
MatchParameters::MatchParams& FreshMatchParams();
// Builds the scene; the start script does not start on its own.
MatchScene BuildMatchScene(bool withDisplay);
// Adds a game type component of type T on its own object and configures it for the match type.
template <class T>
engine::Ref<T> AddGameType(const MatchScene& scene, MatchType type, bool isDefault = false, bool isTestMatch = false);

}  // namespace match_testing

#include "matchscene/testing/MatchTestKit.inl"
