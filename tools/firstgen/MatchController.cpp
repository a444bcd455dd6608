/*
 * Passes events between the two players, the ball and the rules, and closes the match. Init builds
 * the pieces in a fixed order and then starts the rules, which act on strokes and contacts
 * reported through here. A stroke goes to the rules, then to the signal listeners, then to the
 * opponent as a ball to receive. Points and contacts reach the listeners before the rules. When
 * the game is won, the result screen's delegate leads to OnGameWonComplete, which loads the main
 * scene.
 */
#include "tools/firstgen/MatchController.h"

#include <string>

#include "core/Seam.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/MatchEndServices.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/NumberText.h"
#include "tools/firstgen/PlayerBase.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {

engine::Ref<CameraController> MatchController::cameraController() const {
  return starter ? starter->cameraController : engine::Ref<CameraController>();
}

void MatchController::CreateBall() {
  ball = starter ? starter->CreateBall() : engine::Ref<Ball>();
  if (!ball) return;
  const engine::Ref<MatchController> self(this);
  ball->onCollision = [self](engine::Vector3 position, HitObjectTag tag) {
    if (self) self->OnBallHitObject(position, tag);
  };
}

void MatchController::AddPlayer(engine::Ref<PlayerBase> player, int tableSide) {
  if (!player) return;
  // The tag is the player's index in the list, so Init must run before push_back. GetPlayer and
  // Other rely on the two being equal.
  player->Init(static_cast<int>(players.size()), tableSide, engine::Ref<MatchController>(this));
  players.push_back(player);
}

void MatchController::Init(engine::Ref<GameStartScript> start, engine::Ref<MatchUI> matchUi,
                           engine::Ref<SingleTableTennis> rules) {
  starter = start;
  // The ball has to exist before StartGame, which quietly does nothing without it.
  CreateBall();
  ui = matchUi;
  // The display drives the match (pause, chat, rematch) through MatchControllerUiInteface.
  if (ui) ui->Init(*this, {});
  gameType = rules;
  const auto& params = MatchParameters::InitParameters();
  if (gameType) {
    gameType->pointsToWin = params->pointsToWinGame;
    gameType->gamesToWin = params->gamesToWinMatch;
    gameType->match = engine::Ref<MatchController>(this);
    gameType->ui = ui;
  }
  if (starter) {
    // The human is added first and so gets tag 0, the same index OnGameWon reports as winner when
    // the player wins. The sides -1 and +1 put the two at opposite ends.
    AddPlayer(starter->CreateHumanPlayer(), -1);
    AddPlayer(starter->CreateAiPlayer(), +1);
  }
  StartGame();
}

void MatchController::StartGame() {
  // A template that failed to load leaves fewer than two players or no ball, and then the match
  // never starts.
  if (gameType && players.size() == 2 && ball) gameType->StartMatch(0);
}

void MatchController::StartServe(engine::Ref<PlayerBase> server) {
  if (!server || !ball) return;
  engine::Log::Info({"MatchController.StartServe ", NumberText(server->teamTag)});
  ball->isBallInGame = false;
  server->StartServe(ball);
  // The receiver is told last, once the server already holds the ball.
  if (const engine::Ref<PlayerBase> other = Other(*server)) other->ReceiveServe();
}

void MatchController::OnPlayerHitBall(PlayerBase& hitter, const HitBallParams& shot) {
  // The rules record the stroke before the opponent receives the ball, so they know the last
  // hitter when the opponent reacts.
  if (gameType) gameType->OnPlayerHitBall(hitter);
  onStroke_.Raise(hitter, shot);
  if (const engine::Ref<PlayerBase> other = Other(hitter)) other->ReceiveBall(ball);
}

void MatchController::OnBallHitObject(engine::Vector3 position, HitObjectTag tag) {
  // Listeners are told first, so they hear of a contact before anything the rules do in response
  // to it.
  onContact_.Raise(position, tag);
  if (gameType) gameType->OnBallHitObject(position, tag);
}

void MatchController::AwardPoint(const AwardPointParams& point) {
  onPoint_.Raise(point);
  if (gameType) gameType->ContinueFromLastPoint(point);
}

void MatchController::OnGameWon(bool isPlayerWinner) {
  // Set before the listener and the screen run, so that anything asking isGameWon or canPauseGame
  // from there sees a finished match.
  gameDone = true;
  MultiplayerGameDone::GameParams result = MultiplayerGameDone::GameParams::FromMatchParameters();
  result.SetWinnings(0).HidePlayerStars();
  MultiplayerGameDone* screen = ui && ui->gameDone ? ui->gameDone.get() : nullptr;
  if (screen != nullptr) screen->DisableButtons();
  if (const auto& params = MatchParameters::InitParameters(); params && params->gameDoneListener) {
    params->gameDoneListener->OnGameDone(*this);
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const float level = settings.LevelProgress();
  const std::string levelName = settings.LevelName();
  const engine::Ref<MatchController> self(this);
  // Start and end level are the same value, so the screen shows no progress from this match.
  result.SetLevels(level, level)
      .SetLevelNames(levelName, levelName)
      .SetWinnerIndex(isPlayerWinner ? 0 : 1)
      .SetDelegate([self] {
        engine::Log::Info("Done");
        // The delegate runs later, when the screen is done, so the reference is tested again
        // before use.
        if (self) self->OnGameWonComplete();
      });
  if (screen != nullptr) screen->ShowAnim(result);
  settings.Model().shownTutorial = true;
  settings.Save();
  onGameWon_.Raise(isPlayerWinner);
}

int MatchController::WinnerTeamTag() const {
  const engine::Ref<PlayerBase> winner = gameType ? gameType->playerThatWon() : engine::Ref<PlayerBase>();
  return winner ? winner->teamTag : -1;
}

int MatchController::GetTotalPointsDifference() const { return gameType ? gameType->GetTotalPointsDifference() : 0; }

void MatchController::OnGameWonComplete() {
  // A pause or the starter's setting may have left another time scale in force; it is reset here
  // so the next scene doesn't inherit it.
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().LoadMain();
}

void MatchController::MatchInterfaceOnPause() {
  // Once the game is done, a pause request is ignored and the result screen keeps running at
  // normal speed.
  if (!gameDone) engine::Time::SetTimeScale(0.0f);
}

void MatchController::MatchInterfaceOnResume(bool exit) {
  if (exit) {
    OnGameWonComplete();
    return;
  }
  // Play resumes at the speed the starter configured, which need not be 1.
  engine::Time::SetTimeScale(starter ? starter->timeScale : 1.0f);
}

void MatchController::MatchInterfaceOnSendMessage(const std::string& /*message*/) {}

void MatchController::MatchInterfaceOnRematch() {}

engine::Ref<PlayerBase> MatchController::GetPlayer(int teamTag) const {
  if (teamTag < 0 || teamTag >= static_cast<int>(players.size())) return {};
  return players[static_cast<size_t>(teamTag)];
}

engine::Ref<PlayerBase> MatchController::Other(const PlayerBase& player) const {
  if (players.empty()) return {};
  const int count = static_cast<int>(players.size());
  // The next index, wrapping round: with two players, tag 1 gives 2 % 2 = 0. Adding count before
  // the second remainder keeps the index non-negative for a negative tag, as C++ remainders take
  // the sign of the dividend. With a single player the result is that same player.
  const int index = ((player.teamTag + 1) % count + count) % count;
  return players[static_cast<size_t>(index)];
}

}  // namespace firstgen
