/*
 * Takes finished competition prizes from the backend, shows them and pays them into the wallet.
 * Winnings arrive either at Start, if already waiting, or later through the subscription, and both
 * paths meet in DisplayWinnings. That fills and pushes the pop-up, then pays without waiting for
 * it to close; closing it may lead on to the board display.
 */
#include "social/leaderboards/WinningsCaller.h"

#include <algorithm>
#include <cctype>

#include "core/config/GameConstants.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/navigation/NavigationManager.h"
#include "social/leaderboards/LeaderboardsAdapter.h"
#include "social/leaderboards/LeaderboardsLayer.h"
#include "social/leaderboards/PrizesPopUpLayer.h"
#include "social/leaderboards/ZbPrizesBackend.h"

int WinningsCaller::Rating() { return ZbPlayerSettings::instance().GetDisplayEloRatingInt(); }

std::string WinningsCaller::Country() {
  std::string country = GameConstants::instance().CountryForFlag(ZbPlayerSettings::instance().Model().flag).countryName;
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which non-ASCII bytes become where char is signed.
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
  return country;
}

void WinningsCaller::Start() {
  auto prizes = ZbPrizesBackend::instance();
  if (!prizes) return;
  const engine::Ref<WinningsCaller> self(this);
  // One subscription of this caller, whatever happened before.
  subscription_ = prizes->onCompFinished().Connect(self, [self](std::shared_ptr<LeaderboardsAdapter> won) {
    if (self) self->DisplayWinnings(std::move(won));
  });
  // Asked after subscribing, so a result announced during the check below still reaches this
  // caller. Test winnings stand in only when no real ones wait.
  auto waiting = prizes->GetPrizesIfCompFinished();
  if (!waiting && test) waiting = LeaderboardsAdapter::CreateTestSegmentedLeaderboard();
  if (waiting) {
    DisplayWinnings(std::move(waiting));
    return;
  }
  engine::Log::Info("Check Prizes");
  prizes->CheckPrizes(Rating(), Country());
}

// Ends the subscription made in Start, so later results no longer call into this object.
void WinningsCaller::OnDestroy() { subscription_.Disconnect(); }

void WinningsCaller::DisplayWinnings(std::shared_ptr<LeaderboardsAdapter> shown) {
  if (!shown) return;
  // Winnings another caller has paid meanwhile are neither shown nor paid again.
  const auto prizes = ZbPrizesBackend::instance();
  if (!test && (!prizes || !prizes->HasStoredWinnings())) return;
  // Kept for OnDisplayPrizesComplete, which runs after this call has returned.
  winnings = shown;
  // One ranked board is enough to open the pop-up; with none it is skipped, yet ApplyWinnings
  // below still runs.
  const bool ranked = std::any_of(shown->leaderboards.begin(), shown->leaderboards.end(),
                                  [](const auto& board) { return board->isPlayerRanked(); });
  if (ranked && prizesLayer) {
    PrizesPopUpLayer::CompPrizes compPrizes;
    for (const auto& board : shown->leaderboards) {
      const auto won = board->winnings();
      // A board without winnings still gets a row, so three boards with one win give three rows.
      compPrizes.emplace_back(board->name(), won ? *won : LeaderboardsAdapter::ClientPrize());
    }
    const engine::Ref<WinningsCaller> self(this);
    prizesLayer->Init(compPrizes, [self] {
      if (self) self->OnDisplayPrizesComplete();
    });
    // Pushed after Init, because enabling the pop-up reads the totals Init made.
    if (auto navigation = NavigationManager::instance(); navigation && prizesWindow)
      navigation->Push(prizesWindow, false, true);
  }
  // Paid at once, before the pop-up closes.
  ApplyWinnings(*shown);
}

void WinningsCaller::ApplyWinnings(const LeaderboardsAdapter& shown) {
  auto prizes = ZbPrizesBackend::instance();
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // Lacking the backend or the wallet, nothing is paid and no further check is requested.
  if (!prizes || !wallet) return;
  prizes->ApplyWinnings(shown, *wallet);
  prizes->CheckPrizes(Rating(), Country());
}

void WinningsCaller::OnDisplayPrizesComplete() {
  if (!displayLeaderboard || !displayLayer || !winnings) return;
  // The board is handed over before its window is pushed, so the window opens with the winnings
  // set.
  displayLayer->LeaderboardSet(winnings);
  if (auto navigation = NavigationManager::instance(); navigation && displayWindow)
    navigation->Push(displayWindow, false, true);
}
