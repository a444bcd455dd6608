// User challenges and replays: "setlikelevel", "setratinglevel", "incDownloadCount",
// "createchallengereport", "likereplay". Each counting request spends a nonce, so it counts once.

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"

using namespace standin;

namespace {

StatusMessage Done(std::string message) {
  StatusMessage status;
  status.success = true;
  status.message = std::move(message);
  return status;
}

}  // namespace

// The challenge's counter one up (the fixed statement names it): 400 for a bad id, 404 for an
// unknown challenge, else none.
static std::optional<int> CountOnChallenge(const SqliteDatabase& db, const httplib::Request& request, const char* sql) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("challengeId"));
  if (!id) return 400;
  db.Prepare(sql).Bind(1, *id).Run();
  if (db.Changes() != 1) return 404;
  return std::nullopt;
}

BackendStandIn::Answer BackendStandIn::LikeChallenge(const httplib::Request& request) {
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
  if (db_) db_->Prepare("INSERT OR IGNORE INTO challenges(id) VALUES(?)").Bind(1, id).Run();
}

std::optional<BackendStandIn::ChallengeCounts> BackendStandIn::Challenge(int64_t id) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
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
  return find.Step() ? find.Int(0) : 0;
}
