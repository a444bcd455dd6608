/*
 * Runs endless demonstration rallies on top of an existing match. Create makes the controller
 * through the match's starter, Init gives it a ball of its own while the display and game type
 * stay shared with the match, and AddIntroPlayer puts an intro player on the game object of each
 * match player. From then on a floor contact or a missed serve leads back to StartServe for player
 * 0, without the game type being asked for a point.
 */
#include "matchscene/TableTennisMatchControllerIntro.h"

#include <algorithm>

#include "core/ZbGameTime.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TableTennisIntroPlayer.h"
#include "match/rules/AwardPointParams.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/online/TableTennisRemotePlayer.h"

namespace {

// The intro player plays with the match player's definition, serve offset, sounds, serving hand
// and animation planner.
void HandOver(TableTennisPlayerBase& player, TableTennisIntroPlayer& intro) {
  if (const std::optional<TableTennisPlayerBase::IntroStandIn> standIn = player.introStandIn()) {
    intro.aiDefinition = standIn->aiDefinition;
    intro.serveOffsetPosition = standIn->serveOffset;
  }
  // A player met by a second intro keeps one copy of each source.
  for (const engine::Ref<engine::AudioSource>& source : player.audioSources) {
    if (std::find(intro.audioSources.begin(), intro.audioSources.end(), source) == intro.audioSources.end()) {
      intro.audioSources.push_back(source);
    }
  }
  intro.serveHand = player.serveHand;
  intro.animController = player.animController;
}

}  // namespace

engine::Ref<TableTennisMatchControllerIntro> TableTennisMatchControllerIntro::Create(
    TableTennisMatchController& match) {
  if (!match.starter) {
    engine::Log::Error("Intro controller needs a match with a starter");
    return {};
  }
  engine::Ref<TableTennisMatchControllerIntro> intro =
      match.starter->CreateSceneObject<TableTennisMatchControllerIntro>();
  // Runs before players are added, so the ball and game type are already set when each player's
  // Init receives this controller.
  intro->Init(match.starter, match.ui, match.gameType);
  for (int tag : {0, 1}) {
    if (const PlayerRef player = match.GetPlayer(tag)) AddIntroPlayer(*player, *intro);
  }
  return intro;
}

engine::Ref<TableTennisIntroPlayer> TableTennisMatchControllerIntro::AddIntroPlayer(
    TableTennisPlayerBase& player, TableTennisMatchControllerIntro& introMatch, bool reset) {
  engine::Ref<TableTennisIntroPlayer> intro = player.GetComponent<TableTennisIntroPlayer>();
  if (!intro) intro = player.gameObject()->AddComponent<TableTennisIntroPlayer>();
  engine::Log::Info("TABLE SIDE " + std::to_string(player.tableSide));
  // If the match player is itself the intro player found on the object, there is nothing to copy.
  if (intro.get() != &player) HandOver(player, *intro);
  intro->Init(player.teamTag, player.tableSide, engine::Ref<TableTennisMatchController>(&introMatch), true);
  if (reset) intro->Reset();
  introMatch.AddPlayer(intro);
  return intro;
}

void TableTennisMatchControllerIntro::AddPlayer(engine::Ref<TableTennisIntroPlayer> player) {
  players.push_back(player);
}

void TableTennisMatchControllerIntro::Init(engine::Ref<TableTennisGameStartScript> newStarter,
                                           engine::Ref<MatchUI> newUi,
                                           engine::Ref<TableTennisGameTypeBase> newGameType) {
  starter = newStarter;
  // The starter makes the ball, so it has to be stored before this call.
  ball = CreateBall();
  ZbGameTime::SetGameTimescale(1.0f);
  gameType = newGameType;
  ui = newUi;
  engine::Log::Info("Init started");
}

void TableTennisMatchControllerIntro::OnMissedServe() {
  if (const PlayerRef first = GetPlayer(0)) StartServe(*first);
}

void TableTennisMatchControllerIntro::PlayerWillMissShot(TableTennisPlayerBase& player) {
  if (const PlayerRef other = Other(player)) other->OpponentWillMissShot(player);
}

void TableTennisMatchControllerIntro::OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& /*pos*/,
                                                      const engine::Vector3& /*vel*/, HitObjectTag hitObjectTag) {
  if (hitObjectTag != HitObjectTag::Floor) return;
  // The rally on the floor ends; the first player serves again.
  const std::vector<PlayerRef> current = players;
  // The loop walks a copy, so a callback that changes the player list cannot invalidate it.
  for (const PlayerRef& p : current) {
    if (p) p->BallRemovedFromGame();
  }
  // Serving comes after the loop; a player letting go later would drop the ball of the new rally.
  if (const PlayerRef first = GetPlayer(0)) StartServe(*first);
}
