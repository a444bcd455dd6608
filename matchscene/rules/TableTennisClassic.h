#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/rules/ClassicScore.h"
#include "match/rules/GameStats.h"
#include "match/rules/WinnableGameType.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

class TableTennisMultiplayerMatchController;

// The standard match: points to a set number with a lead of two, games to a set number, two
// serves each, a referee of bounces, net and floor, and the online score synchronisation. A point
// it decides is left for the match (DecidePoint); it shows the score through PointDisplay.
class TableTennisClassic : public TableTennisGameTypeBase, public WinnableGameType {
 public:
  using TableTennisScore = ::TableTennisScore;
  using Action = std::function<void()>;

  std::unique_ptr<GameStats> myGameStats;
  // Score by team tag, with pointsToWin (11) and gamesToWin (1) from the match parameters.
  ClassicScore classic;
  std::shared_ptr<MatchParameters::MatchParams> matchParams;
  std::optional<ShotParams> currentShot;                            // the stroke in flight
  engine::Ref<engine::AudioSource> audioSource;                     // the crowd's ambient sound (authored)
  std::vector<engine::Ref<engine::AudioSource>> cheerAudioSources;  // sources that play cheers
  // Crowd clips by name (authored); the last kPlayedCheersKept cheers played, oldest first.
  std::vector<std::string> cheerEndSounds;
  std::vector<std::string> cheerMissSounds;
  std::vector<std::string> cheerInGameSounds;
  std::vector<std::string> playedCheers;
  static constexpr size_t kPlayedCheersKept = 16;
  float outOfPlayVolume = 0.55f;
  float inPlayVolume = 0.2f;
  float cheerMinVolume = 0;
  float cheerMaxvolume = 0.5f;
  float desiredVolume = 0.55f;                                   // crowd loudness target: 0 rally, 1 applause
  GameStats::PointsScoredInARowCounter* pointsInARow = nullptr;  // hidden run counter, owned by myGameStats
  FloatRange activateCrowdRange{0.3f, 0.7f};
  float prevDesiredVolume = 0;
  // Bounds of great and poor strokes; read from the shot database when not set.
  std::optional<ShotQualityBounds> shotQualityBounds;

  GameStats* gameStats() const override { return myGameStats.get(); }
  bool isGameWon() const;
  engine::Ref<TableTennisPlayerBase> playerThatWon();
  bool isGamePoint() const { return classic.IsGamePoint(); }
  bool IsSetWon() const { return classic.IsSetWon(); }
  std::string scoreString() const override { return classic.ScoreString(); }
  MatchOutcome Outcome() override;
  // Some cheer source is playing.
  bool isCheerPlaying() const;
  // Ambient and cheer volumes for the current loudness.
  float ambientVolume() const;
  float cheerVolume() const;

  void Init(engine::Ref<TableTennisMatchController> match,
            std::shared_ptr<MatchParameters::MatchParams> matchParams) override;
  void StartMatch(int activePlayer) override;
  void OnMissedServe() override { StartServe(); }
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;
  void PlayerWillMissShot(TableTennisPlayerBase& player) override;
  void ContinueFromLastPoint(const AwardPointParams& lastPoint) override;
  float GetScoreDifference(int playerTag) override { return classic.GetScoreDifference(playerTag); }
  MGameScoreSync ToGameScoreSync(const AwardPointParams& lastPoint) override;
  void OnTimeOut() override;
  // Takes over the peer's score; a serving tag outside the players is refused.
  void SyncGameScore(const MGameScoreSync& scoreSync) override;
  std::string ScoreSyncProblem(const MGameScoreSync& scoreSync) override { return classic.SyncProblem(scoreSync); }
  void SetServingPlayer(engine::Ref<TableTennisPlayerBase> player) override { servingPlayer = player; }
  AwardPointParams AwardPointAfterDisconnect(engine::Ref<TableTennisPlayerBase> winningPlayer) override;
  void OnIntroComplete() override;
  void OnGameWon(bool isPlayerWinner) override;

  void StartServe();
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut);
  std::string GetNameForPlayer(int tag) const;
  void ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint, Action onDone);
  void TryToActivateCrowd(bool force);
  void QuietDown() { desiredVolume = 0; }
  // A uniformly chosen clip of the list; empty for an empty list.
  static std::string RandomSound(const std::vector<std::string>& list);
  // Plays the clip once on the first cheer source that is not playing (the first source when all
  // play); nothing for an empty name.
  void PlayClip(const std::string& clip);
  std::string cheerMiss() const { return RandomSound(cheerMissSounds); }
  std::string cheerEnd() const { return RandomSound(cheerEndSounds); }
  std::string cheerInGame() const { return RandomSound(cheerInGameSounds); }
  void OnCameraBehaviourDone() { isMatchReady = true; }

  void Update() override;

 private:
  bool isOnline() const;
  // The match's controller when it is the online one.
  engine::Ref<TableTennisMultiplayerMatchController> onlineController() const;
  // The first rally starts, or online the controller is told that this side is ready.
  void BeginPlay();
  // Asks the played-games record about the online opponent and marks the intro.
  void MarkPlayedRecently();
  ClassicForfeitCounts forfeitCounts() const;
  const ClassicForfeitCounts* onlineForfeits(ClassicForfeitCounts& storage) const;
  void ShowMatchWidgets();
  void DoContinueFromLastPoint(const std::string& prefix, int score1, int score2, const AwardPointParams& lastPoint);
  // Runs the action at the next frame, outside the contact that led to it.
  engine::Routine RunNextFrame(Action action);
  void NextFrame(Action action);
};
