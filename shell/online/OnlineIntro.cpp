/*
 * Fills the intro a lobby sends about the own player, and turns a received intro into the
 * opponent's skills record. Attach hands both functions and the engine's clock to an exchange,
 * which can then call them when it needs them. Create reads the saved settings anew on each call,
 * so an intro reflects the player's state at that moment.
 */
#include "shell/online/OnlineIntro.h"

#include <algorithm>

#include "engine/Time.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/SavedPlayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/RemoteStats.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"
#include "social/friends/FriendProfilesManager.h"

namespace online_intro {

MIntro Create(IntroExchange::Lobby lobby) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const PlayerModel& model = settings.Model();
  MIntro intro;
  intro.version = MIntro::currentVersion;
  intro.myFlag = saved_player::Flag();
  intro.myName = FriendProfilesManager::PlayerName();
  intro.eloRank = static_cast<float>(settings.GetDisplayEloRatingInt());
  // Negative saved counts are sent as 0.
  intro.multiplayerWins = std::max(model.multiplayerWins, 0);
  intro.multiplayerLoses = std::max(model.multiplayerLoses, 0);
  // The ranked lobby sends the display rating as the level, the same number as in eloRank; the
  // other lobby sends the player's real level.
  intro.level = lobby == IntroExchange::Lobby::Ranked ? settings.GetDisplayEloRatingInt() : settings.Level();
  const auto rooms = MultiplayerRooms::instance();
  if (const WalletManager* wallet = settings.walletManager()) {
    // The own balance goes into opponentCoins. Without the rooms asset plain coins are counted,
    // and without a wallet the field keeps its initial value.
    intro.opponentCoins = wallet->CurrencyCount(rooms ? rooms->multiplayerCurrencyType : CurrencyType::coins);
  }
  if (const auto store = StoreItemsConfig::instance()) {
    // With no shoe or racket in use, the matching fields keep the values MIntro starts with.
    if (const auto* shoe = store->GetUsedItem(StoreItemsConfig::ItemType::Shoe)) {
      intro.remoteMoveSpeed = shoe->moveSpeed;
      intro.remoteJumpSpeed = shoe->jumpSpeed;
      intro.remoteShotsToMinSpeed = shoe->shotsToMinSpeed;
      intro.normalizedVisualSpeed = shoe->NormalizedVisualSpeed();
      intro.shoeId = shoe->previewSpriteName;
    }
    if (const auto* racket = store->GetUsedItem(StoreItemsConfig::ItemType::Racket)) {
      intro.remoteRacketId = racket->previewSpriteName;
    }
  }
  intro.remoteLookGender = model.genderSelect;
  intro.remoteLooks = model.look;
  // Ranked intros take the original skills list from the player's stats, and the list stays as
  // MIntro made it when there are no stats. Other intros take the skills saved in the model.
  if (lobby == IntroExchange::Lobby::Ranked) {
    if (const PlayerStatsManager* stats = settings.statsManager(); stats && stats->playerStats()) {
      intro.remoteSkills = stats->playerStats()->GetOriginalSkillsList();
    }
  } else {
    intro.remoteSkills = model.skills;
  }
  return intro;
}

// Only the skills, the visual speed and the racket id go into the record; the peer's move and jump
// speeds are not passed on here.
std::shared_ptr<const MatchSetupRecord> RemoteSkills(const MIntro& peer) {
  return std::make_shared<RemoteStats>(peer.remoteSkills, peer.normalizedVisualSpeed, peer.remoteRacketId);
}

void Attach(IntroExchange& exchange) {
  // The lobby is copied into the closure, so it must be set before Attach: a later change to
  // exchange.lobby does not alter the intros created.
  const IntroExchange::Lobby lobby = exchange.lobby;
  exchange.createIntro = [lobby] { return Create(lobby); };
  exchange.makeRemoteSkills = &RemoteSkills;
  exchange.now = [] { return engine::Time::time(); };
}

}  // namespace online_intro
