/*
 * Turns the events of a running match into report lines. Update polls the starter until it has a
 * match and binds to it once. The stroke and contact handlers then gather the state of the current
 * rally, which the point handler turns into a line and clears. When the match is flagged done, a
 * closing line sums up the games. If quitWhenDone is set, the program is asked to quit with code 0
 * after a result or 1 after a setup error.
 */
#include "tools/firstgen/FirstGenerationReport.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "match/setup/MatchParameters.h"
#include "tools/firstgen/AwardPointParams.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/NumberText.h"
#include "tools/firstgen/PlayerBase.h"

namespace firstgen {

namespace {
// Stored lines are made with room for this many characters, so that a line of a later point
// reuses one without allocating.
constexpr size_t kLineCapacity = 192;
// At most this many lines are made up front, whatever the match's length.
constexpr int kMostLinesMadeAhead = 512;
}  // namespace

void FirstGenerationReport::Update() {
  if (!match_ && starter && starter->match) Bind(starter->match);
  // Setting finished here keeps later updates from quitting again or printing a result.
  if (starter && !starter->setupError.empty() && !finished) {
    finished = true;
    if (quitWhenDone) engine::Application::Quit(1);
    return;
  }
  if (match_ && match_->gameDone && !finished) Finish();
}

void FirstGenerationReport::Bind(const engine::Ref<MatchController>& match) {
  match_ = match;
  const engine::Ref<engine::Object> owner(this);
  connections_[0] = match->onStroke().Connect(
      owner, [this](PlayerBase& player, const HitBallParams& shot) { OnStroke(player, shot.isServe); });
  connections_[1] = match->onContact().Connect(owner, [this](engine::Vector3 position, HitObjectTag tag) {
    contacts_.push_back({tag, position});
  });
  connections_[2] = match->onPoint().Connect(owner, [this](const AwardPointParams& point) { OnPoint(point); });
  contacts_.reserve(16);
  // Room for the lines of a match without deuces, made now rather than point by point.
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  // A match to 3 games has at most 2 * 3 - 1 = 5, and a game to 11 without deuce at most 21
  // points, so 5 * 21 + 1 = 106 strings are made, one of them for the closing line. Clamping both
  // factors first keeps the product within an int.
  const int games = std::clamp(2 * params.gamesToWinMatch - 1, 1, kMostLinesMadeAhead);
  const int points = std::clamp(2 * params.pointsToWinGame - 1, 1, kMostLinesMadeAhead);
  const int made = std::min(games * points + 1, kMostLinesMadeAhead);
  lines.reserve(lines.size() + static_cast<size_t>(made));
  gameScores.reserve(static_cast<size_t>(games));
  line_.reserve(kLineCapacity);
  spareLines_.resize(static_cast<size_t>(made));
  for (std::string& spare : spareLines_) spare.reserve(kLineCapacity);
}

void FirstGenerationReport::OnStroke(PlayerBase& player, bool serve) {
  if (serve) {
    serverTag_ = player.teamTag;
    // The increment below then counts the serve itself as stroke 1.
    rallyStrokes_ = 0;
  }
  ++rallyStrokes_;
  hitterTag_ = player.teamTag;
  hitterSide_ = player.tableSide;
  lastStrokeServe_ = serve;
  // Contacts from before this stroke are dropped, so Classify sees only what followed the latest
  // shot.
  contacts_.clear();
}

void FirstGenerationReport::OnPoint(const AwardPointParams& point) {
  const int winner = point.playerThatWonPoint ? point.playerThatWonPoint->teamTag : -1;
  // The tag indexes two-element arrays below, so a point without a winner tagged 0 or 1 is not
  // counted.
  if (winner < 0 || winner > 1) return;
  ++rallies;
  strokes += rallyStrokes_;
  ++gamePoints_[static_cast<size_t>(winner)];
  const int hitter = hitterTag_ >= 0 ? hitterTag_ : serverTag_;
  const MatchReport::Ending ending =
      MatchReport::Classify(contacts_, hitterSide_, winner == hitter, lastStrokeServe_, point.isTimeOut);
  const int loser = 1 - winner;
  line_.clear();
  Append("Point ", rallies, ": ", NameOf(serverTag_), " served, ", rallyStrokes_,
         rallyStrokes_ == 1 ? " stroke, " : " strokes, ", MatchReport::EndingName(ending), " (", NameOf(loser),
         "), point to ", NameOf(winner), ", ");
  AppendScore(gamePoints_[0], gamePoints_[1]);
  if (point.isSetWon) {
    ++gamesWon[static_cast<size_t>(winner)];
    // The score must be stored before the reset, which starts the next game at 0-0.
    gameScores.emplace_back(gamePoints_[0], gamePoints_[1]);
    gamePoints_ = {};
    Append(", game to ", NameOf(winner), ", games ");
    AppendScore(gamesWon[0], gamesWon[1]);
  }
  Print(line_);
  serverTag_ = hitterTag_ = -1;
  rallyStrokes_ = 0;
  contacts_.clear();
}

void FirstGenerationReport::Finish() {
  finished = true;
  const int winner = gamesWon[0] >= gamesWon[1] ? 0 : 1;
  line_.clear();
  Append("Match over: ", NameOf(winner), " won ");
  // The winner's count comes first, so gamesWon of {1, 3} prints 3-1, while the single games below
  // stay in tag order.
  AppendScore(gamesWon[static_cast<size_t>(winner)], gamesWon[static_cast<size_t>(1 - winner)]);
  Append(" in games (");
  for (size_t i = 0; i < gameScores.size(); ++i) {
    if (i > 0) Append(", ");
    AppendScore(gameScores[i].first, gameScores[i].second);
  }
  Append("), ", NameOf(0), " against ", NameOf(1), ", ", rallies, " points, ", strokes, " strokes");
  Print(line_);
  if (quitWhenDone) engine::Application::Quit(0);
}

void FirstGenerationReport::AppendScore(int a, int b) { Append(a, "-", b); }

void FirstGenerationReport::AppendPart(std::string_view part) { line_ += part; }

void FirstGenerationReport::AppendPart(int number) { line_ += NumberText(number).view(); }

void FirstGenerationReport::Print(std::string_view line) {
  engine::Log::Report(line);
  if (spareLines_.empty()) {
    lines.emplace_back(line);
    return;
  }
  // Assigning into a moved spare string reuses its capacity; once the spares run out, each line
  // gets a new string.
  std::string kept = std::move(spareLines_.back());
  spareLines_.pop_back();
  kept.assign(line);
  lines.push_back(std::move(kept));
}

std::string_view FirstGenerationReport::NameOf(int teamTag) const {
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  // Both branches are made views, because mixing the literal with a std::string would create a
  // temporary that the returned view outlives.
  if (teamTag == 0) return params.player1Name.empty() ? std::string_view("You") : std::string_view(params.player1Name);
  if (teamTag == 1) return params.player2Name;
  return "nobody";
}

}  // namespace firstgen
