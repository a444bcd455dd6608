#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/match/RematchStatus.h"

class AiTestButton;
class Arrow;
class BallMarker;
class CareerWinDialog;
class ScoreDialog;
class StatsDisplay;
class WinDialogUI;
class CameraButton;
class DisconnectLabel;
class ElementHighlighter;
class HitsDisplay;
class IntroLayer;
class MatchBall;
class MatchControllerUiInteface;
class MessageBubble;
class MessageDisplay;
class MessageMenu;
class MultiplayerGameDone;
class PointsLabel;
class PositionFollower;
class QualityDisplay;
class QualityLabel;
class RacketButton;
class ServeDisplay;
class TabletopHighlight;
class TableTennisPlayerBase;
class TextMessagesDisplay;
class ThumbController;
class UIHand;
class UIPlayerScoreBoard;

namespace engine {
class TrailRenderer;
class Transform;
}  // namespace engine
namespace ui {
class InputControl;
class Label;
class Panel;
}  // namespace ui

// The in-match display hub: holds every widget the match drives, fills the two score boards,
// answers the back key with the pause dialog, relays the online chat and the rematch state, and
// hands the pause dialog's answer to the match (only through MatchControllerUiInteface).
//
// Not held yet (its widget is not built): the first-generation area marker.
class MatchUI : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<ui::InputControl> inputControl;
  std::vector<engine::Ref<ui::Label>> debugLabels;
  engine::Ref<ui::Panel> uiRoot;
  engine::Ref<engine::GameObject> singlePlayerUI;
  engine::Ref<engine::GameObject> marker;
  engine::Ref<TextMessagesDisplay> textMessagesDisplay;
  engine::Ref<CameraButton> cameraButton;
  engine::Ref<RacketButton> racketButton;  // the racket definition in use
  engine::Ref<AiTestButton> aiTestButton;  // the racket computer's definition index
  engine::Ref<engine::TrailRenderer> fingerTrailRanderer;
  engine::Ref<QualityDisplay> qualityDisplay;
  engine::Ref<BallMarker> ballMarker;
  engine::Ref<PositionFollower> ballFollower;
  engine::Ref<engine::GameObject> pauseButton;
  std::vector<engine::Ref<UIPlayerScoreBoard>> scoreBoards;  // 0 the local player, 1 the opponent
  engine::Ref<MultiplayerGameDone> gameDone;
  engine::Ref<engine::Transform> markerSphere;
  engine::Ref<engine::GameObject> opponentMessageButton;
  engine::Ref<MessageDisplay> rematchPlayerBubble;
  engine::Ref<MessageDisplay> rematchOpponentBubble;
  engine::Ref<MessageMenu> msgMenu;
  bool msgMenuOpen = false;
  engine::Ref<ElementHighlighter> highlighter;  // held; nothing drives it
  Callback onStartServer;
  Callback onStopServer;
  engine::Ref<DisconnectLabel> disconnectLabel;
  engine::Ref<TabletopHighlight> tabletopHighlight;  // the trainings' target rectangle
  engine::Ref<IntroLayer> intro;
  engine::Ref<engine::GameObject> pauseTimeButton;
  engine::Ref<engine::GameObject> cameraChangeButton;
  engine::Ref<HitsDisplay> hitsDisplay;                    // the trainings' hits display
  engine::Ref<engine::GameObject> connectionSpeedDisplay;  // the connection quality indicator's object
  // After a career match: the statistics screen, then the result dialog.
  engine::Ref<StatsDisplay> statsDisplay;
  engine::Ref<CareerWinDialog> careerWinDialog;
  // The older result dialogs: held, opened by nothing.
  engine::Ref<ScoreDialog> scoreDialog;
  engine::Ref<WinDialogUI> winDialog;

  // Shot feedback: the rating word, the points of each team and the on-screen stick.
  engine::Ref<QualityLabel> qualityLabel;
  std::vector<engine::Ref<PointsLabel>> pointsLabels;  // by team tag
  engine::Ref<ThumbController> thumbController;
  engine::Ref<Arrow> arrow;
  engine::Ref<ServeDisplay> serveDisplay;
  // The tutorials' coach bubble, instruction, timing rating and swipe hand.
  engine::Ref<MessageBubble> msgBubble;
  engine::Ref<MessageBubble> instructionsBubble;
  engine::Ref<MessageBubble> timingHighlight;
  engine::Ref<UIHand> swipePointer;
  // The points label of a team; empty for a team without one.
  engine::Ref<PointsLabel> GetPointsLabel(int teamTag) const;

  // Binds the display to the match: both boards show 0 with the match's names, flags and (online,
  // with profile pictures on) pictures; the ball follower follows the ball.
  void Init(MatchControllerUiInteface& match, engine::Ref<MatchBall> ball);
  // The bound match, or null before Init or once it is gone.
  MatchControllerUiInteface* match() const;

  void SetScores(int player, const std::string& score);
  void UpdateSets(int player, int opponent);
  // The serving player's board shows the timer, every other board hides it.
  void SetServeTime(const TableTennisPlayerBase& player, float time, float totalTime);
  void HideServeTime();
  void SetPauseActive(bool active);
  void ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                       const std::string& no);
  // Asks the match to pause; the match opens the dialog.
  void showPauseMenu();
  // The pause dialog's answer: yes resumes, no leaves the match.
  void OnPauseMenu(bool success);
  void MessageFromOpponent(const std::string& msg);
  void MessageToOpponent(const std::string& msg);
  void RematchMessageFromOpponent(const std::string& msg);
  void RematchMessageToOpponent(const std::string& msg);
  void UpdateRematchButton(RematchStatus status);
  void DisableRematchButtons();
  void DisableRematchOnly();
  void RematchSent();
  void OnMessagesOpen();
  void OnSendMessage(const std::string& message);
  void OnMessagesClosed();
  void OnRematchClick();
  void StartServer();
  void StopServer();

  void OnEnable() override;
  // The back key.
  void Update() override;

 private:
  engine::Ref<engine::Component> matchComponent_;
  UIPlayerScoreBoard* Board(int index) const;
};
