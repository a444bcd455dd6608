// Competitions and their boards: "comp/active", "comp/lead", "comp/segmentedLead", "comp/update".
//
// Each board keeps its entries with their ranks (by coins, ties to who got there first). An update
// moves its player up past the entries it overtakes, so top entries, the window around a player,
// rank ranges and totals are all index lookups. Each entry also keeps its fields before the place
// ready encoded (its head), so that a "comp/lead" reply is written straight from the rank index:
// per listed entry its head, its place and its picture.

#include <algorithm>
#include <cctype>

#include "save/records/ProtoWire.h"
#include "save/records/RecordDescriptor.h"
#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/LeadRecords.h"

using namespace standin;

namespace {

constexpr int64_t kMaxCoinsPerUpdate = 1'000'000'000;
constexpr int32_t kMaxListed = 100;

// Taking each character as unsigned char matters: std::tolower is undefined for negative values,
// which bytes above 127 can be in a plain char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The whole number of the key, or the fallback when the key is absent; none when it is present
// but not a number from min to max.
template <class T>
std::optional<T> NumberParam(const httplib::Request& request, const char* key, T fallback, T min, T max) {
  // The fallback is returned without a range check, so a caller can pass one outside min to max to
  // tell "absent" from every accepted value, as "comp" does with -1.
  if (!request.has_param(key)) return fallback;
  const auto value = ParseNumber<T>(request.get_param_value(key));
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

}  // namespace

// Finds the app's running competition and starts the next one when the last has ended. It tries
// the remembered one, then the newest row, and goes on to a transaction when neither is still
// running. None means a length of zero or less, or a failure to work out prizes or to commit.
std::optional<BackendStandIn::Competition> BackendStandIn::CurrentCompetition(const std::string& app) {
  const int64_t now = NowMs();
  const int64_t length = std::chrono::duration_cast<std::chrono::milliseconds>(options_.competitionLength).count();
  // Also protects the division by length further down.
  if (length <= 0) return std::nullopt;
  // What is remembered holds until its end time, unless a transaction has been rolled back since:
  // the competition may have been inserted in that very transaction, and its row would then be
  // gone.
  if (const auto known = running_.find(app);
      known != running_.end() && known->second.rollbacks == db_->rollbacks() && known->second.competition.endMs > now) {
    return known->second.competition;
  }
  const auto remember = [&](const Competition& competition) {
    // The rollback count is stored beside the competition so that the check above can notice a
    // later rollback.
    running_[app] = RunningCompetition{competition, db_->rollbacks()};
    return competition;
  };
  {
    // While the latest one runs nothing is due: the prizes of the ones before were worked out when
    // it began.
    auto running =
        db_->Prepare("SELECT idx, start_ms, end_ms FROM competitions WHERE app = ? ORDER BY idx DESC LIMIT 1");
    running.Bind(1, app);
    if (running.Step() && running.Int(2) > now) {
      return remember(Competition{static_cast<int32_t>(running.Int(0)), running.Int(1), running.Int(2)});
    }
  }
  // Starting the next competition and working out the prizes stand or fall together. Inside a
  // caller's transaction this becomes part of it, so the caller's rollback undoes it too.
  SqliteTransaction transaction(*db_);
  auto last = db_->Prepare("SELECT idx, start_ms, end_ms FROM competitions WHERE app = ? ORDER BY idx DESC LIMIT 1");
  last.Bind(1, app);
  Competition competition;
  if (last.Step()) {
    competition = Competition{static_cast<int32_t>(last.Int(0)), last.Int(1), last.Int(2)};
  } else {
    // The first competition of an app starts when it is first asked for.
    competition = Competition{1, now, now + length};
    db_->Prepare("INSERT INTO competitions(app, idx, start_ms, end_ms) VALUES(?, ?, ?, ?)")
        .Bind(1, app)
        .Bind(2, int64_t{competition.index})
        .Bind(3, competition.startMs)
        .Bind(4, competition.endMs)
        .Run();
  }
  // Each ended competition is followed at once by the next one of the same length.
  while (competition.endMs <= now) {
    // Jumps over the periods in which nobody asked. With length 100, an end at 1000 and now at
    // 1250, skipped is 2: the index rises by 3 and the new one runs from 1200 to 1300. That end
    // lies after now, so one pass is enough. The competitions jumped over get no row, and
    // FindCompetition does not know them.
    const int64_t skipped = (now - competition.endMs) / length;
    competition = Competition{competition.index + 1 + static_cast<int32_t>(skipped),
                              competition.endMs + skipped * length, competition.endMs + (skipped + 1) * length};
    db_->Prepare("INSERT INTO competitions(app, idx, start_ms, end_ms) VALUES(?, ?, ?, ?)")
        .Bind(1, app)
        .Bind(2, int64_t{competition.index})
        .Bind(3, competition.startMs)
        .Bind(4, competition.endMs)
        .Run();
  }
  // The prizes of every ended competition are worked out once, before anything else is answered.
  auto ended = db_->Prepare("SELECT idx FROM competitions WHERE app = ? AND end_ms <= ? AND prizes_done = 0");
  ended.Bind(1, app).Bind(2, now);
  // The indexes are collected first, so WorkOutPrizes does not run while this query is still being
  // stepped through.
  std::vector<int32_t> due;
  while (ended.Step()) due.push_back(static_cast<int32_t>(ended.Int(0)));
  for (int32_t index : due) {
    // Returning before Commit rolls back this work, the newly inserted competition included, so a
    // later request tries again from the same state.
    if (!WorkOutPrizes(app, index)) return std::nullopt;
  }
  if (!transaction.Commit()) return std::nullopt;
  // Remembered after the commit, so a failed one leaves no entry behind.
  return remember(competition);
}

std::optional<BackendStandIn::Competition> BackendStandIn::FindCompetition(const std::string& app,
                                                                           int32_t index) const {
  auto find = db_->Prepare("SELECT idx, start_ms, end_ms FROM competitions WHERE app = ? AND idx = ?");
  find.Bind(1, app).Bind(2, int64_t{index});
  if (!find.Step()) return std::nullopt;
  return Competition{static_cast<int32_t>(find.Int(0)), find.Int(1), find.Int(2)};
}

BackendStandIn::Answer BackendStandIn::ActiveCompetition(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Text(400, "app missing");
  const auto competition = CurrentCompetition(app);
  if (!competition) return Text(500, "cannot work out the competition");
  CompetitionMessage answer;
  answer.competitionIndex = competition->index;
  // Despite its name the field carries the seconds left, not a point in time: 2500 ms before the
  // end gives 2.
  answer.compEndTimestamp = (competition->endMs - NowMs()) / 1000;
  return Record(answer);
}

// The country part of a board's key. A board that is not per country uses the empty text, so all
// its players share one row in boards, and lower case makes "US" and "us" the same board.
std::string BackendStandIn::BoardCountry(const StandInTable::Board& board, const std::string& country) const {
  return board.perCountry ? Lower(country) : std::string();
}

// Looks a board up by its full key. With create false a missing board is none, which lets the
// reading paths ask without adding rows.
std::optional<int64_t> BackendStandIn::BoardId(const std::string& app, int32_t comp, const std::string& board,
                                               const std::string& country, bool create) {
  auto find = db_->Prepare("SELECT board_id FROM boards WHERE app = ? AND comp = ? AND name = ? AND country = ?");
  find.Bind(1, app).Bind(2, int64_t{comp}).Bind(3, board).Bind(4, country);
  if (find.Step()) return find.Int(0);
  if (!create) return std::nullopt;
  if (!db_->Prepare("INSERT INTO boards(app, comp, name, country) VALUES(?, ?, ?, ?)")
           .Bind(1, app)
           .Bind(2, int64_t{comp})
           .Bind(3, board)
           .Bind(4, country)
           .Run()) {
    return std::nullopt;
  }
  // Reads the id of the row just inserted; create is false now, so this goes no deeper than one
  // call.
  return BoardId(app, comp, board, country, false);
}

namespace {

// EntryOf and RankRange read these by position into Ranked, so the order here must match its
// fields.
constexpr const char* kEntryColumns = "pid, name, country, stars, image, score, rank";

}  // namespace

std::optional<BackendStandIn::Ranked> BackendStandIn::EntryOf(int64_t boardId, const std::string& pid) const {
  auto find = db_->Prepare(std::string("SELECT ") + kEntryColumns + " FROM entries WHERE board_id = ? AND pid = ?");
  find.Bind(1, boardId).Bind(2, pid);
  if (!find.Step()) return std::nullopt;
  return Ranked{find.Text(0), find.Text(1), find.Text(2), find.Text(3), find.Text(4), find.Int(5), find.Int(6)};
}

// Ranks count from 1 and both ends are included. A range reaching past the last entry gives the
// rows that exist, and an inverted one gives none.
std::vector<BackendStandIn::Ranked> BackendStandIn::RankRange(int64_t boardId, int64_t first, int64_t last) const {
  std::vector<Ranked> out;
  if (last < first) return out;
  auto range = db_->Prepare(std::string("SELECT ") + kEntryColumns +
                            " FROM entries WHERE board_id = ? AND rank BETWEEN ? AND ? ORDER BY rank");
  range.Bind(1, boardId).Bind(2, first).Bind(3, last);
  while (range.Step()) {
    out.push_back(
        Ranked{range.Text(0), range.Text(1), range.Text(2), range.Text(3), range.Text(4), range.Int(5), range.Int(6)});
  }
  return out;
}

// The last rank serves as the number of entries. That holds because a board's ranks run from 1
// without gaps: new entries take the last rank plus one, and a move up shifts the overtaken ones
// by one.
int64_t BackendStandIn::BoardTotal(int64_t boardId) const {
  auto last = db_->Prepare("SELECT rank FROM entries WHERE board_id = ? ORDER BY rank DESC LIMIT 1");
  last.Bind(1, boardId);
  return last.Step() ? last.Int(0) : 0;
}

// Encodes the fields of a ranking that come before its place. The head must be made anew whenever
// name, stars, country or score changes, but not when the rank does, so overtaken entries can be
// shifted without encoding them again.
std::vector<uint8_t> BackendStandIn::EntryHead(const Ranked& entry) {
  Lead::Leaderboard::Ranking ranking;
  ranking.name = entry.name;
  ranking.playerId = entry.pid;
  ranking.stars = entry.stars;
  ranking.country = entry.country;
  ranking.score = std::to_string(entry.score);
  // Its place and picture are left at their defaults, which the writer leaves out.
  std::vector<uint8_t> head;
  {
    ProtoWriter writer(head);
    Lead::Leaderboard::Ranking::Descriptor().Write(ranking, writer);
  }
  return head;
}

// Builds the stored head of every entry from its columns. All rows are read into memory before the
// first update, so the table is not changed under the running SELECT.
bool BackendStandIn::FillEntryHeads(std::string* reason) {
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> heads;
  {
    auto rows = db_->Prepare("SELECT rowid, pid, name, country, stars, score FROM entries");
    while (rows.Step()) {
      heads.emplace_back(rows.Int(0),
                         EntryHead(Ranked{rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4), "", rows.Int(5), 0}));
    }
    // Step returns false both at the end and on a failure; the error text tells a complete read
    // from one that was cut short.
    if (!rows.error().empty()) {
      if (reason) *reason = rows.error();
      return false;
    }
  }
  for (const auto& [row, head] : heads) {
    if (!db_->Prepare("UPDATE entries SET head = ? WHERE rowid = ?").BindBlob(1, head).Bind(2, row).Run()) {
      if (reason) *reason = db_->lastError();
      return false;
    }
  }
  return true;
}

// Adds the coins to the player's entry (a new one starts last with none) and moves it up past the
// entries with fewer coins. Runs inside the caller's transaction.
bool BackendStandIn::AddToBoard(int64_t boardId, const Ranked& entry, int64_t coins) {
  // Each call takes a number from a counter shared by all boards. Among equal scores the lower seq
  // ranks higher, so whoever reached the score first stays ahead.
  auto nextSeq = db_->Prepare("SELECT value FROM counters WHERE name = 'next_seq'");
  const int64_t seq = nextSeq.Step() ? nextSeq.Int(0) : 1;
  if (!db_->Prepare("UPDATE counters SET value = ? WHERE name = 'next_seq'").Bind(1, seq + 1).Run()) return false;
  auto old = EntryOf(boardId, entry.pid);
  if (!old) {
    // The entry first goes in with 0 coins at the last rank, where it disturbs nobody; the coins
    // are then added by the same steps as for an old entry.
    old = entry;
    old->score = 0;
    old->rank = BoardTotal(boardId) + 1;
    if (!db_->Prepare("INSERT INTO entries(board_id, pid, score, seq, rank, name, country, stars, image, head) "
                      "VALUES(?, ?, 0, ?, ?, ?, ?, ?, ?, ?)")
             .Bind(1, boardId)
             .Bind(2, entry.pid)
             .Bind(3, seq)
             .Bind(4, old->rank)
             .Bind(5, entry.name)
             .Bind(6, entry.country)
             .Bind(7, entry.stars)
             .Bind(8, entry.image)
             .BindBlob(9, EntryHead(*old))
             .Run()) {
      return false;
    }
  } else {
    // An empty field means "not sent" and leaves the stored value, so an update without a picture
    // does not erase the one on the board.
    if (!entry.name.empty()) old->name = entry.name;
    if (!entry.country.empty()) old->country = entry.country;
    if (!entry.stars.empty()) old->stars = entry.stars;
    if (!entry.image.empty()) old->image = entry.image;
    if (!db_->Prepare("UPDATE entries SET name = ?, country = ?, stars = ?, image = ?, head = ? WHERE board_id = ? AND "
                      "pid = ?")
             .Bind(1, old->name)
             .Bind(2, old->country)
             .Bind(3, old->stars)
             .Bind(4, old->image)
             .BindBlob(5, EntryHead(*old))
             .Bind(6, boardId)
             .Bind(7, entry.pid)
             .Run()) {
      return false;
    }
  }
  // Without coins the rank cannot change, so the call ends after the profile fields and head are
  // stored.
  if (coins <= 0) return true;
  Ranked moved = *old;
  moved.score = old->score + coins;
  // The first entry with fewer coins (the player's own at the latest) gives the new rank.
  auto overtaken =
      db_->Prepare("SELECT rank FROM entries WHERE board_id = ? AND score < ? ORDER BY score DESC, seq ASC LIMIT 1");
  // Take A 50, B 30, C 10. C gains 30 and has 40: the first entry below 40 is B, so C gets rank 2.
  // Had C gained 20, its 30 would tie with B, the first entry below 30 would be C itself, and it
  // would stay at rank 3.
  overtaken.Bind(1, boardId).Bind(2, moved.score);
  moved.rank = overtaken.Step() ? std::min(overtaken.Int(0), old->rank) : old->rank;
  // Shifts the entries from the new rank up to, but not including, the old one down by one, which
  // opens the place the second update fills. In the example B goes from 2 to 3 and C takes 2. When
  // the rank stays the same the range is empty. The new seq puts the player behind those who
  // already had this score.
  return db_->Prepare("UPDATE entries SET rank = rank + 1 WHERE board_id = ? AND rank >= ? AND rank < ?")
             .Bind(1, boardId)
             .Bind(2, moved.rank)
             .Bind(3, old->rank)
             .Run() &&
         db_->Prepare("UPDATE entries SET score = ?, seq = ?, rank = ?, head = ? WHERE board_id = ? AND pid = ?")
             .Bind(1, moved.score)
             .Bind(2, seq)
             .Bind(3, moved.rank)
             .BindBlob(4, EntryHead(moved))
             .Bind(5, boardId)
             .Bind(6, entry.pid)
             .Run();
}

// Adds the same coins to every board of the table, making missing ones. A failure can leave some
// boards already changed, so the caller must hold a transaction and not commit it on false.
bool BackendStandIn::StoreScore(const std::string& app, const Ranked& entry, const std::string& country,
                                int64_t coins) {
  const auto competition = CurrentCompetition(app);
  if (!competition) return false;
  for (const auto& board : table_.boards) {
    const auto id = BoardId(app, competition->index, board.name, BoardCountry(board, country), true);
    if (!id || !AddToBoard(*id, entry, coins)) return false;
  }
  return true;
}

namespace {

Lead::Leaderboard::Ranking RankingOf(const std::string& pid, const std::string& name, const std::string& stars,
                                     const std::string& country, const std::string& image, int64_t score,
                                     int64_t rank) {
  Lead::Leaderboard::Ranking ranking;
  ranking.name = name;
  ranking.playerId = pid;
  ranking.stars = stars;
  ranking.country = country;
  ranking.score = std::to_string(score);
  // Ranks count from 1; the records' places from 0.
  ranking.leaderboardIndex = static_cast<int32_t>(rank - 1);
  ranking.imageUrl = image;
  return ranking;
}

Lead::Leaderboard::Prize PrizeOf(const StandInTable::Tier& tier) {
  Lead::Leaderboard::Prize prize;
  prize.name = tier.name;
  prize.prize_coins = tier.coins;
  prize.prize_cash = tier.cash;
  prize.min_rank = tier.minRank;
  prize.max_rank = tier.maxRank;
  prize.min_rank_value_type = "rank";
  prize.max_rank_value_type = "rank";
  prize.rewards = tier.rewards;
  return prize;
}

}  // namespace

// Fills the query and returns none, or returns the answer that refuses the request. After a
// refusal the query may be half filled and is not to be used.
std::optional<BackendStandIn::Answer> BackendStandIn::ReadLeadQuery(const httplib::Request& request, LeadQuery& query) {
  query.app = request.get_param_value("app");
  query.pid = request.get_param_value("pid");
  query.country = request.get_param_value("country");
  if (query.app.empty()) return Text(400, "app missing");
  const auto top = NumberParam<int32_t>(request, "topEntries", 5, 0, kMaxListed);
  const auto window = NumberParam<int32_t>(request, "e", 10, 0, kMaxListed);
  const auto perRange = NumberParam<int32_t>(request, "maxEntriesPerLead", 5, 0, kMaxListed);
  // The -1 stands for an absent "comp", meaning the running competition. A client sending "-1"
  // itself is refused, as the lowest accepted value is 0.
  const auto comp = NumberParam<int32_t>(request, "comp", -1, 0, INT32_MAX);
  if (!top || !window || !perRange || !comp) return Text(400, "bad number");
  // Checked for its form and then dropped; it does not change what is read.
  if (request.has_param("sR") && !ParseNumber<int64_t>(request.get_param_value("sR"))) return Text(400, "bad sR");
  query.topEntries = *top;
  query.window = *window;
  query.perRange = *perRange;
  // Both switches are on unless the text is exactly "false", so an absent parameter leaves them
  // on.
  query.aroundPlayer = request.get_param_value("distAroundPlayer") != "false";
  query.totals = request.get_param_value("leadTotalEntries") != "false";
  const auto current = CurrentCompetition(query.app);
  if (!current) return Text(500, "cannot work out the competition");
  query.competition = *current;
  // Just a different competition needs a lookup; asking for the running one by its index takes the
  // one already at hand.
  if (*comp >= 0 && *comp != current->index) {
    const auto found = FindCompetition(query.app, *comp);
    if (!found) return Text(404, "no such competition");
    query.competition = *found;
  }
  return std::nullopt;
}

namespace {

// A field's header as encoded bytes, for the nested messages of the reply.
struct FieldHeader {
  // Protobuf packs the header of a field below 16 into one byte, such as 2 * 8 + 2 = 18 for field
  // 2 with length-delimited content, so 8 bytes leave ample room.
  uint8_t bytes[8];
  size_t size;
};

FieldHeader HeaderOf(int field) {
  FieldHeader header;
  header.size = ProtoWriter::EncodeHeader(field, WireType::LengthDelimited, header.bytes);
  return header;
}

// Lead.leaderboards; a board's rankings, player, prizes and winnings.
const FieldHeader kBoard = HeaderOf(2);
// Field 2 occurs twice without a clash: kBoard belongs to the outer message and kRankings to the
// board nested in it.
const FieldHeader kRankings = HeaderOf(2);
const FieldHeader kPlayer = HeaderOf(3);
const FieldHeader kPrizes = HeaderOf(4);
const FieldHeader kWinnings = HeaderOf(5);

// As the record writer puts a text or a number: nothing when empty or 0.
void WriteText(ProtoWriter& writer, int field, std::string_view text) {
  if (text.empty()) return;
  writer.WriteHeader(field, WireType::LengthDelimited);
  writer.WriteLengthDelimited(text.data(), text.size());
}

void WriteNumber(ProtoWriter& writer, int field, int64_t value) {
  if (value == 0) return;
  writer.WriteHeader(field, WireType::Varint);
  writer.WriteInt64(value);
}

// One Lead.Leaderboard.Ranking: the stored head (fields 1 to 5), the place counted from 0 (6) and
// the picture (7).
void WriteEntry(ProtoWriter& writer, const FieldHeader& header, std::span<const uint8_t> head, int64_t rank,
                std::string_view image) {
  // The length of a nested message is known once its content is written, so the mark returned here
  // has to reach the EndNested that closes the same message.
  const NestedMark body = writer.BeginNested(header.bytes, header.size);
  writer.WriteRaw(head.data(), head.size());
  // Rank 1 becomes place 0, which WriteNumber leaves out and a reader takes as the default 0; rank
  // 3 is written as 2.
  WriteNumber(writer, 6, static_cast<int32_t>(rank - 1));
  WriteText(writer, 7, image);
  writer.EndNested(body);
}

void WritePrize(ProtoWriter& writer, const FieldHeader& header, const Lead::Leaderboard::Prize& prize) {
  const NestedMark body = writer.BeginNested(header.bytes, header.size);
  Lead::Leaderboard::Prize::Descriptor().Write(prize, writer);
  writer.EndNested(body);
}

}  // namespace

void BackendStandIn::WriteRankings(ProtoWriter& writer, int64_t boardId, int64_t first, int64_t last) const {
  if (last < first) return;
  auto range =
      db_->Prepare("SELECT head, rank, image FROM entries WHERE board_id = ? AND rank BETWEEN ? AND ? ORDER BY rank");
  // Each row is written out before the next Step, because the head and picture are views that the
  // Step makes invalid.
  range.Bind(1, boardId).Bind(2, first).Bind(3, last);
  while (range.Step()) WriteEntry(writer, kRankings, range.BlobView(0), range.Int(1), range.TextView(2));
}

// Writes one board as a nested message, with its fields in rising order of number. A board without
// a row still goes out with its name and prizes, so the client can show it before anyone has
// scored.
void BackendStandIn::WriteBoard(ProtoWriter& writer, const LeadQuery& query, const StandInTable::Board& board,
                                const Lead::Leaderboard::Prize* winnings) {
  const NestedMark body = writer.BeginNested(kBoard.bytes, kBoard.size);
  WriteText(writer, 1, board.name);
  // The board, its last rank and the player's entry in one lookup; no row while the board has no
  // entries.
  auto found = db_->Prepare(
      "SELECT b.board_id, (SELECT rank FROM entries WHERE board_id = b.board_id ORDER BY rank DESC LIMIT 1), "
      "e.rank, e.head, e.image FROM boards b LEFT JOIN entries e ON e.board_id = b.board_id AND e.pid = ?5 AND "
      "?5 <> '' WHERE b.app = ?1 AND b.comp = ?2 AND b.name = ?3 AND b.country = ?4");
  // The LEFT JOIN yields the board's row even when the player is not on it, with the entry's
  // columns null. An empty pid matches no entry, because of the test on ?5.
  found.Bind(1, query.app)
      .Bind(2, int64_t{query.competition.index})
      .Bind(3, board.name)
      .Bind(4, BoardCountry(board, query.country))
      .Bind(5, query.pid);
  const bool exists = found.Step();
  const int64_t total = exists ? found.Int(1) : 0;
  if (exists) {
    const int64_t id = found.Int(0);
    const bool ranked = !found.IsNull(2);
    const int64_t rank = ranked ? found.Int(2) : 0;
    // This runs a different statement, so found stays on its row and the views of the player's
    // head and picture are still valid when they are written below.
    WriteRankings(writer, id, 1, query.topEntries);
    if (ranked) {
      if (query.aroundPlayer) {
        // The window begins after the top entries, so nobody is listed twice. With 5 top entries
        // and a window of 10, rank 12 gives 6 to 22 and rank 30 gives 20 to 40. Rank 3 with a
        // window of 2 gives 6 to 5, which writes nothing.
        WriteRankings(writer, id, std::max<int64_t>(query.topEntries + 1, rank - query.window), rank + query.window);
      }
      WriteEntry(writer, kPlayer, found.BlobView(3), rank, found.TextView(4));
    }
  }
  for (const auto& tier : board.tiers) WritePrize(writer, kPrizes, PrizeOf(tier));
  if (winnings) WritePrize(writer, kWinnings, *winnings);
  if (exists && query.totals) WriteNumber(writer, 6, static_cast<int32_t>(total));
  writer.EndNested(body);
}

BackendStandIn::Answer BackendStandIn::LeadAnswer(const LeadQuery& query, int64_t endSeconds,
                                                  const std::vector<BoardWon>& boards) {
  // The member buffer is emptied and filled again for each reply; the answer takes a copy of the
  // bytes, so the next reply cannot change it.
  reply_.clear();
  {
    ProtoWriter writer(reply_);
    WriteNumber(writer, 1, query.competition.index);
    // Each pair holds a pointer to a board of the table and, when there is one, the prize won on
    // it. The pointer is not owned, so the table has to outlive the call.
    for (const auto& [board, won] : boards) WriteBoard(writer, query, *board, won ? &*won : nullptr);
    WriteNumber(writer, 3, endSeconds);
  }
  return Answer{200, std::string(reply_.begin(), reply_.end())};
}

int64_t BackendStandIn::SecondsLeft(const Competition& competition) const {
  // A competition that ended five seconds ago gives 0 rather than -5.
  return std::max<int64_t>(0, (competition.endMs - NowMs()) / 1000);
}

BackendStandIn::Answer BackendStandIn::Leaderboards(const httplib::Request& request) {
  // One transaction for the whole reply rather than one per statement (and one state of the
  // boards throughout).
  SqliteTransaction reading(*db_);
  LeadQuery query;
  Answer answer;
  // A refusal is kept in answer instead of being returned at once, so the commit below still runs.
  // ReadLeadQuery may have started a competition in this transaction, and returning early would
  // roll that back.
  if (auto refused = ReadLeadQuery(request, query)) {
    answer = std::move(*refused);
  } else {
    std::vector<BoardWon> boards;
    boards.reserve(table_.boards.size());
    // This request shows standings, so no board comes with winnings.
    for (const auto& board : table_.boards) boards.emplace_back(&board, std::nullopt);
    answer = LeadAnswer(query, SecondsLeft(query.competition), boards);
  }
  if (!reading.Commit()) return Text(500, "cannot read the boards");
  return answer;
}

// Shows a board cut up by its prize tiers, each with its first few players. A board not made yet
// still lists its tiers and prizes, without players, own entry or total.
Lead::SegmentedLeaderboard BackendStandIn::SegmentedView(const LeadQuery& query, const StandInTable::Board& board,
                                                         int32_t priority) {
  Lead::SegmentedLeaderboard out;
  out.name = board.name;
  out.priority = priority;
  const auto id = BoardId(query.app, query.competition.index, board.name, BoardCountry(board, query.country), false);
  for (const auto& tier : board.tiers) {
    Lead::SegmentedLeaderboard::RankRange range;
    range.name = tier.name;
    range.prizes = PrizeOf(tier);
    if (id) {
      // A tier of ranks 11 to 50 with 5 per range gives 11 to 15, and a tier of 1 to 3 ends at 3.
      // With 0 per range the last rank falls before the first, and RankRange returns nothing. The
      // sum is made in 64 bits so that a large minRank cannot overflow.
      const int64_t last = std::min<int64_t>(tier.maxRank, int64_t{tier.minRank} + query.perRange - 1);
      for (const auto& r : RankRange(*id, tier.minRank, last)) {
        range.players.push_back(RankingOf(r.pid, r.name, r.stars, r.country, r.image, r.score, r.rank));
      }
    }
    out.rankRange.push_back(std::move(range));
  }
  if (!id) return out;
  if (const auto me = query.pid.empty() ? std::nullopt : EntryOf(*id, query.pid)) {
    out.player = RankingOf(me->pid, me->name, me->stars, me->country, me->image, me->score, me->rank);
  }
  if (query.totals) out.totalInLead = static_cast<int32_t>(BoardTotal(*id));
  return out;
}

BackendStandIn::Answer BackendStandIn::SegmentedLeaderboards(const httplib::Request& request) {
  LeadQuery query;
  if (auto refused = ReadLeadQuery(request, query)) return *refused;
  CombinationLeads answer;
  answer.competitionIndex = query.competition.index;
  answer.compEndTimestamp = SecondsLeft(query.competition);
  // Boards are numbered from 0 in the order of the table.
  int32_t priority = 0;
  for (const auto& board : table_.boards)
    answer.segmentedLeaderboards.push_back(SegmentedView(query, board, priority++));
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::UpdateScore(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  Ranked entry;
  entry.pid = request.get_param_value("pid");
  entry.name = request.get_param_value("n");
  entry.country = Lower(request.get_param_value("c"));
  // Name, stars, country and picture may be empty here; AddToBoard then keeps what an existing
  // entry already has.
  entry.stars = request.get_param_value("sR");
  entry.image = request.get_param_value("image");
  if (app.empty()) return Text(400, "app missing");
  if (!KnownPlayer(entry.pid)) return Text(404, "unknown player");
  // Without "s" the update adds 0 coins: it still refreshes the player's profile fields, or enters
  // a new player in last place.
  const auto coins = NumberParam<int64_t>(request, "s", 0, 0, kMaxCoinsPerUpdate);
  if (!coins) return Text(400, "bad s");
  if (!entry.stars.empty() && !ParseNumber<int64_t>(entry.stars)) return Text(400, "bad sR");
  // Has to be a number when it is sent, but the rank is worked out from the boards and this value
  // is not used.
  if (request.has_param("rank2") && !ParseNumber<int64_t>(request.get_param_value("rank2"))) {
    return Text(400, "bad rank2");
  }
  SqliteTransaction transaction(*db_);
  // When StoreScore fails, Commit is not reached and the transaction's destructor rolls back the
  // boards changed so far. A failed commit is answered the same way.
  if (!StoreScore(app, entry, entry.country, *coins) || !transaction.Commit()) {
    return Text(500, "cannot store the score");
  }
  StatusMessage answer;
  answer.success = true;
  answer.message = "updated";
  return Record(answer);
}

bool BackendStandIn::AddScore(const std::string& app, const Entry& entry) {
  std::lock_guard lock(mutex_);
  // Negative scores are refused because AddToBoard treats them like 0, which would report success
  // without storing them.
  if (!db_ || entry.score < 0) return false;
  SqliteTransaction transaction(*db_);
  // Pid 42, when unknown, is entered in "installs" under "seeded-42". It shares the transaction,
  // so a failed score takes this back as well.
  if (!KnownPlayer(entry.pid)) SetPidOf("installs", "seeded-" + entry.pid, entry.pid);
  Ranked ranked;
  ranked.pid = entry.pid;
  ranked.name = entry.name;
  ranked.country = Lower(entry.country);
  return StoreScore(app, ranked, ranked.country, entry.score) && transaction.Commit();
}

// Enters many players at once, appending directly where AddToBoard would search for a rank each
// time. Any false return comes before the commit and undoes the whole seeding.
bool BackendStandIn::SeedBoard(const std::string& app, const std::vector<Entry>& entries) {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  std::vector<Entry> sorted = entries;
  // Highest first, so that each new entry goes in last.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
  // The sort above is stable, so players with equal scores keep the order they were given in, and
  // the rising seq values preserve it on the board.
  SqliteTransaction transaction(*db_);
  const auto competition = CurrentCompetition(app);
  if (!competition) return false;
  for (const auto& board : table_.boards) {
    // The last rank of each country's board, read once and then counted along. A board that is not
    // per country has the single key "".
    std::map<std::string, int64_t> totals;
    for (const auto& entry : sorted) {
      if (entry.score < 0) return false;
      const std::string country = BoardCountry(board, entry.country);
      const auto id = BoardId(app, competition->index, board.name, country, true);
      if (!id) return false;
      if (!totals.count(country)) totals[country] = BoardTotal(*id);
      // A player already on the board is refused, and so is a pid listed twice for the same board,
      // since its first entry is stored by then.
      if (EntryOf(*id, entry.pid)) return false;
      // Below every entry already there only when it has no more coins than the last one.
      const auto last = RankRange(*id, totals[country], totals[country]);
      // With 30 coins in last place, an entry of 40 would break the order if appended, so it goes
      // through AddToBoard and moves up. An entry of 30 may be appended, as ties rank behind those
      // already there.
      if (!last.empty() && last[0].score < entry.score) {
        Ranked ranked{entry.pid, entry.name, Lower(entry.country), "", "", 0, 0};
        if (!AddToBoard(*id, ranked, entry.score)) return false;
        // Wherever the entry ended up, the board has grown by one, so its last rank has too.
        ++totals[country];
        continue;
      }
      auto nextSeq = db_->Prepare("SELECT value FROM counters WHERE name = 'next_seq'");
      const int64_t seq = nextSeq.Step() ? nextSeq.Int(0) : 1;
      db_->Prepare("UPDATE counters SET value = ? WHERE name = 'next_seq'").Bind(1, seq + 1).Run();
      // The increment comes first, so on a board of 7 the entry gets rank 8 and the count is ready
      // for the next one.
      const Ranked seeded{entry.pid, entry.name, Lower(entry.country), "", "", entry.score, ++totals[country]};
      if (!db_->Prepare("INSERT INTO entries(board_id, pid, score, seq, rank, name, country, stars, image, head) "
                        "VALUES(?, ?, ?, ?, ?, ?, ?, '', '', ?)")
               .Bind(1, *id)
               .Bind(2, entry.pid)
               .Bind(3, entry.score)
               .Bind(4, seq)
               .Bind(5, seeded.rank)
               .Bind(6, entry.name)
               .Bind(7, seeded.country)
               .BindBlob(8, EntryHead(seeded))
               .Run()) {
        return false;
      }
    }
  }
  for (const auto& entry : sorted) {
    if (!KnownPlayer(entry.pid)) SetPidOf("installs", "seeded-" + entry.pid, entry.pid);
  }
  return transaction.Commit();
}

// Indexes start at 1, so 0 is free to mean that there is no competition. The call can itself start
// one, as CurrentCompetition does for an app asked about for the first time.
int32_t BackendStandIn::CompetitionIndex(const std::string& app) {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  const auto competition = CurrentCompetition(app);
  return competition ? competition->index : 0;
}
