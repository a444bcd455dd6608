// Competition prizes: worked out once at a competition's end, shown by "comp/getPrizes" and paid
// once by "comp/ackPrizes".

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/LeadRecords.h"

// Every entry of the competition's boards whose rank falls in a rank range with a prize gets that
// prize, once (the competition is then marked done). Runs inside the caller's transaction.
bool BackendStandIn::WorkOutPrizes(const std::string& app, int32_t comp) {
  auto boards = db_->Prepare("SELECT board_id, name FROM boards WHERE app = ? AND comp = ?");
  boards.Bind(1, app).Bind(2, int64_t{comp});
  std::vector<std::pair<int64_t, std::string>> found;
  while (boards.Step()) found.emplace_back(boards.Int(0), boards.Text(1));
  for (const auto& [id, name] : found) {
    const StandInTable::Board* board = table_.FindBoard(name);
    if (!board) continue;
    for (const auto& tier : board->tiers) {
      if (tier.coins <= 0 && tier.cash <= 0) continue;
      for (const auto& entry : RankRange(id, tier.minRank, tier.maxRank)) {
        // A player on several boards of a name (one per country) keeps the best place's prize.
        if (!db_->Prepare("INSERT OR IGNORE INTO prizes(app, comp, board, pid, rank, tier, coins, cash) "
                          "VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                 .Bind(1, app)
                 .Bind(2, int64_t{comp})
                 .Bind(3, name)
                 .Bind(4, entry.pid)
                 .Bind(5, entry.rank)
                 .Bind(6, tier.name)
                 .Bind(7, int64_t{tier.coins})
                 .Bind(8, int64_t{tier.cash})
                 .Run()) {
          return false;
        }
      }
    }
  }
  return db_->Prepare("UPDATE competitions SET prizes_done = 1 WHERE app = ? AND idx = ?")
      .Bind(1, app)
      .Bind(2, int64_t{comp})
      .Run();
}

BackendStandIn::Answer BackendStandIn::GetPrizes(const httplib::Request& request) {
  LeadQuery query;
  if (auto refused = ReadLeadQuery(request, query)) return *refused;
  const std::string leadType = request.get_param_value("leadType");
  if (leadType != "segmented" && leadType != "nonsegmented") return Text(400, "bad leadType");
  // The unpaid prizes of the latest competition that left the player any.
  auto latest = db_->Prepare("SELECT max(comp) FROM prizes WHERE app = ? AND pid = ? AND acked = 0");
  latest.Bind(1, query.app).Bind(2, query.pid);
  const bool any = latest.Step() && !latest.IsNull(0);
  std::vector<BoardWon> boards;
  CombinationLeads combination;
  // Nothing to collect: the running competition and the time it has left.
  combination.competitionIndex = query.competition.index;
  combination.compEndTimestamp = SecondsLeft(query.competition);
  if (any) {
    // Prizes of an ended competition: no time left.
    combination.compEndTimestamp = 0;
    const auto competition = FindCompetition(query.app, static_cast<int32_t>(latest.Int(0)));
    if (!competition) return Text(500, "prize of an unknown competition");
    query.competition = *competition;
    combination.competitionIndex = competition->index;
    int32_t priority = 0;
    // In the table's order of boards.
    for (const auto& board : table_.boards) {
      auto prize = db_->Prepare(
          "SELECT rank, tier, coins, cash FROM prizes WHERE app = ? AND comp = ? AND pid = ? AND board = ? AND acked = "
          "0");
      prize.Bind(1, query.app).Bind(2, int64_t{competition->index}).Bind(3, query.pid).Bind(4, board.name);
      if (!prize.Step()) continue;
      Lead::Leaderboard::Prize won;
      won.name = prize.Text(1);
      won.prize_rank = static_cast<int32_t>(prize.Int(0));
      won.prize_coins = static_cast<int32_t>(prize.Int(2));
      won.prize_cash = static_cast<int32_t>(prize.Int(3));
      if (const auto* tier = StandInTable::TierOf(board, prize.Int(0))) {
        won.min_rank = tier->minRank;
        won.max_rank = tier->maxRank;
        won.rewards = tier->rewards;
      }
      if (leadType == "segmented") {
        auto view = SegmentedView(query, board, priority++);
        view.winnings = won;
        combination.segmentedLeaderboards.push_back(std::move(view));
      } else {
        boards.emplace_back(&board, won);
      }
    }
  }
  if (leadType == "segmented") return Record(combination);
  return LeadAnswer(query, combination.compEndTimestamp, boards);
}

BackendStandIn::Answer BackendStandIn::AckPrizes(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  if (app.empty() || pid.empty()) return Text(400, "app or pid missing");
  // Ends the running competition first when it is over, so its prizes exist before they are paid.
  if (!CurrentCompetition(app)) return Text(500, "cannot work out the competition");
  if (!db_->Prepare("UPDATE prizes SET acked = 1 WHERE app = ? AND pid = ? AND acked = 0")
           .Bind(1, app)
           .Bind(2, pid)
           .Run()) {
    return Text(500, "cannot store the acknowledgement");
  }
  const int paid = db_->Changes();
  StatusMessage answer;
  answer.success = paid > 0;
  answer.message = paid > 0 ? std::to_string(paid) + " prizes acknowledged" : "no prizes to acknowledge";
  return Record(answer);
}

std::vector<BackendStandIn::StoredPrize> BackendStandIn::Prizes(const std::string& app, const std::string& pid) const {
  std::lock_guard lock(mutex_);
  std::vector<StoredPrize> out;
  if (!db_) return out;
  auto prizes = db_->Prepare(
      "SELECT comp, board, rank, coins, cash, acked FROM prizes WHERE app = ? AND pid = ? ORDER BY comp, board");
  prizes.Bind(1, app).Bind(2, pid);
  while (prizes.Step()) {
    out.push_back(StoredPrize{static_cast<int32_t>(prizes.Int(0)), prizes.Text(1), prizes.Int(2),
                              static_cast<int32_t>(prizes.Int(3)), static_cast<int32_t>(prizes.Int(4)),
                              prizes.Int(5) != 0});
  }
  return out;
}
