// User challenges and replays: "setlikelevel", "setratinglevel", "incDownloadCount",
// "createchallengereport", "likereplay", and the challenges players make with their boards:
// "createuserchallenge" (signed POST of the Base64 UserChallengeBody; app, pid, nonce),
// "getuserchallenge" (app, pid: the app's newest), "getchallengesforplayer" (app, pid: the
// player's own), "getchallengefromid" (challengeId: one, with its board) and "uploadleaderboard"
// (challengeId, pid, score, nonce: the player's best is kept). Each counting or storing request
// spends a nonce, so it counts once.

#include <algorithm>

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"
#include "services/models/UserChallengeRecords.h"

using namespace standin;

namespace {

StatusMessage Done(std::string message) {
  StatusMessage status;
  status.success = true;
  status.message = std::move(message);
  return status;
}

// Most challenges in one list, entries on one board, and the highest score a board takes.
constexpr int64_t kMaxListed = 50;
// Used when a challenge's own max_leaderboard_entries is 0.
constexpr int64_t kDefaultBoardEntries = 10;
constexpr int64_t kMaxBoardEntries = 100;
constexpr double kMaxScore = 1e9;
constexpr size_t kMaxTextBytes = 2048;

// The texts a player writes into a challenge: bounded and UTF-8.
bool TextsAcceptable(const UserChallengeDetails::UserChallengeBody& body) {
  // The limit counts bytes, not characters: 1025 two-byte characters make 2050 bytes and are
  // refused. The length is tested first, so an over-long text is not scanned for UTF-8.
  for (const std::string* text :
       {&body.title, &body.description, &body.challengefile_url, &body.screenshot_url, &body.verifyreplay,
        &body.verifylevel, &body.name, &body.stage_id, &body.creator_name, &body.creator_avatar_url,
        &body.creator_country, &body.image_format, &body.version, &body.screenshot_url_shareable}) {
    if (text->size() > kMaxTextBytes || !IsUtf8(*text)) return false;
  }
  return true;
}

}  // namespace

// The challenge's counter one up (the fixed statement names it): 400 for a bad id, 404 for an
// unknown challenge, else none.
static std::optional<int> CountOnChallenge(const SqliteDatabase& db, const httplib::Request& request, const char* sql) {
  // The id is parsed as a whole number before the database is touched, which keeps 400 (not a
  // number) apart from 404 (no such row).
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  if (!id) return 400;
  db.Prepare(sql).Bind(1, *id).Run();
  // The update's WHERE names one id, so one changed row means the challenge exists and was
  // counted, and zero means it is unknown. No separate SELECT is needed.
  if (db.Changes() != 1) return 404;
  return std::nullopt;
}

BackendStandIn::Answer BackendStandIn::LikeChallenge(const httplib::Request& request) {
  // A value in refused is the HTTP status to answer with, and none means the like was counted.
  if (auto refused = CountOnChallenge(*db_, request, "UPDATE challenges SET likes = likes + 1 WHERE id = ?")) {
    return Text(*refused, *refused == 400 ? "bad challengeId" : "unknown challenge");
  }
  return Record(Done("liked"));
}

BackendStandIn::Answer BackendStandIn::CountDownload(const httplib::Request& request) {
  if (auto refused = CountOnChallenge(*db_, request, "UPDATE challenges SET downloads = downloads + 1 WHERE id = ?")) {
    return Text(*refused, *refused == 400 ? "bad challengeId" : "unknown challenge");
  }
  return Record(Done("counted"));
}

BackendStandIn::Answer BackendStandIn::RateChallenge(const httplib::Request& request) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  const auto rating = ParseNumber<int32_t>(request.get_param_value("rating"));
  if (!id) return Text(400, "bad challengeId");
  if (!rating || *rating < 1 || *rating > 5) return Text(400, "rating must be 1 to 5");
  // The number of ratings and their sum move in one statement, so they cannot drift apart. Ratings
  // of 5 and 4 leave ratings = 2 and rating_sum = 9, from which ChallengeBody works out the
  // average.
  db_->Prepare("UPDATE challenges SET ratings = ratings + 1, rating_sum = rating_sum + ? WHERE id = ?")
      .Bind(1, int64_t{*rating})
      .Bind(2, *id)
      .Run();
  if (db_->Changes() != 1) return Text(404, "unknown challenge");
  return Record(Done("rated"));
}

BackendStandIn::Answer BackendStandIn::ReportChallenge(const httplib::Request& request) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  if (!id) return Text(400, "bad challengeId");
  // The challenge is looked up first because an INSERT, unlike the counting updates, would not
  // show by its changed rows that the id is unknown.
  auto known = db_->Prepare("SELECT 1 FROM challenges WHERE id = ?");
  known.Bind(1, *id);
  if (!known.Step()) return Text(404, "unknown challenge");
  if (!db_->Prepare("INSERT INTO challenge_reports(challenge_id, reporter, message) VALUES(?, ?, ?)")
           .Bind(1, *id)
           .Bind(2, request.get_param_value("reporterId"))
           .Bind(3, request.get_param_value("message"))
           .Run()) {
    return Text(500, "cannot store the report");
  }
  return Text(200, "reported");
}

BackendStandIn::Answer BackendStandIn::LikeReplay(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string eventId = request.get_param_value("eventId");
  if (app.empty() || eventId.empty()) return Text(400, "app or eventId missing");
  // The first like of a replay inserts a row with 1, and a later one runs into the (app, event_id)
  // conflict and raises the stored count, say from 2 to 3. Nothing here checks that the replay
  // itself exists.
  if (!db_->Prepare("INSERT INTO replay_likes(app, event_id, likes) VALUES(?, ?, 1) "
                    "ON CONFLICT(app, event_id) DO UPDATE SET likes = likes + 1")
           .Bind(1, app)
           .Bind(2, eventId)
           .Run()) {
    return Text(500, "cannot store the like");
  }
  return Record(Done("liked"));
}

void BackendStandIn::AddChallenge(int64_t id) {
  std::lock_guard lock(mutex_);
  // OR IGNORE leaves an existing challenge alone, so adding the same id again does not reset its
  // counters.
  if (db_) db_->Prepare("INSERT OR IGNORE INTO challenges(id) VALUES(?)").Bind(1, id).Run();
}

std::optional<BackendStandIn::ChallengeCounts> BackendStandIn::Challenge(int64_t id) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  // The column order is the field order of ChallengeCounts below. Reports have no counter of their
  // own; the subquery counts their rows.
  auto find = db_->Prepare(
      "SELECT likes, ratings, rating_sum, downloads, (SELECT count(*) FROM challenge_reports WHERE challenge_id = "
      "c.id) FROM challenges c WHERE id = ?");
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return ChallengeCounts{find.Int(0), find.Int(1), find.Int(2), find.Int(3), find.Int(4)};
}

int64_t BackendStandIn::ReplayLikes(const std::string& app, const std::string& eventId) const {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  auto find = db_->Prepare("SELECT likes FROM replay_likes WHERE app = ? AND event_id = ?");
  find.Bind(1, app).Bind(2, eventId);
  // A replay without a row has not been liked yet, so it reads as 0 rather than as an error.
  return find.Step() ? find.Int(0) : 0;
}

BackendStandIn::Answer BackendStandIn::CreateUserChallenge(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  if (app.empty()) return Text(400, "app missing");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  // An empty body is refused on its own, ahead of the Base64 test, so both end in the same 400.
  if (request.body.empty() || !IsStrictBase64(request.body)) return Text(400, "payload is not Base64");
  std::optional<UserChallengeDetails::UserChallengeBody> body;
  if (!ProtoIO::LoadFromBase64String(request.body, body) || !body) return Text(400, "unreadable payload");
  if (!TextsAcceptable(*body)) return Text(400, "over-long or non-UTF-8 text");
  // 0 is let through and later means the default of 10 entries; 1 to 100 is taken as the size of
  // the board. This number stays in the stored body, so it has to be in range before the challenge
  // is kept.
  if (body->max_leaderboard_entries < 0 || body->max_leaderboard_entries > kMaxBoardEntries) {
    return Text(400, "bad max_leaderboard_entries");
  }
  // What the back end keeps itself (id, owner, date, counters, board) is not taken from the player.
  UserChallengeDetails::UserChallengeBody stored = *body;
  // ChallengeBody fills app, creator, date, id, likes, ratings and downloads from the row's
  // columns on each read. Clearing them here keeps the player's own values out of the stored
  // bytes. dislikes and status have no column in that read, so they stay 0.
  stored.app.clear();
  stored.creator = 0;
  stored.created_date = 0;
  stored.challenge_id = 0;
  stored.likes = stored.dislikes = stored.download_count = 0;
  stored.difficulty_rating = stored.difficulty_rating_long = stored.difficulty_ratings_count = 0;
  stored.status = 0;
  stored.leaderboards.clear();
  const auto bytes = ProtoIO::SerializeToByteArray(stored);
  if (!bytes) return Text(500, "cannot store the challenge");
  auto insert = db_->Prepare("INSERT INTO challenges(app, creator, created_ms, body) VALUES(?, ?, ?, ?) RETURNING id");
  // The remaining fields go in as one encoded blob, while what is searched or counted lives in
  // columns. The creator is bound as the pid's text.
  insert.Bind(1, app).Bind(2, pid).Bind(3, NowMs()).BindBlob(4, std::vector<uint8_t>(bytes->begin(), bytes->end()));
  if (!insert.Step()) return Text(500, "cannot store the challenge");
  // RETURNING hands the new id back as a row of the insert itself. It must be read before the
  // Reset, which takes the row away.
  const int64_t id = insert.Int(0);
  // Ends the insert before ChallengeBody reads the same table through another statement.
  insert.Reset();
  UserChallengeList answer;
  // The answer is read back from the database rather than made from the request, so the player
  // sees the id and date that were really stored.
  if (auto made = ChallengeBody(id, false)) answer.challenges.push_back(std::move(*made));
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::AppChallenges(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Text(400, "app missing");
  // The two plain placeholders are app and limit, in the order ChallengesWhere binds them. The
  // empty creator tells it to leave out the third bind, for which this text has no place.
  return Record(ChallengesWhere("SELECT id FROM challenges WHERE app = ? ORDER BY id DESC LIMIT ?", app, ""));
}

BackendStandIn::Answer BackendStandIn::PlayerChallenges(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  if (app.empty()) return Text(400, "app missing");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  // The numbered placeholders let the creator stand before the limit in the text while
  // ChallengesWhere still binds app as 1, limit as 2 and creator as 3.
  return Record(
      ChallengesWhere("SELECT id FROM challenges WHERE app = ?1 AND creator = ?3 ORDER BY id DESC LIMIT ?2", app, pid));
}

BackendStandIn::Answer BackendStandIn::SingleChallenge(const httplib::Request& request) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  if (!id) return Text(400, "bad challengeId");
  auto body = ChallengeBody(*id, true);
  if (!body) return Text(404, "unknown challenge");
  UserChallengeList answer;
  answer.challenges.push_back(std::move(*body));
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::ChallengeScore(const httplib::Request& request) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  const std::string pid = request.get_param_value("pid");
  // A score must parse as a finite number; the next checks then allow 0 up to and including
  // kMaxScore.
  const auto score = ParseFinite(request.get_param_value("score"));
  if (!id) return Text(400, "bad challengeId");
  if (!score || *score < 0 || *score > kMaxScore) return Text(400, "bad score");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  // Shows that the challenge exists and gives its board size. The board is left out here, since it
  // is read after the new score is in.
  const auto body = ChallengeBody(*id, false);
  if (!body) return Text(404, "unknown challenge");
  // Scores are kept as the float the answer carries, so a kept best compares as it is shown.
  const double kept = static_cast<float>(*score);
  // The first score of a player inserts a row, and a later one replaces it when it is strictly
  // higher, so an equal score keeps its earlier updated_ms and its place among ties. The rounding
  // to float counts too: 16777217 becomes 16777216 and does not beat a kept 16777216.
  db_->Prepare(
         "INSERT INTO challenge_scores(challenge_id, pid, score, updated_ms) VALUES(?, ?, ?, ?) "
         "ON CONFLICT(challenge_id, pid) DO UPDATE SET score = excluded.score, updated_ms = excluded.updated_ms "
         "WHERE excluded.score > challenge_scores.score")
      .Bind(1, *id)
      .Bind(2, pid)
      .BindReal(3, kept)
      .Bind(4, NowMs())
      .Run();
  LeaderboardUpdateResponse answer;
  // One changed row means a first score or a new best; when the WHERE of the upsert fails nothing
  // changes and this is false. With 50 kept, sending 50 gives false and 51 gives true.
  answer.shouldUploadReplay = db_->Changes() == 1;
  answer.leaderboards =
      ChallengeBoard(*id, body->max_leaderboard_entries > 0 ? body->max_leaderboard_entries : kDefaultBoardEntries);
  return Record(answer);
}

// Joins the player's stored blob with the columns the back end keeps; the columns win because they
// are written over the decoded body. None means there is no such row.
std::optional<UserChallengeDetails::UserChallengeBody> BackendStandIn::ChallengeBody(int64_t id, bool withBoard) const {
  auto find = db_->Prepare(
      "SELECT app, creator, created_ms, body, likes, ratings, rating_sum, downloads FROM challenges WHERE id = ?");
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  std::optional<UserChallengeDetails::UserChallengeBody> stored;
  // A row made by AddChallenge has just an id and no body, so a null or unreadable blob falls back
  // to an empty body instead of hiding the challenge.
  if (!find.IsNull(3)) ProtoIO::LoadFromByteStream(find.Blob(3), stored);
  UserChallengeDetails::UserChallengeBody body = stored.value_or(UserChallengeDetails::UserChallengeBody{});
  body.challenge_id = id;
  body.app = find.Text(0);
  // The pid is stored as text but the record wants a number; one that does not parse becomes 0.
  body.creator = ParseNumber<int64_t>(find.Text(1)).value_or(0);
  // Stored in milliseconds, answered in whole seconds.
  body.created_date = find.Int(2) / 1000;
  body.likes = find.Int(4);
  body.difficulty_ratings_count = find.Int(5);
  body.difficulty_rating_long = find.Int(6);
  // A whole-number average, rounded down: a sum of 14 over 4 ratings gives 3. The test keeps an
  // unrated challenge from dividing by zero. The undivided sum goes out in difficulty_rating_long.
  body.difficulty_rating = find.Int(5) > 0 ? find.Int(6) / find.Int(5) : 0;
  body.download_count = find.Int(7);
  // The row's columns have all been read by now, so the statement is released before the board's
  // query runs.
  find.Reset();
  if (withBoard) {
    body.leaderboards =
        ChallengeBoard(id, body.max_leaderboard_entries > 0 ? body.max_leaderboard_entries : kDefaultBoardEntries);
  }
  return body;
}

UserChallengeList BackendStandIn::ChallengesWhere(const char* sql, const std::string& app,
                                                  const std::string& creator) const {
  // The ids are gathered first and the statement's block is closed before ChallengeBody runs its
  // own queries, so no list query stays open meanwhile. The order of the ids, newest first in both
  // callers' texts, is the order of the answer.
  std::vector<int64_t> ids;
  {
    auto find = db_->Prepare(sql);
    find.Bind(1, app).Bind(2, kMaxListed);
    // Binding 3 exists just in the text that filters by creator.
    if (!creator.empty()) find.Bind(3, creator);
    while (find.Step()) ids.push_back(find.Int(0));
  }
  UserChallengeList list;
  for (int64_t id : ids) {
    if (auto body = ChallengeBody(id, false)) list.challenges.push_back(std::move(*body));
  }
  return list;
}

std::vector<UserChallengeDetails::userchallengeleaderboard> BackendStandIn::ChallengeBoard(int64_t id,
                                                                                           int64_t limit) const {
  // Ties go to the score that was stored earlier, then to the smaller pid, so the order is the
  // same on every read. The LEFT JOIN keeps players who have no profile row.
  auto find = db_->Prepare(
      "SELECT s.pid, s.score, p.name, p.picture FROM challenge_scores s LEFT JOIN profiles p ON p.pid = s.pid "
      "WHERE s.challenge_id = ? ORDER BY s.score DESC, s.updated_ms, s.pid LIMIT ?");
  // The clamp keeps the limit between 1 and 100. It matters because SQLite takes a negative LIMIT
  // as no limit at all.
  find.Bind(1, id).Bind(2, std::clamp<int64_t>(limit, 1, kMaxBoardEntries));
  std::vector<UserChallengeDetails::userchallengeleaderboard> board;
  while (find.Step()) {
    UserChallengeDetails::userchallengeleaderboard entry;
    entry.player_id = find.Text(0);
    entry.score = static_cast<float>(find.Real(1));
    // A null name means no joined profile name, and the entry then goes out with its id and score
    // but without playerinfo.
    if (!find.IsNull(2)) {
      UserChallengeDetails::PlayerInfo info;
      info.player_name = find.Text(2);
      info.imageUrl = find.Text(3);
      entry.playerinfo = info;
    }
    board.push_back(std::move(entry));
  }
  return board;
}
