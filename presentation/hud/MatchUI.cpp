/*
 * Connects the on-screen match display to the match logic. Init stores the match and fills in both
 * score boards, after which score, set and serve-time calls update them, with index 0 for the
 * local player and 1 for the opponent. Button presses, chat messages and the back request travel
 * the other way, through match(), to the stored controller. The pause dialog and the chat menu
 * share the msgMenuOpen flag, which Update reads to decide whether a back request closes a layer
 * or opens the pause menu. Scene references are mostly tested before use, so an absent widget
 * usually just skips its step.
 */
#include "presentation/hud/MatchUI.h"

#include "core/ZbDebug.h"
#include "core/config/ConfigBase.h"
#include "match/controller/MatchControllerUiInteface.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "multiplayer/match/MessageMenu.h"
#include "platform/Analytics.h"
#include "presentation/hud/PointsLabel.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/UITools.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "social/friends/FriendProfilesManager.h"

namespace {

// Yields false when no match parameters exist, so callers that get true may dereference them
// without another check.
bool IsOnline() {
  const auto& mp = MatchParameters::InitParameters();
  return mp && mp->matchType == MatchType::MultiPlayer;
}

}  // namespace

// Sets the widgets that differ between online and other matches. Both paths hide
// opponentMessageButton; stars and the connection display appear only online.
void MatchUI::OnEnable() {
  if (IsOnline()) {
    msgMenuOpen = false;
    UITools::SetActive(opponentMessageButton, false);
    if (UIPlayerScoreBoard* board = Board(0)) board->ShowStar(ZbPlayerSettings::instance().Level());
    if (UIPlayerScoreBoard* board = Board(1)) {
      board->ShowStar(MatchParameters::InitParameters()->multiplayerParams.opponentLevel);
    }
    UITools::SetActive(connectionSpeedDisplay, true);
    return;
  }
  UITools::SetActive(connectionSpeedDisplay, false);
  UITools::SetActive(opponentMessageButton, false);
  for (const auto& board : scoreBoards) {
    if (board) board->HideStar();
  }
}

// Match parameters must already exist if either board is present, because names and flags are read
// from them without a null check.
void MatchUI::Init(MatchControllerUiInteface& match, engine::Ref<MatchBall> ball) {
  // The interface is cast across to its engine component so that a Ref can hold it. If the object
  // is not a Component the result is null, and match() then returns null too.
  matchComponent_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&match));
  const auto& mp = MatchParameters::InitParameters();
  const bool pictures = IsOnline() && ConfigBase::instance().useProfilePictureInMultiplayer;
  if (UIPlayerScoreBoard* board = Board(0)) {
    board->SetScore("0");
    // The link stays empty unless the match is online, profile pictures are enabled and the
    // player's own profile is available.
    std::string link;
    if (pictures) {
      const auto profiles = FriendProfilesManager::instance();
      if (profiles && profiles->myProfile) link = profiles->myProfile->pictureUrl;
    }
    board->SetNameFlagAndProfilePicture(mp->player1Name, mp->player1Flag, link, true);
  }
  if (UIPlayerScoreBoard* board = Board(1)) {
    board->gameObject()->SetActive(true);
    const std::string link = pictures ? mp->multiplayerParams.opponentImageUrl : std::string();
    board->SetNameFlagAndProfilePicture(mp->player2Name, mp->player2Flag, link, false);
    board->SetScore("0");
  }
  if (ballFollower) ballFollower->Init(ball);
}

MatchControllerUiInteface* MatchUI::match() const {
  return dynamic_cast<MatchControllerUiInteface*>(matchComponent_.get());
}

// Returns null for an index out of range as well as for an empty slot, so callers need just one
// test.
UIPlayerScoreBoard* MatchUI::Board(int index) const {
  if (index < 0 || index >= static_cast<int>(scoreBoards.size())) return nullptr;
  return scoreBoards[static_cast<size_t>(index)].get();
}

void MatchUI::SetScores(int player, const std::string& score) {
  if (UIPlayerScoreBoard* board = Board(player)) board->SetScore(score);
}

void MatchUI::UpdateSets(int player, int opponent) {
  if (UIPlayerScoreBoard* board = Board(0)) board->SetSets(player);
  if (UIPlayerScoreBoard* board = Board(1)) board->SetSets(opponent);
}

// Shows the time on the board whose index equals the player's teamTag and hides it on the others.
// With two boards and teamTag 1, board 0 hides its time and board 1 shows it.
void MatchUI::SetServeTime(const TableTennisPlayerBase& player, float time, float totalTime) {
  for (size_t i = 0; i < scoreBoards.size(); ++i) {
    UIPlayerScoreBoard* board = scoreBoards[i].get();
    if (board == nullptr) continue;
    if (static_cast<int>(i) == player.teamTag) {
      board->SetTime(time, totalTime);
    } else {
      board->HideTime();
    }
  }
}

void MatchUI::HideServeTime() {
  for (const auto& board : scoreBoards) {
    if (board) board->HideTime();
  }
}

void MatchUI::SetPauseActive(bool active) { UITools::SetActive(pauseButton, active); }

void MatchUI::ShowPauseDialog(const std::string& title, const std::string& text, const std::string& yes,
                              const std::string& no) {
  msgMenuOpen = true;
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  if (!dialog) {
    engine::Log::Warning("No dialog in the scene for the pause menu");
    return;
  }
  // The callback runs when the dialog is answered, after this method may have returned, so it
  // captures a Ref and tests it before use.
  const engine::Ref<MatchUI> self(this);
  dialog->ShowYesNo(title, text, yes, no, [self](bool success) {
    if (self) self->OnPauseMenu(success);
  });
}

void MatchUI::showPauseMenu() {
  if (MatchControllerUiInteface* m = match()) m->OnPause();
}

// Shared by the dialog's answer and the back request in Update. The flag passed on is inverted: a
// yes answer (true) reaches the match as OnResume(false), a no answer as OnResume(true).
void MatchUI::OnPauseMenu(bool success) {
  if (const auto navigation = NavigationManager::instance()) navigation->Pop(true, true);
  msgMenuOpen = false;
  if (MatchControllerUiInteface* m = match()) m->OnResume(!success);
}

// Handles a pending back request, but only while the pause button is active, the game is not won
// and the match allows pausing. ConsumeGoBack comes after these checks, so a request that fails
// one of them is not consumed here.
void MatchUI::Update() {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  if (!navigation || !navigation->shouldGoBack) return;
  if (!pauseButton || !pauseButton->activeSelf()) return;
  MatchControllerUiInteface* m = match();
  if (m == nullptr || m->isGameWon() || !m->canPauseGame()) return;
  navigation->ConsumeGoBack();
  if (msgMenuOpen) {
    ZbDebug::DebugLog("Hide pause menu");
    // The chat menu closes with the layer above it.
    if (msgMenu && msgMenu->isOpen()) msgMenu->OnClose();
    OnPauseMenu(true);
  } else {
    ZbDebug::DebugLog("Show pause menu");
    showPauseMenu();
  }
}

void MatchUI::MessageFromOpponent(const std::string& msg) {
  UIPlayerScoreBoard* board = Board(1);
  if (board && board->messageDisplay) board->messageDisplay->TweenMessage(msg);
}

// Reports the message to analytics and shows it on the local player's board. Passing it to the
// match is done separately, in OnSendMessage.
void MatchUI::MessageToOpponent(const std::string& msg) {
  if (const auto analytics = Analytics::instance()) analytics->ReportMessageSent(msg, false);
  UIPlayerScoreBoard* board = Board(0);
  if (board && board->messageDisplay) board->messageDisplay->TweenMessage(msg);
}

void MatchUI::RematchMessageFromOpponent(const std::string& msg) {
  if (rematchOpponentBubble) rematchOpponentBubble->TweenMessage(msg);
}

// Passes true to analytics where MessageToOpponent passes false, which keeps rematch messages
// distinguishable from those sent during play.
void MatchUI::RematchMessageToOpponent(const std::string& msg) {
  if (const auto analytics = Analytics::instance()) analytics->ReportMessageSent(msg, true);
  if (rematchPlayerBubble) rematchPlayerBubble->TweenMessage(msg);
}

void MatchUI::UpdateRematchButton(RematchStatus status) {
  if (gameDone) gameDone->UpdateButtons(status);
}

void MatchUI::DisableRematchButtons() {
  if (gameDone) gameDone->DisableButtons();
}

void MatchUI::DisableRematchOnly() {
  if (gameDone) gameDone->DisableRematchOnly();
}

void MatchUI::RematchSent() {
  if (gameDone) gameDone->RematchSent();
}

void MatchUI::OnMessagesOpen() {
  msgMenuOpen = true;
  if (msgMenu) msgMenu->OnOpen();
}

// Hands the message to the match first, then closes the menu through the same path as a plain
// close, so the flag and navigation are updated either way.
void MatchUI::OnSendMessage(const std::string& message) {
  if (MatchControllerUiInteface* m = match()) m->OnSendMessage(message);
  OnMessagesClosed();
}

void MatchUI::OnMessagesClosed() {
  msgMenuOpen = false;
  if (const auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  if (msgMenu) msgMenu->OnClose();
}

void MatchUI::OnRematchClick() {
  if (MatchControllerUiInteface* m = match()) m->OnRematch();
}

void MatchUI::StartServer() {
  if (onStartServer) onStartServer();
}

void MatchUI::StopServer() {
  if (onStopServer) onStopServer();
}

// Gives an empty Ref for a tag outside the list. With two labels, tags 0 and 1 return a slot,
// while -1 and 2 return empty. The negative check must precede the cast to size_t, which would
// turn -1 into a huge index.
engine::Ref<PointsLabel> MatchUI::GetPointsLabel(int teamTag) const {
  if (teamTag < 0 || teamTag >= static_cast<int>(pointsLabels.size())) return {};
  return pointsLabels[static_cast<size_t>(teamTag)];
}
