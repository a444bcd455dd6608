// Positions: the players' places on the running competition's boards ("comp/getPositions") and
// the app's stored positions ("getposition").

#include "services/backend-standin/StandInRoutes.h"

using namespace standin;

namespace {

// Each player asked for costs one query for the boards and further lookups per board, so the list
// is bounded before the loop starts.
constexpr size_t kMaxPlayersAsked = 200;

}  // namespace

BackendStandIn::Answer BackendStandIn::PlayerPositionList(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Text(400, "app missing");
  if (!IsStrictBase64(request.body)) return Text(400, "body is not Base64");
  std::optional<PlayerPositions> asked;
  if (!ProtoIO::LoadFromBase64String(request.body, asked) || !asked) return Text(400, "unreadable body");
  if (asked->players.size() > kMaxPlayersAsked) return Text(400, "too many players");
  // Worked out once before the loop, so all players in the answer are placed in the same
  // competition.
  const auto competition = CurrentCompetition(app);
  if (!competition) return Text(500, "cannot work out the competition");
  PlayerPositions answer;
  for (const auto& player : asked->players) {
    // Made for each player asked for, in the order asked: one who is on no board still comes back,
    // with the id and no positions.
    PlayerPositions::PlayerPosition out;
    out.playerId = player.playerId;
    // The join limits the result to boards of this competition on which the player has an entry.
    auto places = db_->Prepare(
        "SELECT b.board_id, b.name FROM boards b JOIN entries e ON e.board_id = b.board_id "
        "WHERE b.app = ? AND b.comp = ? AND e.pid = ? ORDER BY b.board_id");
    places.Bind(1, app).Bind(2, int64_t{competition->index}).Bind(3, player.playerId);
    while (places.Step()) {
      const auto entry = EntryOf(places.Int(0), player.playerId);
      if (!entry) continue;
      // These fields exist once per player but are set again for each board, so the values from
      // the board with the highest board_id remain. The place on each board is kept separately in
      // leadPositions.
      out.name = entry->name;
      out.country = entry->country;
      out.stars = entry->stars;
      out.imageUrl = entry->image;
      out.score = std::to_string(entry->score);
      PlayerPositions::PlayerPosition::LeadPosition position;
      position.leadName = places.Text(1);
      // Ranks start at 1 and the index at 0: rank 1 becomes index 0.
      position.leaderboardIndex = static_cast<int32_t>(entry->rank - 1);
      position.totalInLead = static_cast<int32_t>(BoardTotal(places.Int(0)));
      // A board name missing from the table, or a rank outside its tiers, leaves the position
      // without a prize; the place itself is still reported.
      if (const auto* board = table_.FindBoard(places.Text(1))) {
        if (const auto* tier = StandInTable::TierOf(*board, entry->rank)) {
          Lead::Leaderboard::Prize prize;
          prize.name = tier->name;
          prize.prize_coins = tier->coins;
          prize.prize_cash = tier->cash;
          prize.min_rank = tier->minRank;
          prize.max_rank = tier->maxRank;
          position.prize = prize;
        }
      }
      out.leadPositions.push_back(std::move(position));
    }
    answer.players.push_back(std::move(out));
  }
  return Record(answer);
}

// Names that are not stored, or whose record cannot be read, are left out without an error. The
// answer can thus be shorter than the list asked for, and clients must match by name, not by place
// in the list. The pid is only echoed; the positions belong to the app.
BackendStandIn::Answer BackendStandIn::AppDataPositions(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Text(400, "app missing");
  Positions answer;
  answer.serverTimeTimestamp = NowMs() / 1000;
  answer.pid = request.get_param_value("pid");
  for (const auto& name : SplitList(request.get_param_value("name"))) {
    auto find = db_->Prepare("SELECT record FROM positions WHERE app = ? AND name = ?");
    find.Bind(1, app).Bind(2, name);
    if (!find.Step()) continue;
    std::optional<Position> position;
    if (ProtoIO::LoadFromByteStream(find.Blob(0), position) && position) answer.position.push_back(*position);
  }
  return Record(answer);
}

// Stores the position under the name it carries, which is the key AppDataPositions looks up.
// Returns nothing, so a closed database or a failed serialization goes unreported.
void BackendStandIn::PutPosition(const std::string& app, const Position& position) {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  auto bytes = ProtoIO::SerializeToByteArray(position);
  if (!bytes) return;
  db_->Prepare("INSERT OR REPLACE INTO positions(app, name, record) VALUES(?, ?, ?)")
      .Bind(1, app)
      .Bind(2, position.name)
      .BindBlob(3, std::vector<uint8_t>(bytes->begin(), bytes->end()))
      .Run();
}
