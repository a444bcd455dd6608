/*
 * Handles chat during and after a match, then closes the match and negotiates a rematch.
 * OnMultiplayerGameWon runs its closing steps once: leaderboard report, base class ending, rematch
 * buttons. The rematch is a handshake over myRematchStatus and opponentRematchStatus, and
 * whichever acceptance comes second, local or remote, calls LoadRematch. The way out is
 * OnGameWonComplete, which declines, closes the connection and opens the menu. gameDone decides
 * where chat appears, while ended_ and rematchLoading_ keep the final steps from running twice.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/online/OnlineControllerHelpers.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/ZbNetwork.h"
#include "platform/Analytics.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Button.h"
#include "ui/Sprite.h"

// The online controller: chat, pause, the end of the game and the rematch.

using online_controller::Kind;
using online_controller::KindIndex;

namespace {

// The room type's name of the current match, as the analytics name rooms.
std::string RoomTypeName() {
  return RankedMatchmaker::RoomTypeName(MatchParameters::InitParameters()->multiplayerParams.roomType);
}

// The flag tells whether both sides have agreed, not whether one player tapped. A player who asks
// first reports false, then true once the opponent accepts.
void ReportRematch(bool accepted) {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerRematch(RoomTypeName(), accepted);
  }
}

}  // namespace

// ---- Chat and pause

void TableTennisMultiplayerMatchController::OnSendMessage(const std::string& message) { SendPresetMessage(message); }

void TableTennisMultiplayerMatchController::SendPresetMessage(const std::string& message) {
  engine::Log::Info("SendingMessage");
  preset_.msg = message;
  preset_.Send(network(), 1);
  CountSent(KindIndex(Kind::MultiplayerMessage));
  // The message has already gone out by now, so a missing UI costs only the local echo. After
  // gameDone the echo belongs to the rematch view.
  if (!ui) return;
  if (gameDone) {
    ui->RematchMessageToOpponent(message);
  } else {
    ui->MessageToOpponent(message);
  }
}

void TableTennisMultiplayerMatchController::OnRemotePresetMessage(const MPresetMessage& msg) {
  engine::Log::Info("Remote sent a message");
  if (ui) {
    if (gameDone) {
      ui->RematchMessageFromOpponent(msg.msg);
    } else {
      ui->MessageFromOpponent(msg.msg);
    }
  }
  // Raised even without a UI, so listeners get each remote message whether or not it could be
  // shown.
  chatReceived_.Raise(msg.msg);
}

void TableTennisMultiplayerMatchController::OnGameWon(bool isPlayerWinner) {
  OnMultiplayerGameWon(isPlayerWinner, true);
}

// Leaves ended_ alone, so OnMultiplayerGameWon can still run its full closing sequence afterwards.
void TableTennisMultiplayerMatchController::MarkGameDone() {
  gameDone = true;
  if (ui && ui->pauseButton) ui->pauseButton->SetActive(false);
}

void TableTennisMultiplayerMatchController::OnMultiplayerGameWon(bool isPlayerWinner, bool shouldUpdateLeaderboards) {
  gameDone = true;
  // The result can arrive by more than one route, such as normal play and a disconnect. The first
  // one wins: later calls don't change the stored outcome, report again or rebuild the buttons.
  if (ended_) return;
  ended_ = true;
  endedWithWin_ = isPlayerWinner;
  endedWithLeaderboardUpdate_ = shouldUpdateLeaderboards;
  engine::Log::Info(std::string("Should update leaderboards ") + (shouldUpdateLeaderboards ? "True" : "False"));
  // Room and duration are taken before the closing steps, so time spent in those steps isn't
  // counted as play.
  const std::string room = RoomTypeName();
  const float duration = engine::Time::realtimeSinceStartup() - realTimeWhenMatchStarted;
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(room);
  const engine::Ref<TableTennisMultiplayerMatchController> me(this);
  // The leads are refreshed from the completion callback, so the positions are fetched after the
  // report has been answered. With no report wanted, they are refreshed straight away.
  if (shouldUpdateLeaderboards) {
    UpdateLeaderboards(ResultWinnings(isPlayerWinner), [me] {
      if (me) me->RefreshLeads();
    });
  } else {
    RefreshLeads();
  }
  TableTennisMatchController::OnGameWon(isPlayerWinner);
  SetUpRematchButtons();
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerDuration(room, duration);
  }
}

// Gives the score to report, not a payout. With a prize of 500 the winner gets 500 and the loser
// 0; a match without room parameters, an unknown room or a negative prize also gives 0.
int TableTennisMultiplayerMatchController::ResultWinnings(bool isPlayerWinner) const {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  if (!isPlayerWinner || !mp.useRoomParams) return 0;
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  return room != nullptr ? std::max(0, room->prize) : 0;
}

// Calls onComplete on both paths: at once when nothing is sent, otherwise from the request's
// callback. The caller can therefore hang its next step on it without knowing whether a report was
// due.
void TableTennisMultiplayerMatchController::UpdateLeaderboards(int coins, std::function<void()> onComplete) {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  engine::Log::Info("Multiplayer report: " + mp.player1Pid + " " + mp.player2Pid);
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  // A report needs a known room that asks for one. Rematches are left out, as are matches where
  // both pids belong to the same account. A loss is still reported, with a score of 0.
  const bool report = mp.useRoomParams && room != nullptr && room->shouldReportToServer && !mp.isRematch &&
                      !MultiplayerRooms::IsSameAccount(mp.multiplayerVersion, mp.player1Pid, mp.player2Pid);
  if (!report || !backend) {
    if (onComplete) onComplete();
    return;
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  std::string country = GameConstants::Instance().CountryForFlag(settings.Model().flag).countryName;
  // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values,
  // which a plain char can hold for non-ASCII letters.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto request = std::make_shared<ZbServerRequestsBackend::UpdateRequest>(settings.GetDisplayEloRatingInt(),
                                                                          FriendProfilesManager::PlayerName(), country);
  request->SetScore(std::max(0, coins));
  const auto profiles = FriendProfilesManager::keptInstance();
  if (settings.useProfilePictureInMultiplayer() && profiles && profiles->myProfile)
    request->SetImageUrl(profiles->myProfile->pictureUrl);
  // Counts requests handed to the backend, so skipped reports don't raise it.
  ++leaderboardReports_;
  backend->UpdateUser(request, [onComplete](ZbServerRequestsBackend::ServerRequest&) {
    if (onComplete) onComplete();
  });
}

void TableTennisMultiplayerMatchController::RefreshLeads() {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  const engine::Ref<LeaderboardPositionInfoManager> manager = LeaderboardPositionInfoManager::instance();
  std::optional<PlayerPositions::PlayerPosition> old1, old2;
  // The old positions must be read before the cache is cleared, or there would be nothing to
  // compare the new ones with. The cache is cleared even when no result screen exists.
  if (manager) {
    old1 = manager->TryGetPlayerFromCachedList(mp.player1Pid);
    old2 = manager->TryGetPlayerFromCachedList(mp.player2Pid);
    manager->ClearPlayerCache();
  }
  MultiplayerGameDone* screen = ui && ui->gameDone ? ui->gameDone.get() : nullptr;
  if (screen == nullptr) return;
  // Some intro versions carry no pid. Without one there is no player to look up, so both displays
  // are hidden and nothing is fetched.
  const bool shown = MIntro::HasPidInIntro(mp.multiplayerVersion);
  for (const engine::Ref<LeaderboardPositionDisplay>& display : {screen->display1, screen->display2}) {
    if (display) display->gameObject()->SetActive(shown);
  }
  if (!shown) return;
  using Old = LeaderboardPositionDisplay::OldPositionInfo;
  // An empty old position is passed on as false plus an empty optional, so the display can tell a
  // player who wasn't cached from one who was.
  if (screen->display1) screen->display1->FetchPlayerInfo(mp.player1Pid, Old{old1.has_value(), old1});
  if (screen->display2) screen->display2->FetchPlayerInfo(mp.player2Pid, Old{old2.has_value(), old2});
}

// Settles what the rematch button offers, testing in order: is a peer still connected, can this
// player pay the fee, and what has the opponent answered so far. The tap handler is added only
// when the button has no ui::Button yet, so a second call doesn't make one tap fire twice.
void TableTennisMultiplayerMatchController::SetUpRematchButtons() {
  // The result screen's rematch button answers a tap.
  if (ui && ui->gameDone && ui->gameDone->rematchButton && !ui->gameDone->rematchButton->GetComponent<ui::Button>()) {
    const engine::Ref<engine::GameObject> button = ui->gameDone->rematchButton->gameObject();
    button->AddComponent<ui::Collider>();
    const engine::Ref<TableTennisMultiplayerMatchController> me(this);
    button->AddComponent<ui::Button>()->onClick.push_back([me] {
      if (me) me->OnRematch();
    });
  }
  if (network().ConnectedPlayers() <= 0) {
    if (ui) ui->DisableRematchButtons();
    return;
  }
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  // The balance must cover the fee, and an equal balance is enough: with a fee of 100, 100 passes
  // and 99 declines. The check is skipped when the room or the account service is absent.
  if (mp.useRoomParams && room != nullptr && Seam<MultiplayerRooms::Account>::Find() != nullptr &&
      Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType) < room->fee) {
    if (ui) ui->DisableRematchOnly();
    // The peer is told at once, so it doesn't wait for an acceptance from a player who can't pay.
    myRematchStatus = RematchStatus::Declined;
    SendHeaderOnly(KindIndex(Kind::DeclineRematch));
    return;
  }
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void TableTennisMultiplayerMatchController::OnRematch() {
  // After the opponent has declined, the same button serves as the way out to the menu.
  if (opponentRematchStatus == RematchStatus::Declined) {
    OnGameWonComplete();
  } else {
    SendRematchRequest();
  }
}

void TableTennisMultiplayerMatchController::SendRematchRequest() {
  // A repeated tap stops here, so the acceptance isn't sent or reported twice.
  if (myRematchStatus == RematchStatus::Accepted) return;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const auto rooms = MultiplayerRooms::instance();
  MRematchAccept accept;
  accept.opponentLevel = settings.Level();
  accept.coins = rooms && Seam<MultiplayerRooms::Account>::Find()
                     ? Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType)
                     : 0;
  accept.eloRank = settings.GetEloRating();
  accept.Send(network());
  CountSent(KindIndex(Kind::AcceptRematch));
  // Stored before the opponent's status is tested, so an acceptance that arrives later finds it
  // and starts the rematch from OnOpponentAcceptRematch.
  myRematchStatus = RematchStatus::Accepted;
  engine::Log::Info("Rematch asked");
  if (opponentRematchStatus == RematchStatus::Accepted) {
    ReportRematch(true);
    LoadRematch();
  } else if (opponentRematchStatus == RematchStatus::Unknown) {
    ReportRematch(false);
    if (ui) ui->RematchSent();
  }
}

void TableTennisMultiplayerMatchController::OnOpponentAcceptRematch(const MRematchAccept& msg) {
  engine::Log::Info("Remote player wants a rematch");
  auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  // Values from the peer are bounded before they enter the match parameters. A level of -3 becomes
  // 0, and one above kMaxPeerLevel becomes kMaxPeerLevel.
  mp.opponentLevel = std::clamp(msg.opponentLevel, 0, IntroExchange::kMaxPeerLevel);
  mp.opponentCoins = std::clamp(msg.coins, 0, IntroExchange::kMaxPeerCoins);
  mp.eloRank = MultiplayerRooms::ClampOpponentRating(msg.eloRank, static_cast<float>(ConfigBase::instance().eloCap));
  opponentRematchStatus = RematchStatus::Accepted;
  if (myRematchStatus == RematchStatus::Accepted) {
    ReportRematch(true);
    LoadRematch();
  } else {
    // Reported only while this player hasn't answered; after a local decline the button is updated
    // but nothing is reported.
    if (myRematchStatus == RematchStatus::Unknown) ReportRematch(false);
    if (ui) ui->UpdateRematchButton(opponentRematchStatus);
  }
}

void TableTennisMultiplayerMatchController::OnOpponentDeclineRematch() {
  engine::Log::Info("Remote player declined a rematch");
  opponentRematchStatus = RematchStatus::Declined;
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void TableTennisMultiplayerMatchController::LoadRematch() {
  // Both acceptance paths can lead here. A second pass would flip the starting player back and
  // reload again.
  if (rematchLoading_) return;
  rematchLoading_ = true;
  const std::shared_ptr<MatchParameters::MatchParams>& params = MatchParameters::InitParameters();
  auto& mp = params->multiplayerParams;
  const MIntro* own = IntroRecord::Of(mp);
  // The player's own intro version decides whether the start changes sides, with the current
  // version as fallback. A tag of 0 becomes 1 and 1 becomes 0, and initPlayerTag must follow
  // activeTag.
  if (MIntro::ShouldSwitchStartingPlayerOnRematch(own != nullptr ? own->version : MIntro::currentVersion)) {
    mp.activeTag = mp.activeTag == 0 ? 1 : 0;
    params->initPlayerTag = mp.activeTag;
  }
  // Written into the shared match parameters, where UpdateLeaderboards reads it and skips the
  // report for the rematch.
  mp.isRematch = true;
  engine::Log::Info("Loading the rematch");
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().ReloadMatch();
}

void TableTennisMultiplayerMatchController::OnGameWonComplete() {
  engine::Log::Info("OnGameWonComplete - multiplayer");
  // Once a rematch is loading, leaving would stop the connection it depends on.
  if (rematchLoading_) return;
  myRematchStatus = RematchStatus::Declined;
  // Must come before StopServer, as the decline needs the connection still open.
  SendHeaderOnly(KindIndex(Kind::DeclineRematch));
  network().StopServer();
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().LoadMultiplayerMenu();
}

// Only opens the dialog; the timescale isn't changed here, so opening it doesn't stop the match
// clock.
void TableTennisMultiplayerMatchController::OnPause() {
  if (ui) ui->ShowPauseDialog("Paused", "Resume Game?", "Resume", "Menu\n(Forfeit Game)");
}
