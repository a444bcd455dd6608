/*
 * Follows a match through its stroke, contact and point events and turns them into report lines.
 * Each stroke empties the contact list, so when a point arrives the list holds just what the ball
 * touched after the last stroke, and Classify reads the ending from that. The per-rally state is
 * reset after each counted point, the per-game points when a game is won, and the totals run to
 * the end of the match. Update polls for the match to subscribe to, then for its end, and Finish
 * writes the closing line once.
 */
#include "shell/MatchReport.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match//setup/MatchParameters.h"
#include "match/ball/MatchBall.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/AwardPointParams.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisHitTargets.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace {
std::string Score(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }
}  // namespace

// The switch has no default, so a compiler can warn when a new ending lacks a name; the empty
// string covers values outside the enum.
const char* MatchReport::EndingName(Ending ending) {
  switch (ending) {
    case Ending::NotReturned: return "not returned";
    case Ending::Net: return "into the net";
    case Ending::Long: return "long";
    case Ending::Wide: return "wide";
    case Ending::OwnHalf: return "on its own half";
    case Ending::ServeFault: return "serve fault";
    case Ending::TimeOut: return "serve time-out";
  }
  return "";
}

// Walks the contacts in order up to the first that decides the ball's fate: the floor or the far
// half. hitterSide must be 1 or -1, the sign of z on the hitter's half, and z of exactly 0 counts
// as side 1. A time-out outranks the rest, and a point the hitter won needs no look at the
// contacts.
MatchReport::Ending MatchReport::Classify(const std::vector<Contact>& contacts, int hitterSide, bool hitterWon,
                                          bool serve, bool timeOut) {
  if (timeOut) return Ending::TimeOut;
  if (hitterWon) return Ending::NotReturned;
  auto onHalf = [](const Contact& c, int side) {
    return c.tag == HitObjectTag::Table && (c.position.z >= 0.0f ? 1 : -1) == side;
  };
  bool net = false;
  bool ownHalf = false;
  for (size_t i = 0; i < contacts.size(); ++i) {
    const Contact& c = contacts[i];
    if (c.tag == HitObjectTag::Net) net = true;
    if (onHalf(c, hitterSide)) {
      // A serve must touch its own half first, once.
      if (!(serve && i == 0)) ownHalf = true;
    }
    if (c.tag == HitObjectTag::Floor || onHalf(c, -hitterSide)) {
      // Checked ahead of the net, so a serve whose first contact is not its own half is a serve
      // fault even if it touched the net on its way to the floor.
      if (serve && (contacts.empty() || !onHalf(contacts.front(), hitterSide))) return Ending::ServeFault;
      if (c.tag == HitObjectTag::Table) break;  // landed: lost later on the other side
      if (net) return Ending::Net;
      if (ownHalf) return Ending::OwnHalf;
      // Only the sideways distance is compared: a ball on the floor at x = 1.1 is past the table's
      // side and wide, while one at x = 0.3 is long however far it flew.
      return std::fabs(c.position.x) > Table::halfwidth ? Ending::Wide : Ending::Long;
    }
  }
  // Reached with no contacts, with none that decided the ending, or after the break above. An
  // empty list gives a serve fault for a serve and long for any other stroke.
  if (net) return Ending::Net;
  if (ownHalf) return Ending::OwnHalf;
  return serve ? Ending::ServeFault : Ending::Long;
}

// A starter assigned beforehand is kept.
void MatchReport::Awake() {
  if (!starter) starter = FindObjectOfType<TableTennisGameStartScript>();
}

// The starter may get its match some frames after this component wakes, so the search repeats
// until Bind has run; match_ being set then prevents a second subscription. The finished flag
// keeps the report to one.
void MatchReport::Update() {
  if (!match_ && starter && starter->match) Bind(starter->match);
  if (!match_ || finished || !(match_->gameDone || matchComplete)) return;
  // A classic match marked done before its winner is known (an online match ended by a
  // disconnect shows its message first) is reported once it has one.
  const MatchOutcome outcome = match_->Outcome();
  // Unscaled time lets the wait run out even while game time is slowed or stopped. Drills and
  // matches with matchComplete set skip the wait.
  if (outcome.kind == MatchOutcome::Kind::Classic && !outcome.isGameWon && !matchComplete) {
    waitedForWinner_ += engine::Time::unscaledDeltaTime();
    if (waitedForWinner_ < kWinnerWaitSeconds) return;
  }
  Finish();
}

void MatchReport::Bind(const engine::Ref<TableTennisMatchController>& match) {
  match_ = match;
  const engine::Ref<engine::Object> owner(this);
  connections_[0] = match->strokePlayed().Connect(
      owner,
      [this](TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& params) { OnStroke(player, params); });
  connections_[1] =
      match->ballContact().Connect(owner, [this](HitObjectTag tag, engine::Vector3 pos) { OnContact(tag, pos); });
  connections_[2] = match->pointAwarded().Connect(owner, [this](const AwardPointParams& point) { OnPoint(point); });
  contacts_.reserve(16);
}

// Contacts are cleared on every stroke but the count restarts only on a serve. A serve, a return
// and a third stroke leave rallyStrokes_ at 3, with hitterTag_ and hitterSide_ describing the
// third.
void MatchReport::OnStroke(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& /*params*/) {
  // The computer's report carries only the stroke's type: the ball knows whether it serves.
  const bool serve = match_->ball && match_->ball->isServeBall();
  if (serve) {
    // A new rally (or a let played again).
    serverTag_ = player.teamTag;
    rallyStrokes_ = 0;
  }
  ++rallyStrokes_;
  hitterTag_ = player.teamTag;
  hitterSide_ = player.tableSide;
  lastStrokeServe_ = serve;
  contacts_.clear();
}

void MatchReport::OnContact(HitObjectTag tag, engine::Vector3 position) { contacts_.push_back({tag, position}); }

// A point without a winner of tag 0 or 1 is ignored before anything is counted, and the rally's
// state stays as it was.
void MatchReport::OnPoint(const AwardPointParams& point) {
  const int winner = point.playerThatWonPoint ? point.playerThatWonPoint->teamTag : -1;
  if (winner < 0 || winner > 1) return;
  ++rallies;
  strokes += rallyStrokes_;
  ++pointsWon[winner];
  ++gamePoints_[winner];
  const int hitter = hitterTag_ >= 0 ? hitterTag_ : serverTag_;
  const Ending ending = Classify(contacts_, hitterSide_, winner == hitter, lastStrokeServe_, point.isTimeOut);
  const int loser = 1 - winner;  // the one who erred or did not return
  std::string line = "Point " + std::to_string(rallies) + ": " + NameOf(serverTag_) + " served, " +
                     std::to_string(rallyStrokes_) + (rallyStrokes_ == 1 ? " stroke, " : " strokes, ") +
                     EndingName(ending) + " (" + NameOf(loser) + "), point to " + NameOf(winner) + ", " +
                     Score(gamePoints_[0], gamePoints_[1]);
  // The line already holds the game's final score, so the points can be stored and zeroed here. A
  // game won 11-8 ends its line with "11-8, game to", the winner's name and the new games score.
  if (point.isSetWon) {
    ++gamesWon[winner];
    gameScores.emplace_back(gamePoints_[0], gamePoints_[1]);
    gamePoints_ = {};
    line += ", game to " + NameOf(winner) + ", games " + Score(gamesWon[0], gamesWon[1]);
  }
  Print(std::move(line));
  // With the tags back at -1, a point that comes before any new stroke reads "nobody served, 0
  // strokes" and does not credit the previous server.
  serverTag_ = hitterTag_ = -1;
  rallyStrokes_ = 0;
  contacts_.clear();
}

void MatchReport::Finish() {
  finished = true;
  // A drill has no opponent to beat, so it gets its own line and returns before any winner is
  // worked out. Without a stage definition the stars are 0.
  if (const engine::Ref<TableTennisHitTargets> drill = match_->gameType.As<TableTennisHitTargets>()) {
    const auto* stage = PlayerCareerStageDefinition::GameParameters::Of(*MatchParameters::InitParameters());
    const int hits = drill->targetsHit();
    Print("Drill over: " + (drillName.empty() ? std::string("hit targets") : drillName) + ", " + std::to_string(hits) +
          " of " + std::to_string(drill->scoreState.ballsFired) + " targets hit, " +
          std::to_string(stage ? stage->GetStarCountWithZero(hits) : 0) + " stars");
    if (quitWhenDone) engine::Application::Quit(0);
    return;
  }
  // When the outcome names no winner, as after the wait in Update runs out, the side with more
  // games is taken, and team 0 on equal games.
  const MatchOutcome outcome = match_->Outcome();
  const int winner = outcome.isGameWon && (outcome.winnerTeamTag == 0 || outcome.winnerTeamTag == 1)
                         ? outcome.winnerTeamTag
                         : (gamesWon[0] >= gamesWon[1] ? 0 : 1);
  std::string games;
  for (const auto& [a, b] : gameScores) games += (games.empty() ? "" : ", ") + Score(a, b);
  // The games total puts the winner first, but the scores in brackets stay in team order: if team
  // 1 wins after losing the first game, this reads "2-1 in games (11-8, 5-11, 7-11)".
  Print("Match over: " + NameOf(winner) + " won " + Score(gamesWon[winner], gamesWon[1 - winner]) + " in games (" +
        games + "), " + NameOf(0) + " against " + NameOf(1) + ", " + std::to_string(rallies) + " points, " +
        std::to_string(strokes) + " strokes");
  if (quitWhenDone) engine::Application::Quit(0);
}

// The line is logged before it is moved into the list, since the move leaves it unspecified.
void MatchReport::Print(std::string line) {
  engine::Log::Report(line);
  lines.push_back(std::move(line));
}

// Reads the match parameters at each call, so they must still be set whenever a line is written.
std::string MatchReport::NameOf(int teamTag) const {
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  if (teamTag == 0) return params.player1Name;
  if (teamTag == 1) return params.player2Name;
  return "nobody";
}
