/*
 * Runs a match in the scene, passing strokes, ball contacts, points and pauses between the
 * players, the ball, the display and the game type that judges. Init creates the ball, sets up
 * camera and display, and lets the game type create the players through this controller before
 * play starts. A stroke goes to the listeners, then to the game type, then to the receiving
 * player. A contact goes to the listeners and the game type, and a point decided there ends in
 * FinishPoint, which tells the game type to go on. Callbacks hold handles to the controller, since
 * it may be destroyed before they run.
 */
#include "matchscene/TableTennisMatchController.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/Seam.h"
#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/ball/MatchBall.h"
#include "match/flight/HitBallParams.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/MatchEndScreens.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchControllerIntro.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/AiTestButton.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/screens/MultiplayerGameDone.h"

engine::Ref<TTCameraController> TableTennisMatchController::cameraController() const {
  return starter ? starter->cameraController : engine::Ref<TTCameraController>();
}

bool TableTennisMatchController::isMatchReady() const { return gameType && gameType->isMatchReady; }

int TableTennisMatchController::shotsInPoint() { return gameType ? gameType->numShotsInPoint : 0; }

float TableTennisMatchController::GetScoreDifference(int teamTag) {
  return gameType ? gameType->GetScoreDifference(teamTag) : 0.0f;
}

MatchOutcome TableTennisMatchController::Outcome() { return gameType ? gameType->Outcome() : MatchOutcome{}; }

// The delegate decides what follows the match. If it names no screen, nothing is shown from here.
void TableTennisMatchController::CompleteWith(MatchEventsDelegate& delegate) {
  if (const std::optional<MatchEndScreen> screen = delegate.MatchComplete(*this)) MatchEndScreens::Show(*this, *screen);
}

// The test button's choice comes before the definition in the parameters, and index 0 is used when
// there is neither. Match parameters must exist by the time the button is missing.
int TableTennisMatchController::aiDefinitionIndex() {
  if (ui && ui->aiTestButton) return ui->aiTestButton->playerDefinitionIndex;
  const auto& definition = MatchParameters::InitParameters()->aiDefinition;
  return definition ? definition->index() : 0;
}

// The shared end of every player creation. A null player is noted and not added, so the list holds
// valid handles at this point; Init reads the note later and keeps the match from starting.
TableTennisMatchController::PlayerRef TableTennisMatchController::AddCreatedPlayer(PlayerRef player, int tableSide,
                                                                                   bool canAlwaysHit) {
  if (!player) {
    engine::Log::Error("Player could not be created for table side " + std::to_string(tableSide));
    playerCreationFailed_ = true;
    return {};
  }
  player->SetMatchInterface(engine::Ref<engine::Component>(self()));
  // Match, display and camera are set before the player's Init, so that Init can already use them.
  // The display is taken from ui, which therefore has to be set before the game type creates
  // players.
  player->SetDisplay(MatchUIDisplay::For(ui));
  player->SetCamera(engine::Ref<engine::Component>(cameraController()));
  // The list's size before the push is the position the player is about to take: 0 for the first,
  // 1 for the second.
  player->Init(static_cast<int>(players.size()), tableSide, self(), canAlwaysHit);
  players.push_back(player);
  return player;
}

// Without a starter a null handle is passed on, which counts as a failed creation. The two methods
// below work the same way.
TableTennisMatchController::PlayerRef TableTennisMatchController::CreateHumanPlayer(int tableSide, bool canAlwaysHit) {
  return AddCreatedPlayer(starter ? starter->CreateHumanPlayer() : PlayerRef(), tableSide, canAlwaysHit);
}

TableTennisMatchController::PlayerRef TableTennisMatchController::CreateOpponentPlayer(int tableSide,
                                                                                       bool canAlwaysHit) {
  return AddCreatedPlayer(starter ? starter->CreateAiPlayer() : PlayerRef(), tableSide, canAlwaysHit);
}

TableTennisMatchController::PlayerRef TableTennisMatchController::CreateTutorialPlayer(int tableSide,
                                                                                       bool canAlwaysHit) {
  return AddCreatedPlayer(starter ? starter->CreateTutorialPlayer() : PlayerRef(), tableSide, canAlwaysHit);
}

// The tag is a position in the player list. One outside it gives a null handle, so asking for
// player 1 in a match with one player is allowed.
TableTennisMatchController::PlayerRef TableTennisMatchController::GetPlayer(int teamTag) {
  if (teamTag < 0 || teamTag >= static_cast<int>(players.size())) return {};
  return players[teamTag];
}

// Gives the next player in the list, wrapping at the end; null with fewer than two players, since
// a lone player would otherwise be its own opponent.
TableTennisMatchController::PlayerRef TableTennisMatchController::Other(const TableTennisPlayerBase& player) {
  if (players.size() < 2) return {};
  const int count = static_cast<int>(players.size());
  // With two players tag 1 gives (1 + 1) % 2 = 0. In C++ a remainder keeps the sign of its left
  // side, so tag -4 first gives -3 % 2 = -1, and adding the count turns that into 1.
  const int next = ((player.teamTag + 1) % count + count) % count;
  return players[next];
}

engine::Ref<MatchBall> TableTennisMatchController::CreateBall() {
  engine::Ref<MatchBall> created = starter ? starter->CreateBall() : engine::Ref<MatchBall>();
  if (!created) {
    engine::Log::Error("Match ball could not be created");
    return created;
  }
  // The ball's callbacks capture a handle, not the bare pointer. If the ball outlives the
  // controller, the handle tests false and the call does nothing.
  const engine::Ref<TableTennisMatchController> me = self();
  created->BindMatch(
      me, rallyShare(),
      [me](MatchBall& b) {
        if (me) me->DrainContacts(b);
      },
      [me]() {
        if (me) me->OnMissedServe();
      });
  // Activated after binding, so the ball does not go live before it can report its contacts.
  created->gameObject()->SetActive(true);
  return created;
}

// The order matters: the ball exists before the display is given it, and ui is set before the game
// type creates players that need the display. The game type comes last because its Init calls back
// into this controller.
void TableTennisMatchController::Init(engine::Ref<TableTennisGameStartScript> newStarter, engine::Ref<MatchUI> newUi,
                                      engine::Ref<TableTennisGameTypeBase> newGameType) {
  starter = newStarter;
  ball = CreateBall();
  if (const engine::Ref<TTCameraController> camera = cameraController()) {
    const engine::Ref<TableTennisMatchController> me = self();
    // The camera gets functions, not values, so it sees each change of pause, scale and ball. Once
    // the match is gone they answer not paused, scale 1 and no ball.
    camera->SetMatchState({[me] { return me && me->starter && me->starter->paused; },
                           [me] { return me && me->starter ? me->starter->timeScale : 1.0f; },
                           [me] { return me ? me->ball : engine::Ref<MatchBall>(); }});
  }
  ZbGameTime::SetGameTimescale(1.0f);
  if (newUi) newUi->Init(*this, ball);
  ui = newUi;
  gameType = newGameType;
  // Without a game type the match stays idle, with its ball and display in place but no players.
  if (!gameType) return;
  // Cleared just before the game type's Init, during which AddCreatedPlayer may set it.
  playerCreationFailed_ = false;
  gameType->SetDisplay(engine::Ref<engine::Component>(MatchUIDisplay::For(ui)));
  gameType->Init(self(), MatchParameters::InitParameters());
  // Players already created, and the ball, stay in the scene; just the start is left out.
  if (playerCreationFailed_) {
    engine::Log::Error("Match not started: a player could not be created");
    return;
  }
  StartGame();
}

void TableTennisMatchController::StartGame() {
  // Logs the readiness before the game type starts, so False here does not mean that the start
  // failed.
  engine::Log::Info(std::string("Start game ") + (isMatchReady() ? "True" : "False"));
  if (gameType) gameType->StartMatch(0);
}

void TableTennisMatchController::StartServe(TableTennisPlayerBase& player) {
  if (ball) {
    // The ball is taken out of the game before the server receives it for the new serve.
    ball->SetBallInGame(false);
    player.StartServe(*ball);
  }
  // A match with one player has nobody to await the serve.
  PlayerRef other = players.size() >= 2 ? Other(player) : PlayerRef();
  if (other) other->AwaitServe();
}

// Listeners hear of the stroke first, then the rules judge it, and the receiver reacts last. The
// receiver is looked up after the handlers have run, because they may have changed the player
// list.
void TableTennisMatchController::OnPlayerHitBall(TableTennisPlayerBase& player,
                                                 const HitBallParamsPhysicsFlight& hitBallParams) {
  // The reference may point into data that a handler changes. The copy gives the listeners and the
  // game type the same values.
  const HitBallParamsPhysicsFlight copy = hitBallParams;
  strokePlayed_.Raise(player, copy);
  if (gameType) gameType->OnPlayerHitBall(player, copy);
  PlayerRef other = players.size() >= 2 ? Other(player) : PlayerRef();
  if (other && ball) other->ReceiveBall(*ball);
}

// Passes on a default set of flight parameters: the listeners and the game type learn who hit the
// ball, but none of the values given here.
void TableTennisMatchController::OnPlayerHitBall(TableTennisPlayerBase& player,
                                                 const HitBallParams& /*hitBallParams*/) {
  OnPlayerHitBall(player, HitBallParamsPhysicsFlight{});
}

void TableTennisMatchController::OnPlayerChosenHitPlan(TableTennisPlayerBase& player,
                                                       const PlayerAnimationsController::HitPlan& hitPlan) {
  if (players.size() < 2) return;
  if (PlayerRef other = Other(player)) other->OpponentChosenHitPlan(player, hitPlan);
}

void TableTennisMatchController::PlayerWillMissShot(TableTennisPlayerBase& player) {
  if (gameType) gameType->PlayerWillMissShot(player);
  PlayerRef other = players.size() >= 2 ? Other(player) : PlayerRef();
  if (other) other->OpponentWillMissShot(player);
}

// Goes by index and reads the size again on each turn, so a contact added while another is judged
// is handled in the same pass. The handle is tested before the list is touched, which ends the
// loop if judging destroyed the ball.
void TableTennisMatchController::DrainContacts(MatchBall& hitBall) {
  // The ball may be destroyed by what a contact leads to (an intro rally's end): it is held by
  // a handle, and each contact copied before it is judged.
  const engine::Ref<MatchBall> held(&hitBall);
  for (size_t i = 0; held && i < held->contacts().size(); ++i) {
    const MatchBall::Contact contact = held->contacts()[i];
    OnBallHitObject(*held, contact.hitPoint, contact.hitVel, contact.hitObject);
  }
}

// An untagged contact is dropped before anyone hears of it. Listeners get the others even in a
// match without a game type.
void TableTennisMatchController::OnBallHitObject(MatchBall& hitBall, const engine::Vector3& pos,
                                                 const engine::Vector3& vel, HitObjectTag hitObjectTag) {
  if (hitObjectTag == HitObjectTag::None) return;
  ballContact_.Raise(hitObjectTag, pos);
  if (!gameType) return;
  gameType->OnBallHitObject(hitBall, pos, vel, hitObjectTag);
  // Done after each contact, so a point decided by one is finished before the next is judged.
  CarryDecidedPoint();
}

// An empty result means that the rally is still undecided and nothing happens.
void TableTennisMatchController::CarryDecidedPoint() {
  if (!gameType) return;
  if (const std::optional<AwardPointParams> point = gameType->TakeDecidedPoint()) {
    FinishPoint(*point, PointSource::Judged);
  }
}

void TableTennisMatchController::OnMissedServe() {
  engine::Log::Info("SINGLEPLAYER");
  if (gameType) gameType->OnMissedServe();
}

// The source sets which steps run and in what order. A judged point is announced, the players are
// let go, and then it is shared. A peer's point is not shared back. A settled point is shared
// before it is announced and lets nobody go here, and a replayed one is neither announced nor
// shared. In every case the game type continues from the point last, as that may begin the next
// rally.
void TableTennisMatchController::FinishPoint(const AwardPointParams& point, PointSource source) {
  switch (source) {
    case PointSource::Judged:
      pointAwarded_.Raise(point);
      LetEveryPlayerGo();
      SharePoint(point);
      break;
    case PointSource::Peer:
      // A point without a winner is not announced, though the players are still let go.
      if (point.playerThatWonPoint) pointAwarded_.Raise(point);
      LetEveryPlayerGo();
      break;
    case PointSource::Settled:
      ShareSettledPoint(point);
      pointAwarded_.Raise(point);
      break;
    case PointSource::Replayed: LetEveryPlayerGo(); break;
  }
  if (gameType) gameType->ContinueFromLastPoint(point);
}

void TableTennisMatchController::LetEveryPlayerGo() {
  // The players as they are now: a player's handler may start the next rally and change the list.
  constexpr size_t kFew = 4;
  // Four players or fewer are copied into a fixed array, which needs no heap allocation; a longer
  // list is copied into a vector.
  if (players.size() > kFew) {
    const std::vector<PlayerRef> current = players;
    for (const PlayerRef& p : current) {
      if (p) p->BallRemovedFromGame();
    }
    return;
  }
  std::array<PlayerRef, kFew> current;
  // Taken before the first handler runs, since the list's own size may change during the loop.
  const size_t count = players.size();
  std::copy(players.begin(), players.end(), current.begin());
  for (size_t i = 0; i < count; ++i) {
    if (current[i]) current[i]->BallRemovedFromGame();
  }
}

void TableTennisMatchController::OnSwipe(TableTennisPlayerBase& player) {
  if (gameType) gameType->OnSwipe(player);
}

bool TableTennisMatchController::canPauseGame() { return gameType && gameType->canPause; }

void TableTennisMatchController::OnPause() {
  if (gameType) gameType->OnPause();
}

void TableTennisMatchController::OnResume(bool exit) {
  if (gameType) gameType->OnResume(exit);
}

// Builds the result from the player's level before and after the reward, so the reads on either
// side of AddCoins must keep their order. Leaving for the menu comes at the very end, after the
// score report and the tutorial flags.
void TableTennisMatchController::OnGameWon(bool isPlayerWinner) {
  gameDone = true;
  MatchEndServices& services = Seam<MatchEndServices>::Value();
  const int xpPerMatch = services.xpPerMatch();
  MultiplayerGameDone::GameParams result = MultiplayerGameDone::GameParams::FromMatchParameters();
  result.SetWinnings(ResultWinnings(isPlayerWinner)).HidePlayerStars();
  MultiplayerGameDone* screen = ui && ui->gameDone ? ui->gameDone.get() : nullptr;
  if (screen != nullptr) screen->DisableButtons();
  const int levelBefore = services.levelIndex();
  const float progressBefore = services.levelProgress();
  const std::string nameBefore = services.levelName();
  result.SetWinnerIndex(isPlayerWinner ? 0 : 1);

  const engine::Ref<TableTennisMatchController> me = self();
  // The result may be closed long after this call, so the delegate checks through a handle that
  // the controller still exists.
  result.SetDelegate([me]() {
    engine::Log::Info("Done");
    if (me) me->OnGameWonComplete();
  });
  // Without experience to gain, both ends of the level display are the same and it shows no
  // progress.
  if (xpPerMatch <= 0) {
    result.SetLevelNames(nameBefore, nameBefore).SetLevels(progressBefore, progressBefore);
  } else {
    services.AddCoins(0);
    const int levelAfter = services.levelIndex();
    // Reported just for a rise: going from 3 to 4 reports 4, while staying at 3 reports nothing.
    if (levelAfter > levelBefore) services.ReportNewLevel(levelAfter);
    result.SetLevelNames(nameBefore, services.levelName()).SetLevels(progressBefore, services.levelProgress());
  }
  // Without a result screen the match goes back to the menu once the sequence is done.
  const MultiplayerGameDone::OnDone done = result.onDone;
  if (screen != nullptr) screen->ShowAnim(result);
  if (xpPerMatch > 0) {
    engine::Log::Info("score report");
    services.ReportScore();
  }
  services.MarkTutorialShown();
  // The training tutorial is offered after a loss, and just while it has not been shown yet.
  MenuParameters::InitParameters()->showTrainingTutorial = !isPlayerWinner && !services.hasShownTrainingTutorial();
  if (screen == nullptr && done) done();
}

void TableTennisMatchController::OnGameWonComplete() { LeaveToMenu(); }

// The engine clock may still be slowed by the starter's scale or stopped by a pause. It is set
// back to 1 first, so that the menu does not inherit that.
void TableTennisMatchController::LeaveToMenu() {
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().LoadMain();
}

// ---- The versus intro's view

VersusIntroHost::DemoRally TableTennisMatchController::StartDemoRally(int firstServer) {
  const engine::Ref<TableTennisMatchControllerIntro> intro = TableTennisMatchControllerIntro::Create(*this);
  if (!intro) return {};
  // A server index outside the intro's players gives null, and the rally then stands without a
  // serve.
  if (const PlayerRef server = intro->GetPlayer(firstServer)) intro->StartServe(*server);
  DemoRally rally;
  rally.ball = intro->ball;
  // Holds handles to both controllers. A second call finds the intro gone and returns at once.
  rally.end = [intro, match = self()]() {
    if (!intro) return;
    for (const PlayerRef& player : intro->players) {
      // A real player that is an intro player itself stays.
      const bool real = match && (player == match->GetPlayer(0) || player == match->GetPlayer(1));
      if (player && !real) engine::Object::DestroyImmediate(player);
    }
    if (intro->ball) engine::Object::DestroyImmediate(intro->ball->gameObject());
    // The intro's own object goes last, because its players and ball are reached through it.
    engine::Object::DestroyImmediate(intro->gameObject());
  };
  return rally;
}

// Does nothing without a starter or a camera, so the intro can run in a scene that has none.
void TableTennisMatchController::ShowIntroCamera() {
  if (starter && starter->cameraController) {
    starter->cameraController->ChangeGameplayInterval(TTCameraController::GameplayIntervalType::IntroCamera, {});
  }
}

// The starter's setting replaces the host's default whenever there is a starter.
float TableTennisMatchController::maxIntroEntrySeconds() {
  return starter ? starter->maxMultiplayerIntroSeconds : VersusIntroHost::maxIntroEntrySeconds();
}
