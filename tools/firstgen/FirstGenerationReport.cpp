#include "tools/firstgen/FirstGenerationReport.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "match/setup/MatchParameters.h"
#include "tools/firstgen/AwardPointParams.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/PlayerBase.h"

namespace firstgen {

namespace {
std::string Score(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }
}  // namespace

void FirstGenerationReport::Update() {
  if (!match_ && starter && starter->match) Bind(starter->match);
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
  connections_[0] = match->onStroke.Connect(
      owner, [this](PlayerBase& player, const HitBallParams& shot) { OnStroke(player, shot.isServe); });
  connections_[1] = match->onContact.Connect(owner, [this](engine::Vector3 position, HitObjectTag tag) {
    contacts_.push_back({tag, position});
  });
  connections_[2] = match->onPoint.Connect(owner, [this](const AwardPointParams& point) { OnPoint(point); });
  contacts_.reserve(16);
}

void FirstGenerationReport::OnStroke(PlayerBase& player, bool serve) {
  if (serve) {
    serverTag_ = player.teamTag;
    rallyStrokes_ = 0;
  }
  ++rallyStrokes_;
  hitterTag_ = player.teamTag;
  hitterSide_ = player.tableSide;
  lastStrokeServe_ = serve;
  contacts_.clear();
}

void FirstGenerationReport::OnPoint(const AwardPointParams& point) {
  const int winner = point.playerThatWonPoint ? point.playerThatWonPoint->teamTag : -1;
  if (winner < 0 || winner > 1) return;
  ++rallies;
  strokes += rallyStrokes_;
  ++gamePoints_[static_cast<size_t>(winner)];
  const int hitter = hitterTag_ >= 0 ? hitterTag_ : serverTag_;
  const MatchReport::Ending ending =
      MatchReport::Classify(contacts_, hitterSide_, winner == hitter, lastStrokeServe_, point.isTimeOut);
  const int loser = 1 - winner;
  std::string line = "Point " + std::to_string(rallies) + ": " + NameOf(serverTag_) + " served, " +
                     std::to_string(rallyStrokes_) + (rallyStrokes_ == 1 ? " stroke, " : " strokes, ") +
                     MatchReport::EndingName(ending) + " (" + NameOf(loser) + "), point to " + NameOf(winner) + ", " +
                     Score(gamePoints_[0], gamePoints_[1]);
  if (point.isSetWon) {
    ++gamesWon[static_cast<size_t>(winner)];
    gameScores.emplace_back(gamePoints_[0], gamePoints_[1]);
    gamePoints_ = {};
    line += ", game to " + NameOf(winner) + ", games " + Score(gamesWon[0], gamesWon[1]);
  }
  Print(std::move(line));
  serverTag_ = hitterTag_ = -1;
  rallyStrokes_ = 0;
  contacts_.clear();
}

void FirstGenerationReport::Finish() {
  finished = true;
  const int winner = gamesWon[0] >= gamesWon[1] ? 0 : 1;
  std::string games;
  for (const auto& [a, b] : gameScores) games += (games.empty() ? "" : ", ") + Score(a, b);
  Print("Match over: " + NameOf(winner) + " won " +
        Score(gamesWon[static_cast<size_t>(winner)], gamesWon[static_cast<size_t>(1 - winner)]) + " in games (" +
        games + "), " + NameOf(0) + " against " + NameOf(1) + ", " + std::to_string(rallies) + " points, " +
        std::to_string(strokes) + " strokes");
  if (quitWhenDone) engine::Application::Quit(0);
}

void FirstGenerationReport::Print(std::string line) {
  engine::Log::Report(line);
  lines.push_back(std::move(line));
}

std::string FirstGenerationReport::NameOf(int teamTag) const {
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  if (teamTag == 0) return params.player1Name.empty() ? std::string("You") : params.player1Name;
  if (teamTag == 1) return params.player2Name;
  return "nobody";
}

}  // namespace firstgen
