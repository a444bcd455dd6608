#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class AiTestButton;
class BallMarker;
class HitsDisplay;
class IntroLayer;
class MatchBall;
class MatchControllerUiInteface;
class MultiplayerGameDone;
class PositionFollower;
class QualityDisplay;
class RacketButton;
class TabletopHighlight;
class TextMessagesDisplay;
class UIPlayerScoreBoard;

namespace engine {
class GameObject;
}
namespace ui {
class Label;
}

// The in-match display hub: the widgets the match reads, shows, hides and sets.
class MatchUI : public engine::Component {
 public:
  struct PauseDialog {
    bool open = false;
    std::string title, text, yes, no;
  };

  engine::Ref<engine::GameObject> singlePlayerUI;
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> cameraChangeButton;
  engine::Ref<QualityDisplay> qualityDisplay;
  engine::Ref<engine::GameObject> connectionSpeedDisplay;  // the connection quality indicator's object
  engine::Ref<IntroLayer> intro;
  engine::Ref<TextMessagesDisplay> textMessagesDisplay;
  std::vector<engine::Ref<UIPlayerScoreBoard>> scoreBoards;  // 0 the local player, 1 the opponent
  engine::Ref<MultiplayerGameDone> gameDone;
  engine::Ref<PositionFollower> ballFollower;
  engine::Ref<HitsDisplay> hitsDisplay;              // the trainings' hits display
  engine::Ref<TabletopHighlight> tabletopHighlight;  // the trainings' target rectangle
  engine::Ref<BallMarker> ballMarker;
  engine::Ref<AiTestButton> aiTestButton;  // the racket computer's definition index
  engine::Ref<RacketButton> racketButton;  // the racket definition in use
  std::vector<engine::Ref<ui::Label>> debugLabels;
  bool msgMenuOpen = false;
  PauseDialog pauseDialog;

  // Binds the display to the match: both boards show 0 with the match's names and flags, the
  // ball follower follows the ball.
  void Init(MatchControllerUiInteface& match, engine::Ref<MatchBall> ball);
  // The bound match, or null before Init or once it is gone.
  MatchControllerUiInteface* match() const;

  void SetScores(int player, const std::string& score);
  void UpdateSets(int player, int opponent);
  void ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                       const std::string& no);
  // The pause dialog's answer: yes resumes, no leaves the match.
  void OnPauseMenu(bool success);

 private:
  engine::Ref<engine::Component> matchComponent_;
  UIPlayerScoreBoard* Board(int index) const;
};
