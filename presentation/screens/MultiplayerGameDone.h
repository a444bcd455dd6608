#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/match/RematchStatus.h"
#include "services/backend/ServerRequest.h"

class LeaderboardPositionDisplay;
class ZbActionMatchPositionEvent;
class ZbActionSetTextEvent;
class ZbTweenFill;
class ZbTweenPositionObjects;
namespace engine {
class Cutscene;
}
namespace ui {
class Label;
class Sprite;
class UITexture;
}  // namespace ui

// The result screen after a match: flags or pictures, names, ratings, coins won, the level and
// mission bars, and a queue of cutscenes (winner, coins, mission, level) played one after the
// other; then a tap on the continue control closes it and runs the caller's callback. Online it
// also carries the rematch and message buttons. Only http and https picture addresses are asked.
//
// Not here yet: the mission object.
class MultiplayerGameDone : public engine::Component {
 public:
  using OnDone = std::function<void()>;
  using TextureRequest = ZbServerRequestsBackend::TextureRequest;

  struct GameParams {
    int flag1 = 0;
    int flag2 = 0;
    std::string name1;
    std::string name2;
    int winnings = 0;
    int winnerIndex = -1;  // 0 player 1, 1 player 2, negative: no winner
    std::string level1;
    std::string level2;
    std::string elo1;
    std::string elo2;
    bool hideStars = false;
    std::string opponentImageUrl;
    std::string prevLevelName;
    std::string newLevelName;
    float prevLevel = 0;  // whole part the level, fraction the progress to the next
    float currentLevel = 0;
    float prevMissionProgress = 0;
    float curMissionProgress = 0;
    std::string missionName;
    OnDone onDone;

    // From the current match parameters.
    static GameParams FromMatchParameters();
    GameParams& SetWinnerIndex(int index);
    GameParams& SetMissionProgress(std::string name, float prev, float current);
    GameParams& SetPlayerLevels(std::string l1, std::string l2);
    GameParams& SetLevelNames(std::string l1, std::string l2);
    GameParams& HidePlayerStars();
    GameParams& SetLevels(float prev, float cur);
    GameParams& SetDelegate(OnDone done);
    GameParams& SetWinnings(int amount);

    bool giveMoney() const { return winnings > 0; }
    bool isMissionProgressed() const { return prevMissionProgress < curMissionProgress; }
    bool isMissionPassed() const { return curMissionProgress >= 1; }
    bool isSkillIncrease() const { return prevLevel < currentLevel; }
    bool isNextLevelReached() const;
  };

  engine::Ref<engine::Cutscene> pronounceWinner, addSkill, newSkillLevel, exitSkillLevel, addCoins, missionAnim,
      missionPassedAnim, missionExitAnim, gameComplete;
  std::shared_ptr<ZbTweenPositionObjects> toWinnerMoney;
  std::shared_ptr<ZbActionMatchPositionEvent> toWinnerLabel;
  std::shared_ptr<ZbTweenFill> tweenFill;
  std::shared_ptr<ZbActionSetTextEvent> nextLevelTextTitle;
  std::shared_ptr<ZbActionSetTextEvent> nextLevelTextLevel;
  std::shared_ptr<ZbTweenFill> tweenMissionFill;
  std::shared_ptr<ZbActionSetTextEvent> setLevelText;
  engine::Ref<ui::Label> winLabel;
  engine::Ref<engine::GameObject> pots;
  engine::Ref<ui::Label> drawLabel;
  engine::Ref<ui::Sprite> flag1, flag2;
  engine::Ref<ui::UITexture> profileImage1, profileImage2;
  engine::Ref<ui::Label> name1, name2;
  engine::Ref<ui::Label> levelTitle, levelSubtitle;
  engine::Ref<ui::Sprite> levelSlider;
  engine::Ref<engine::GameObject> touchToContinue;
  engine::Ref<ui::Label> player1Level, player2Level;
  engine::Ref<engine::GameObject> star1, star2;
  engine::Ref<ui::Label> missionTitle;
  engine::Ref<ui::Sprite> missionFill;
  engine::Ref<engine::GameObject> messageRematchButton;
  engine::Ref<ui::Sprite> rematchButton;
  engine::Ref<ui::Label> rematchButtonLabel;
  engine::Ref<ui::Label> playerStarMatch;
  // The two players' leaderboard places.
  engine::Ref<LeaderboardPositionDisplay> display1, display2;
  GameParams p;
  std::vector<engine::Ref<engine::Cutscene>> cutscenes;
  std::vector<engine::Ref<engine::Cutscene>> cutscenesToPlay;
  int currentPlayingCutscene = 0;
  bool animFinished = false;
  std::shared_ptr<TextureRequest> myTextureRequest;
  std::shared_ptr<TextureRequest> opponentTextureRequest;

  void ShowAnim(GameParams params);
  void ShowDrawAnim(GameParams params);
  // Ignored until the queue has played out.
  void OnContinue();
  void UpdateButtons(RematchStatus status);
  void RematchSent();
  void DisableButtons();
  void DisableRematchOnly();
  void PlayNextAnim();
  void UpdateStarLevel();
  void OnMyTextureRequestComplete(ZbServerRequestsBackend::ServerRequest& request);
  void OnOpponentRequestComplete(ZbServerRequestsBackend::ServerRequest& request);

  // Collects the nine cutscenes and listens to each one's end.
  void Awake() override;

 private:
  void ShowCommon(const GameParams& params);
  std::shared_ptr<TextureRequest> RequestPicture(const std::string& url, bool mine);
  std::vector<engine::ScopedConnection> endConnections_;
};
