/*
 * Runs a match scored in points and games, from creating the players to reporting the result. Init
 * comes first, then StartMatch picks the server and leads, through an optional intro, to the first
 * serve. During a rally OnPlayerHitBall opens a new currentShot, OnBallHitObject has the referee
 * judge it, and AwardPointTo scores the point and hands it to DecidePoint. ContinueFromLastPoint
 * shows a decided point and leads on to the next serve or to the end of the match. The score lives
 * in classic; online matches add forfeits and a score sync between the two sides.
 */
#include "matchscene/rules/TableTennisClassic.h"

#include <algorithm>
#include <cstdlib>

#include "core/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "match/ball/MatchBall.h"
#include "match/controller/PointDisplay.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/ClassicMessages.h"
#include "match/rules/ClassicReferee.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "multiplayer/lobby/PlayedGamesManager.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/seasons/TournamentCareerStats.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

const char* TagName(HitObjectTag tag) {
  switch (tag) {
    case HitObjectTag::Table: return "Table";
    case HitObjectTag::Floor: return "Floor";
    case HitObjectTag::Net: return "Net";
    case HitObjectTag::None: return "None";
  }
  return "None";
}

// -1 stands for no player, so a missing player matches neither side when the tag is compared with
// 0 or 1.
int TagOf(const engine::Ref<TableTennisPlayerBase>& player) { return player ? player->teamTag : -1; }

}  // namespace

bool TableTennisClassic::isOnline() const { return matchParams && matchParams->matchType == MatchType::MultiPlayer; }

// Depends on the controller's actual type, while isOnline reads the match parameters. The result
// is null for another kind of controller, so callers test it before use.
engine::Ref<TableTennisMultiplayerMatchController> TableTennisClassic::onlineController() const {
  return match.As<TableTennisMultiplayerMatchController>();
}

// Gathers the counts that can decide an online match apart from the score. Where the match, its
// starter or the disconnect handler is absent, the defaults of ClassicForfeitCounts stay in place.
ClassicForfeitCounts TableTennisClassic::forfeitCounts() const {
  ClassicForfeitCounts f;
  if (match) {
    f.localTimeouts = match->timeoutCount[0];
    f.opponentTimeouts = match->timeoutCount[1];
    if (match->starter) f.maxTimeouts = match->starter->maxMultiplayerServeTimeouts;
  }
  const engine::Ref<TableTennisMultiplayerMatchController> online = onlineController();
  if (online && online->disconnectHandler) {
    f.localExits = online->disconnectHandler->exits;
    f.opponentExits = online->disconnectHandler->opponentExits;
  }
  f.maxExits = DisconnectHandler::maxExits();
  return f;
}

// Fills the caller's storage and returns its address, so the pointer lasts only as long as that
// storage. Offline it returns null, and the win checks then get no forfeit counts.
const ClassicForfeitCounts* TableTennisClassic::onlineForfeits(ClassicForfeitCounts& storage) const {
  if (!isOnline()) return nullptr;
  storage = forfeitCounts();
  return &storage;
}

bool TableTennisClassic::isGameWon() const {
  ClassicForfeitCounts f;
  return classic.IsMatchWon(onlineForfeits(f));
}

// Null means either that nobody has won yet or that there is no match to look the player up in.
engine::Ref<TableTennisPlayerBase> TableTennisClassic::playerThatWon() {
  ClassicForfeitCounts f;
  const int winner = classic.MatchWinner(onlineForfeits(f));
  return winner >= 0 && match ? match->GetPlayer(winner) : engine::Ref<TableTennisPlayerBase>();
}

MatchOutcome TableTennisClassic::Outcome() {
  MatchOutcome outcome;
  outcome.kind = MatchOutcome::Kind::Classic;
  outcome.isGameWon = isGameWon();
  const engine::Ref<TableTennisPlayerBase> winner = playerThatWon();
  outcome.winnerTeamTag = winner ? winner->teamTag : -1;
  outcome.playerTotalPoints = classic.score[0].totalPoints;
  outcome.opponentTotalPoints = classic.score[1].totalPoints;
  outcome.playerGames = classic.score[0].games;
  outcome.opponentGames = classic.score[1].games;
  return outcome;
}

// Blends from inPlayVolume at 0 to outOfPlayVolume at 1. With levels of 0.2 and 0.6, a
// prevDesiredVolume of 0.5 gives 0.2 + 0.5 * 0.4 = 0.4. The clamp keeps the result between the two
// levels.
float TableTennisClassic::ambientVolume() const {
  return inPlayVolume + std::clamp(prevDesiredVolume, 0.0f, 1.0f) * (outOfPlayVolume - inPlayVolume);
}

float TableTennisClassic::cheerVolume() const {
  return cheerMinVolume + std::clamp(prevDesiredVolume, 0.0f, 1.0f) * (cheerMaxvolume - cheerMinVolume);
}

void TableTennisClassic::Init(engine::Ref<TableTennisMatchController> newMatch,
                              std::shared_ptr<MatchParameters::MatchParams> newParams) {
  matchParams = std::move(newParams);
  if (matchParams) {
    classic.pointsToWin = matchParams->pointsToWinGame;
    classic.gamesToWin = matchParams->gamesToWinMatch;
  }
  match = newMatch;
  myGameStats = std::make_unique<GameStats>(shotQualityBounds ? *shotQualityBounds : ShotQualityBounds::FromDatabase());
  // myGameStats owns the counter and pointsInARow only points into it, so whoever replaces
  // myGameStats must set this pointer again.
  pointsInARow = &myGameStats->Add(std::make_unique<GameStats::PointsScoredInARowCounter>(), false);
  // Without a match Init stops here: the score limits and statistics are set up, but no players
  // are created and isMatchReady is left alone.
  if (!match) return;
  match->CreateHumanPlayer(-1, true);
  match->CreateOpponentPlayer(1, true);
  if (const SeasonDefinitions::SeasonEvent* event =
          matchParams ? SeasonDefinitions::SeasonEvent::Of(*matchParams) : nullptr) {
    // Recorded as lost until the match is won: a match left early stays a loss.
    if (TournamentCareerStats* career = ZbPlayerSettings::instance().careerStatsManager()) {
      career->ReportGameStarted(*event);
      career->AdvanceActiveEvent(*event, TournamentCareerStats::EventScore::NotRanked, false);
    }
  }
  if (matchParams && matchParams->eventsDelegate) matchParams->eventsDelegate->StartMatch(*match);
  desiredVolume = 1;
  isMatchReady = true;
}

void TableTennisClassic::ShowMatchWidgets() {
  if (PointDisplay* display = pointDisplay()) display->ShowPlayWidgets(isOnline());
}

// activePlayer is the team tag of the first server. If no such player exists the start is given
// up, since StartServe cannot work without servingPlayer.
void TableTennisClassic::StartMatch(int activePlayer) {
  engine::Log::Info("StartMatch");
  servingPlayer = match ? match->GetPlayer(activePlayer) : engine::Ref<TableTennisPlayerBase>();
  if (!servingPlayer) {
    engine::Log::Error("StartMatch: no player with team tag " + std::to_string(activePlayer));
    return;
  }
  if (myGameStats) myGameStats->OnGameStart({engine::WallClock::LocalNowTicks()});
  const bool online = static_cast<bool>(onlineController());
  PointDisplay* display = pointDisplay();
  // Read before the intro, because the callback puts the panel back into this state when the intro
  // is done.
  const bool singlePlayerUiActive = display != nullptr && display->isSinglePlayerPanelShown();
  const engine::Ref<TableTennisClassic> me(this);
  auto onIntroDone = [me, singlePlayerUiActive]() {
    if (!me) return;
    if (PointDisplay* shown = me->pointDisplay()) shown->SetSinglePlayerPanelShown(singlePlayerUiActive);
    me->ShowMatchWidgets();
    me->BeginPlay();
  };
  const bool bothAvatars =
      matchParams && matchParams->p1Type == PlayerType::avatar && matchParams->p2Type == PlayerType::avatar;
  if (bothAvatars && display != nullptr && display->hasVersusIntro()) {
    // Not ready while the intro runs; OnIntroComplete sets the flag again just before the first
    // serve.
    isMatchReady = false;
    display->HidePlayWidgets();
    display->ShowVersusIntro(*matchParams, engine::Ref<engine::Component>(match), onIntroDone);
    engine::Log::Info("Show Intro");
  } else {
    // Without an intro to show the match starts at once.
    ShowMatchWidgets();
    BeginPlay();
  }
  if (online) MarkPlayedRecently();
}

// The ways into play with and without an intro meet here. Offline the first serve follows
// directly, while online only the controller's flags are set.
void TableTennisClassic::BeginPlay() {
  if (const engine::Ref<TableTennisMultiplayerMatchController> online = onlineController()) {
    // The online controller starts the first rally once both sides are ready.
    online->canSendInitGameSync = true;
    online->hasFinishedGameInit = true;
    return;
  }
  OnIntroComplete();
}

void TableTennisClassic::MarkPlayedRecently() {
  const std::string opponent = matchParams ? matchParams->multiplayerParams.player2Pid : std::string();
  const bool played = PlayedGamesManager::instance().IsGamePlayed(opponent);
  engine::Log::Info("Played against PID " + opponent + " isGamePlayed = " + BoolText(played));
  if (PointDisplay* display = pointDisplay()) display->SetPlayedRecentlyShown(played);
}

// The players get their match before StartServe, so the server already knows it when the serve is
// requested.
void TableTennisClassic::OnIntroComplete() {
  isMatchReady = true;
  if (match) {
    for (const auto& player : match->players) {
      if (player) player->SetMatch(match);
    }
  }
  StartServe();
}

// Serves the first rally, the one after a scored point, and the replay after a let or a point
// without a winner. The shot count restarts at 0 and the crowd begins to fade to its in-play
// level.
void TableTennisClassic::StartServe() {
  numShotsInPoint = 0;
  if (!match || !servingPlayer) {
    engine::Log::Error("StartServe without a match or a server");
    return;
  }
  engine::Log::Info("servingPlayer: " + std::to_string(servingPlayer->teamTag));
  desiredVolume = 0;
  match->StartServe(*servingPlayer);
}

void TableTennisClassic::OnPlayerHitBall(TableTennisPlayerBase& player,
                                         const HitBallParamsPhysicsFlight& hitBallParams) {
  if (!match || !match->ball) return;
  MatchBall& ball = *match->ball;
  engine::Log::Info({"Player hit ball ", player.name(), " isBallInGame ", BoolText(ball.isBallInGame()),
                     " isServeBall ", BoolText(ball.isServeBall())});
  const engine::Ref<TableTennisPlayerBase> other = match->Other(player);
  // Without an opponent the far side is the negative of the hitter's own, for example 1 for a
  // hitter on side -1. The shot counts as wide if the ball has no stage from that side or if the
  // hit parameters say so.
  const int otherSide = other ? other->tableSide : -player.tableSide;
  const bool wide = !ball.HasStageFromTableSide(otherSide) || hitBallParams.missWide;
  if (myGameStats) myGameStats->OnBallHit({player.teamTag, ball.hitQuality(), wide, hitBallParams.hitType});
  // A hit on a ball that is neither in play nor a serve has reached the statistics above, but it
  // does not count as a shot of the point.
  if (!ball.isBallInGame() && !ball.isServeBall()) return;
  ++numShotsInPoint;
  // The serve is what puts the ball into play; until then OnBallHitObject ignores its contacts.
  ball.SetBallInGame(true);
  // Each counted stroke starts with new parameters, so nothing noted for the previous stroke
  // affects the judgement of this one.
  ShotParams shot;
  shot.isServeShot = ball.isServeBall();
  currentShot = shot;
  // The crowd can first react at the third shot, that is, after the serve and its return.
  if (numShotsInPoint > 2) TryToActivateCrowd(false);
}

void TableTennisClassic::OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& /*vel*/,
                                         HitObjectTag hitObjectTag) {
  if (!match || !match->ball) return;
  MatchBall& matchBall = *match->ball;
  engine::Log::Info({"Ball hit ", TagName(hitObjectTag), " isBallInGame ", BoolText(matchBall.isBallInGame())});
  // Contacts after the point is decided end here, so a ball that bounces on over table and floor
  // does not score again.
  if (!matchBall.isBallInGame()) return;
  const engine::Ref<TableTennisPlayerBase> hitter = ball.playerThatHitBall();
  const engine::Ref<TableTennisPlayerBase> receiver =
      hitter ? match->Other(*hitter) : engine::Ref<TableTennisPlayerBase>();
  if (!hitter || !receiver || !currentShot) {
    engine::Log::Error("Ball contact without a stroke in flight");
    return;
  }
  ShotParams& shot = *currentShot;
  if (myGameStats) {
    myGameStats->OnBallHitObject({hitObjectTag, hitter->teamTag, ClassicReferee::IsMissedWide(shot, hitObjectTag)});
  }
  // The call is seen from the hitter's side: if tag 0 hit the ball, PointToReceiver gives the
  // point to tag 1. The calls that award nothing and are no let keep the ball in play.
  switch (ClassicReferee::Judge(shot, matchBall.isServeBall(), hitObjectTag, pos.z, hitter->tableSide)) {
    // A let gives no point and keeps the server. The ball leaves play first, so its contacts in
    // the second before the new serve are ignored.
    case RefereeCall::Let: {
      matchBall.SetBallInGame(false);
      const engine::Ref<TableTennisClassic> me(this);
      ComponentExtensions::WaitAndExecute(*this, 1.0f, [me]() {
        if (me) me->StartServe();
      });
      break;
    }
    case RefereeCall::PointToHitter: AwardPointTo(*hitter, false); break;
    case RefereeCall::PointToReceiver: AwardPointTo(*receiver, false); break;
    case RefereeCall::None:
    case RefereeCall::MarkNet:
    case RefereeCall::Bounce: break;
  }
}

// Settles score, server and statistics before DecidePoint gets the result, as
// ContinueFromLastPoint and the next serve read them.
void TableTennisClassic::AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) {
  StopAllCoroutines();
  desiredVolume = 1;
  PlayClip(cheerEnd());
  if (match && match->ball) match->ball->SetBallInGame(false);
  const ClassicScore::PointOutcome outcome = classic.AwardPoint(player.teamTag);
  // classic decides when the serve changes; otherwise the same player serves again.
  if (outcome.serveChanges && servingPlayer && match) servingPlayer = match->Other(*servingPlayer);
  if (myGameStats) myGameStats->OnAwardPoint(classic.ToAwardPointParams(player.teamTag));
  if (!match) return;
  AwardPointParams params;
  params.playerThatWonPoint = engine::Ref<TableTennisPlayerBase>(&player);
  params.isSetWon = outcome.gameWon;
  params.isTimeOut = isTimeOut;
  params.isDisconnect = false;
  DecidePoint(params);
}

// Lets the crowd react before the point is scored. The target 0.5 lies halfway between the in-play
// and out-of-play levels, and AwardPointTo later raises it to 1.
void TableTennisClassic::PlayerWillMissShot(TableTennisPlayerBase& player) {
  PlayClip(player.teamTag == 0 ? cheerMiss() : cheerEnd());
  desiredVolume = 0.5f;
}

// The upper bound of the range is exclusive: a list of 3 gives an index from 0 to 2. An empty list
// has no valid index, so it is answered first.
std::string TableTennisClassic::RandomSound(const std::vector<std::string>& list) {
  if (list.empty()) return "";
  return list[static_cast<size_t>(engine::Random::Sounds().Range(0, static_cast<int>(list.size())))];
}

bool TableTennisClassic::isCheerPlaying() const {
  for (const auto& source : cheerAudioSources) {
    if (source && source->isPlaying()) return true;
  }
  return false;
}

void TableTennisClassic::PlayClip(const std::string& clip) {
  if (clip.empty()) return;
  // A bounded record, kept without allocating once full.
  if (playedCheers.size() == kPlayedCheersKept) playedCheers.erase(playedCheers.begin());
  if (playedCheers.capacity() < kPlayedCheersKept) playedCheers.reserve(kPlayedCheersKept);
  playedCheers.push_back(clip);
  engine::Ref<engine::AudioSource> chosen;
  // Picks the first idle source. If all are busy, the first one present is cut off for the new
  // clip.
  for (const auto& source : cheerAudioSources) {
    if (!source) continue;
    if (!chosen) chosen = source;
    if (!source->isPlaying()) {
      chosen = source;
      break;
    }
  }
  if (!chosen) return;
  chosen->clip = clip;
  chosen->loop = false;
  chosen->Play();
}

// Turns a decided point into what the players see, then goes on to DoContinueFromLastPoint,
// directly or after a notice. When the point also won a game, the games are announced instead of
// the points: at 2 games to 1 the prefix "Games " goes with 2 and 1.
void TableTennisClassic::ContinueFromLastPoint(const AwardPointParams& lastPoint) {
  int score1 = classic.score[0].points;
  int score2 = classic.score[1].points;
  std::string prefix;
  if (lastPoint.isSetWon) {
    score1 = classic.score[0].games;
    score2 = classic.score[1].games;
    prefix = "Games ";
    if (PointDisplay* display = pointDisplay()) display->UpdateSets(classic.score[0].games, classic.score[1].games);
  }
  if (PointDisplay* display = pointDisplay()) {
    display->SetScores(0, std::to_string(classic.score[0].points));
    display->SetScores(1, std::to_string(classic.score[1].points));
  }
  const engine::Ref<TableTennisPlayerBase> winner = lastPoint.playerThatWonPoint;
  std::string notice;
  if (lastPoint.isTimeOut && winner && match) {
    const engine::Ref<TableTennisPlayerBase> loser = match->Other(*winner);
    const int loserTag = loser ? loser->teamTag : 1 - winner->teamTag;
    // Entry 0 belongs to tag 0 and entry 1 to the other side. The notice is told whether the limit
    // is exceeded: with a limit of 2 that is true from the third timeout on.
    const int n = match->timeoutCount[loserTag == 0 ? 0 : 1];
    const int m = match->starter ? match->starter->maxMultiplayerServeTimeouts : 0;
    notice = ClassicMessages::TimeoutText(loserTag, n > m);
  } else if (lastPoint.isDisconnect && isOnline()) {
    const engine::Ref<TableTennisMultiplayerMatchController> online = onlineController();
    // The notice is about the winner's opponent. If nobody won the point it is about the online
    // controller's human, and tag 0 is the last resort.
    engine::Ref<TableTennisPlayerBase> subject;
    if (winner && match) {
      subject = match->Other(*winner);
    } else if (online) {
      subject = online->human();
    }
    const int subjectTag = subject ? subject->teamTag : 0;
    const ClassicForfeitCounts f = forfeitCounts();
    const bool forfeit = subjectTag == 0 ? f.localExited() : f.opponentExited();
    notice = ClassicMessages::DisconnectText(subjectTag, forfeit, !winner);
  }
  if (notice.empty()) {
    DoContinueFromLastPoint(prefix, score1, score2, lastPoint);
    return;
  }
  const engine::Ref<TableTennisClassic> me(this);
  // Copies all it needs, because it may run long after this method has returned.
  Action next = [me, prefix, score1, score2, lastPoint]() {
    if (me) me->DoContinueFromLastPoint(prefix, score1, score2, lastPoint);
  };
  PointDisplay* display = pointDisplay();
  // The display takes over calling next when it can show the notice. Otherwise next is queued for
  // the following frame, so the match does not stall.
  if (display == nullptr || !display->ShowNotice(notice, next, 2)) NextFrame(next);
}

// Ends the match or serves again, showing the score change first when the point has a winner to
// show.
void TableTennisClassic::DoContinueFromLastPoint(const std::string& prefix, int score1, int score2,
                                                 const AwardPointParams& lastPoint) {
  const int winnerTag = TagOf(lastPoint.playerThatWonPoint);
  const engine::Ref<TableTennisClassic> me(this);
  if (isGameWon()) {
    const ClassicForfeitCounts f = forfeitCounts();
    const bool byTimeouts = isOnline() && (f.localTimedOut() || f.opponentTimedOut());
    auto end = [me]() {
      if (me) me->OnGameWon(TagOf(me->playerThatWon()) == 0);
    };
    // A match decided by timeouts, or ending on a point nobody won, skips the score change and
    // reports its result directly.
    if (byTimeouts || winnerTag < 0) {
      end();
    } else {
      ShowScoreChange(prefix, score1, score2, winnerTag, end);
    }
    return;
  }
  // Nobody won the point and the match is still open, so the rally is simply served again.
  if (winnerTag < 0) {
    StartServe();
    return;
  }
  ShowScoreChange(prefix, score1, score2, winnerTag, [me]() {
    if (me) me->StartServe();
  });
}

std::string TableTennisClassic::GetNameForPlayer(int tag) const {
  const PointDisplay* display = pointDisplay();
  return display != nullptr ? display->PlayerName(tag) : "";
}

void TableTennisClassic::ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                                         Action onDone) {
  ClassicMessages::ScoreLine line;
  line.matchWon = isGameWon();
  line.winnerName = line.matchWon ? GetNameForPlayer(TagOf(playerThatWon())) : "";
  line.gamePoint = isGamePoint();
  line.score1 = score1;
  line.score2 = score2;
  line.name0 = GetNameForPlayer(0);
  line.name1 = GetNameForPlayer(1);
  line.shotsInPoint = numShotsInPoint;
  line.localRun = pointsInARow ? pointsInARow->currentPointsInARowPlayer1 : 0;
  const std::string second = ClassicMessages::ScoreChangeLine(line);
  PointDisplay* display = pointDisplay();
  // onDone is not moved into this call, because the fallback still needs it when the display
  // returns false.
  if (display == nullptr || !display->ShowScoreChange(prefix, score1, score2, tagThatWonPoint, second, onDone)) {
    // Without a display the match goes on at the next frame.
    NextFrame(std::move(onDone));
  }
}

void TableTennisClassic::OnGameWon(bool isPlayerWinner) {
  const int named = isPlayerWinner ? 0 : 1;
  // The caller's result takes precedence: if classic names the other side, or nobody (-1), it is
  // made to agree before the totals are read for the statistics and achievements.
  if (TagOf(playerThatWon()) != named) classic.ForceWinner(named);
  if (myGameStats) {
    GameStats::OnGameEndParams end;
    end.player1Points = classic.score[0].points;
    end.player1TotalPoints = classic.score[0].totalPoints;
    end.player1Games = classic.score[0].games;
    end.player2Points = classic.score[1].points;
    end.player2TotalPoints = classic.score[1].totalPoints;
    end.player2Games = classic.score[1].games;
    end.isHumanWinner = isPlayerWinner;
    end.endTimestamp = engine::WallClock::LocalNowTicks();
    myGameStats->OnGameEnd(end);
  }
  // The achievements count the result, with the winner's margin of points.
  if (matchParams) {
    ZbStoryAchivementsController::ReportMatchResult(
        *matchParams, isPlayerWinner, std::abs(classic.score[0].totalPoints - classic.score[1].totalPoints), 0);
  }
  if (matchParams && matchParams->eventsDelegate && match) match->CompleteWith(*matchParams->eventsDelegate);
  // The second report for this event after the one in Init, now with the real result.
  if (const SeasonDefinitions::SeasonEvent* event =
          matchParams ? SeasonDefinitions::SeasonEvent::Of(*matchParams) : nullptr) {
    if (TournamentCareerStats* career = ZbPlayerSettings::instance().careerStatsManager()) {
      career->AdvanceActiveEvent(*event, TournamentCareerStats::EventScore::NotRanked, isPlayerWinner);
    }
  }
  // A season or roster match has no delegate to leave the scene: the controller's own end
  // sequence (result screen, then the menu) does.
  if (matchParams && !matchParams->eventsDelegate && match &&
      (matchParams->seasonEvent || matchParams->opponentDefinition)) {
    match->OnGameWon(isPlayerWinner);
  }
}

// Describes the score as this side sees it, with tag 0 as p1; SyncGameScore swaps the two on
// arrival. A missing winner or server is sent as -1.
MGameScoreSync TableTennisClassic::ToGameScoreSync(const AwardPointParams& lastPoint) {
  MGameScoreSync sync;
  sync.p1Points = classic.score[0].points;
  sync.p1TotalPoints = classic.score[0].totalPoints;
  sync.p1Games = classic.score[0].games;
  sync.p2Points = classic.score[1].points;
  sync.p2TotalPoints = classic.score[1].totalPoints;
  sync.p2Games = classic.score[1].games;
  sync.isSetWon = lastPoint.isSetWon;
  sync.isTimeOut = lastPoint.isTimeOut;
  sync.isDisconnect = lastPoint.isDisconnect;
  sync.playerTagThatWonPoint = TagOf(lastPoint.playerThatWonPoint);
  sync.servingPlayerTag = TagOf(servingPlayer);
  return sync;
}

void TableTennisClassic::SyncGameScore(const MGameScoreSync& s) {
  // With no match the count is 0, so every tag is refused and the code after the check can rely on
  // match.
  const int count = match ? static_cast<int>(match->players.size()) : 0;
  if (s.servingPlayerTag < 0 || s.servingPlayerTag >= count) {
    engine::Log::Error("Score sync refused: serving player tag " + std::to_string(s.servingPlayerTag) +
                       " is not one of the " + std::to_string(count) + " players");
    return;
  }
  // Compared crosswise, since the sender's p1 is tag 1 here: a message of 5 to 3 becomes 3 to 5.
  // It must happen before the scores are overwritten; equal totals mean the point was already
  // counted here and must not reach the statistics twice.
  const bool alreadyEqual =
      classic.score[0].totalPoints == s.p2TotalPoints && classic.score[1].totalPoints == s.p1TotalPoints;
  classic.score[0] = {s.p2Points, s.p2TotalPoints, s.p2Games};
  classic.score[1] = {s.p1Points, s.p1TotalPoints, s.p1Games};
  servingPlayer = match->GetPlayer(s.servingPlayerTag);
  if (!alreadyEqual && s.playerTagThatWonPoint >= 0 && myGameStats) {
    // Turns the sender's tag into the local one: with two players, 0 becomes 1 and 1 becomes 0.
    myGameStats->OnAwardPoint(classic.ToAwardPointParams((s.playerTagThatWonPoint + 1) % count));
  }
}

// A serve not made in time costs the server the point. The true passed on lets
// ContinueFromLastPoint show the timeout notice.
void TableTennisClassic::OnTimeOut() {
  engine::Log::Info("OnTimeOut");
  if (!match || !servingPlayer) return;
  if (const engine::Ref<TableTennisPlayerBase> receiver = match->Other(*servingPlayer)) AwardPointTo(*receiver, true);
}

// Works like AwardPointTo, but the winner may be null and the result is returned rather than given
// to DecidePoint, so the caller has to carry on from it. Without a winner classic still gets the
// call, with tag -1, while the statistics are skipped.
TableTennisClassic::AwardPointParams TableTennisClassic::AwardPointAfterDisconnect(
    engine::Ref<TableTennisPlayerBase> winningPlayer) {
  StopAllCoroutines();
  if (match && match->ball) match->ball->SetBallInGame(false);
  const int winnerTag = TagOf(winningPlayer);
  const ClassicScore::PointOutcome outcome = classic.AwardPointAfterDisconnect(winnerTag);
  if (outcome.serveChanges && servingPlayer && match) servingPlayer = match->Other(*servingPlayer);
  if (winnerTag >= 0 && myGameStats) myGameStats->OnAwardPoint(classic.ToAwardPointParams(winnerTag));
  AwardPointParams params;
  params.playerThatWonPoint = winningPlayer;
  params.isSetWon = outcome.gameWon;
  params.isDisconnect = true;
  return params;
}

// force skips the draw of chance, but not the check for a cheer that is still playing.
void TableTennisClassic::TryToActivateCrowd(bool force) {
  if (isCheerPlaying()) return;
  if (!force) {
    // The chance is 1 in 5 up to the fifth shot and 1 in 3 from the sixth, so long rallies draw
    // cheers more often.
    const int odds = numShotsInPoint <= 5 ? 5 : 3;
    if (engine::Random::Sounds().Range(0, odds) != 0) return;
  }
  // Drops the current level to 0 at once, so Update fades the crowd up to the new target instead
  // of starting from the old level.
  prevDesiredVolume = 0;
  desiredVolume = activateCrowdRange.Lerp(engine::Random::Sounds().value());
  PlayClip(cheerInGame());
  const engine::Ref<TableTennisClassic> me(this);
  ComponentExtensions::WaitAndExecute(*this, engine::Random::Sounds().Range(0.3f, 2.0f), [me]() {
    if (me) me->QuietDown();
  });
}

void TableTennisClassic::Update() {
  // Each frame closes a share of the gap equal to its length in seconds: from 0 towards 1, a frame
  // of 0.02 s reaches 0.02 and the next 0.0396. Capping the share at 1 makes a very long frame
  // land on the target instead of passing it. Unscaled time keeps the fade going while game time
  // is slowed or stopped.
  const float step = std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  prevDesiredVolume += (desiredVolume - prevDesiredVolume) * step;
  if (audioSource) audioSource->volume = ambientVolume();
  for (const auto& source : cheerAudioSources) {
    if (source) source->volume = cheerVolume();
  }
}

// The action is taken by value, so the coroutine keeps it alive across the wait; a reference could
// be dangling by the next frame.
engine::Routine TableTennisClassic::RunNextFrame(Action action) {
  co_await engine::NextFrame{};
  if (action) action();
}

// The coroutine belongs to this component, so the StopAllCoroutines call at the award of a point
// also drops an action that is still waiting.
void TableTennisClassic::NextFrame(Action action) { StartCoroutine(RunNextFrame(std::move(action))); }
