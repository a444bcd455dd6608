/*
 * Carries an online match through a lost connection, either holding it open while the peer may
 * return or ending it with a win or a loss. OnDisconnect picks the branch from this device's own
 * network state. When play resumes, the interrupted rally goes through FinishPoint, either with a
 * point awarded or to be played again. When it doesn't, gameDone is set before the result reaches
 * the game type through its WinnableGameType interface.
 */
#include <algorithm>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/ball/PhysicsBall.h"
#include "match/rules/WinnableGameType.h"
#include "match/table/Table.h"
#include "matchscene/online/OnlineControllerHelpers.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/ZbNetwork.h"
#include "platform/ZbSupportMenu.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TextMessagesDisplay.h"
#include "presentation/screens/IntroLayer.h"
#include "screens/navigation/NavigationManager.h"

// The online controller: disconnects, reconnects and the forfeit.

using online_controller::Kind;
using online_controller::KindIndex;

// ---- Disconnects

void TableTennisMultiplayerMatchController::OnDisconnect() {
  engine::Log::Info("OnDisconnect");
  // A drop can come while the intro is still on screen. Its coroutines are stopped first, then its
  // completion is called by hand, so the steps tied to the intro's end still run.
  if (ui && ui->intro && ui->intro->gameObject()->activeInHierarchy()) {
    ui->intro->StopAllCoroutines();
    ui->intro->OnShowComplete(ui->intro->myParams);
  }
  // The start counts as complete from here on, since a lost peer can't send the initial sync.
  startedGame = true;
  receivedInitialGameSync = true;
  if (gameType) gameType->isMatchReady = true;
  // With this device online, the peer is the one missing: the ball leaves play and the match stays
  // open. With no network here, this player loses at once.
  if (ZbSupportMenu::instance().isNetworkConnected()) {
    TakeBallOutOfGame();
    return;
  }
  gameDone = true;
  if (const auto nav = NavigationManager::instance()) nav->Pop(true, true);
  if (auto* winnable = dynamic_cast<WinnableGameType*>(gameType.get())) {
    winnable->OnGameWon(false);
  } else {
    engine::Log::Error("multiplayer game type should implement the winnable gametype interface");
  }
}

void TableTennisMultiplayerMatchController::OnReconnect(bool currentPlayerWasWaiting) {
  engine::Log::Info("OnReconnect");
  // Only a side that was waiting awards the point, so a player who dropped and came back doesn't
  // score the interruption too.
  if (!currentPlayerWasWaiting || !gameType) return;
  engine::Log::Info("Returning to Both Connected");
  FinishPoint(gameType->AwardPointAfterDisconnect(human()), PointSource::Settled);
}

// Sends the score without touching the timescale, unlike SharePoint, which uses the same
// scoreSync_ record.
void TableTennisMultiplayerMatchController::ShareSettledPoint(const AwardPointParams& point) {
  if (!gameType) return;
  scoreSync_ = gameType->ToGameScoreSync(point);
  scoreSync_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}

void TableTennisMultiplayerMatchController::SendResumeOffer() {
  if (!gameType) return;
  AwardPointParams none;
  none.isDisconnect = true;
  // Its own record: the sync being read may be the one that asked for the offer.
  resumeOffer_ = gameType->ToGameScoreSync(none);
  resumeOffer_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}

void TableTennisMultiplayerMatchController::ContinueWithoutPoint() {
  if (!gameType) return;
  engine::Log::Info("The interrupted point is played again");
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  // The ball is out of play before FinishPoint runs, so the abandoned rally isn't still live when
  // the replay is set up.
  if (ball) ball->SetBallInGame(false);
  AwardPointParams none;
  none.isDisconnect = true;
  FinishPoint(none, PointSource::Replayed);
}

void TableTennisMultiplayerMatchController::OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited,
                                                                                  const std::string& msg) {
  engine::Log::Info("OnGameShouldFinishBecauseOfDisconnect");
  auto* winnable = dynamic_cast<WinnableGameType*>(gameType.get());
  if (winnable == nullptr) {
    engine::Log::Error("multiplayer game type should implement the winnable gametype interface");
    return;
  }
  gameDone = true;
  // The callback may run after the message has been shown, so it holds the game type itself and
  // doesn't reach through this controller.
  const engine::Ref<TableTennisGameTypeBase> type = gameType;
  auto end = [type, currentPlayerForfeited] {
    if (auto* w = type ? dynamic_cast<WinnableGameType*>(type.get()) : nullptr) w->OnGameWon(!currentPlayerForfeited);
  };
  if (ui && ui->textMessagesDisplay) {
    ui->textMessagesDisplay->ShowText(msg, end, 2.0f);
  } else {
    // With no display to run the callback, the result is delivered right here; otherwise the match
    // would stay without one.
    end();
  }
}

void TableTennisMultiplayerMatchController::UpdateWaitingTime(float timeRemaining) {
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Show(std::max(timeRemaining, 0.0f));
}

void TableTennisMultiplayerMatchController::StopShowingWaitingTime() {
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Hide();
}
