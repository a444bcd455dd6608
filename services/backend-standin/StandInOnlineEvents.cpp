// Online events and their replays: "getonlineevents" (app: the events running now on the
// stand-in's clock, with its time), "geteventslead" (app, eventId: the event's board),
// "updatechallengescore" (app, pid, eventId, score, nonce: the player's best on a running event is
// kept), "savedata" (signed POST of a replay's Base64 text; app, pid, eventId, nonce: one replay
// per player and event, answered with its id) and the replay store
// ("event_replays/<app, spaces as +>/event_id_<event>/<replay id>": the Base64 text, unsigned, as
// the game's replay downloads read it). Event times are seconds since 1970.

#include <algorithm>

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"

using namespace standin;

namespace {

constexpr int64_t kMaxListedEvents = 50;
// The cut comes after sorting, so a player ranked below 100 is missing from the board, even in the
// answer to their own EventScore request.
constexpr int64_t kMaxBoardEntries = 100;
// Inclusive: EventScore accepts 0 and 1e9 themselves.
constexpr double kMaxScore = 1e9;

// Turns a stored app name into the form used in replay paths, "my game" into "my+game". Only
// spaces change.
std::string Plussed(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '+');
  return text;
}

}  // namespace

// Start and end are stored twice: in columns, which OnlineEvents filters and sorts by, and inside
// the record, which EventScore checks. Write both together, or an event could be listed as running
// and still refuse scores. Nothing is reported when the event cannot be stored.
void BackendStandIn::PutOnlineEvent(const std::string& app, const OnlineEvent& event) {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  const auto bytes = ProtoIO::SerializeToByteArray(event);
  if (!bytes) return;
  db_->Prepare("INSERT OR REPLACE INTO online_events(app, event_id, start_s, end_s, record) VALUES(?, ?, ?, ?, ?)")
      .Bind(1, app)
      .Bind(2, event.eventId)
      .Bind(3, event.startTimeTimestamp)
      .Bind(4, event.endTimeTimestamp)
      .BindBlob(5, std::vector<uint8_t>(bytes->begin(), bytes->end()))
      .Run();
}

std::optional<std::string> BackendStandIn::StoredReplay(int64_t id) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  auto find = db_->Prepare("SELECT data FROM replays WHERE id = ?");
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

// Finds an event whether or not it is running; callers that care check the times themselves. An
// unreadable record looks the same as an unknown event. It takes no lock and uses db_ unchecked,
// so the database must be open.
std::optional<OnlineEvent> BackendStandIn::FindEvent(const std::string& app, const std::string& eventId) const {
  auto find = db_->Prepare("SELECT record FROM online_events WHERE app = ? AND event_id = ?");
  find.Bind(1, app).Bind(2, eventId);
  if (!find.Step()) return std::nullopt;
  std::optional<OnlineEvent> event;
  if (!ProtoIO::LoadFromByteStream(find.Blob(0), event)) return std::nullopt;
  return event;
}

BackendStandIn::Answer BackendStandIn::OnlineEvents(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  if (app.empty()) return Text(400, "app missing");
  // One reading of the clock serves both the filter and the time in the answer, so the two agree.
  const int64_t now = NowMs() / 1000;
  OnlineEventsList answer;
  answer.serverTimeTimestamp = now;
  // The start is included and the end is not: an event from 100 to 200 is listed at 100 and at
  // 199, but not at 200. EventScore uses the same bounds.
  auto running = db_->Prepare(
      "SELECT record FROM online_events WHERE app = ? AND start_s <= ? AND end_s > ? ORDER BY start_s, event_id "
      "LIMIT ?");
  running.Bind(1, app).Bind(2, now).Bind(3, now).Bind(4, kMaxListedEvents);
  while (running.Step()) {
    std::optional<OnlineEvent> event;
    if (ProtoIO::LoadFromByteStream(running.Blob(0), event) && event) answer.eventsList.push_back(std::move(*event));
  }
  return Record(answer);
}

std::vector<UserChallengeDetails::userchallengeleaderboard> BackendStandIn::EventBoard(
    const std::string& app, const std::string& eventId) const {
  // The left join keeps players without a profile on the board. Equal scores are ordered by the
  // earlier updated_ms, then by pid, so the order is stable. The inner select gives the player's
  // highest replay id for this event, or null when there is none.
  auto find = db_->Prepare(
      "SELECT s.pid, s.score, p.name, p.picture, "
      "(SELECT max(r.id) FROM replays r WHERE r.app = s.app AND r.event_id = s.event_id AND r.pid = s.pid) "
      "FROM event_scores s LEFT JOIN profiles p ON p.pid = s.pid "
      "WHERE s.app = ? AND s.event_id = ? ORDER BY s.score DESC, s.updated_ms, s.pid LIMIT ?");
  find.Bind(1, app).Bind(2, eventId).Bind(3, kMaxBoardEntries);
  std::vector<UserChallengeDetails::userchallengeleaderboard> board;
  while (find.Step()) {
    UserChallengeDetails::userchallengeleaderboard entry;
    entry.player_id = find.Text(0);
    entry.score = static_cast<float>(find.Real(1));
    // Without a profile name the entry goes out with no playerinfo at all, rather than with an
    // empty name.
    if (!find.IsNull(2)) {
      UserChallengeDetails::PlayerInfo info;
      info.player_name = find.Text(2);
      info.imageUrl = find.Text(3);
      entry.playerinfo = info;
    }
    // This id is the last part of the path that Replay answers.
    if (!find.IsNull(4)) entry.replayFile = std::to_string(find.Int(4));
    board.push_back(std::move(entry));
  }
  return board;
}

BackendStandIn::Answer BackendStandIn::EventLeaderboard(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string eventId = request.get_param_value("eventId");
  if (app.empty() || eventId.empty()) return Text(400, "app or eventId missing");
  // Separates an unknown event (404) from a known one without scores, which gets an empty board.
  // Ended events keep answering.
  if (!FindEvent(app, eventId)) return Text(404, "unknown event");
  LeaderboardUpdateResponse answer;
  answer.leaderboards = EventBoard(app, eventId);
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::EventScore(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  const std::string eventId = request.get_param_value("eventId");
  const auto score = ParseFinite(request.get_param_value("score"));
  if (app.empty() || eventId.empty()) return Text(400, "app or eventId missing");
  // Parsing must come first: an empty or non-numeric score has no value to compare.
  if (!score || *score < 0 || *score > kMaxScore) return Text(400, "bad score");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  const auto event = FindEvent(app, eventId);
  const int64_t now = NowMs() / 1000;
  if (!event || event->startTimeTimestamp > now || event->endTimeTimestamp <= now) {
    return Text(404, "no such running event");
  }
  // The first score inserts a row; later ones replace it only when strictly higher. With 120
  // stored, 100 and 120 change nothing and 130 replaces it. An equal score thus keeps the old
  // updated_ms, and with it the player's place among ties. The score is narrowed to float before
  // binding, so both sides of the comparison have the same precision: 16777217 becomes 16777216
  // and does not beat a stored 16777216.
  db_->Prepare(
         "INSERT INTO event_scores(app, event_id, pid, score, updated_ms) VALUES(?, ?, ?, ?, ?) "
         "ON CONFLICT(app, event_id, pid) DO UPDATE SET score = excluded.score, updated_ms = excluded.updated_ms "
         "WHERE excluded.score > event_scores.score")
      .Bind(1, app)
      .Bind(2, eventId)
      .Bind(3, pid)
      .BindReal(4, static_cast<float>(*score))
      .Bind(5, NowMs())
      .Run();
  LeaderboardUpdateResponse answer;
  // One changed row means a first or better score, the only case in which a replay is asked for; a
  // refused update changes none. Read this before any other write, which would replace the count.
  answer.shouldUploadReplay = db_->Changes() == 1;
  answer.leaderboards = EventBoard(app, eventId);
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::SaveReplay(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  const std::string eventId = request.get_param_value("eventId");
  if (app.empty() || eventId.empty()) return Text(400, "app or eventId missing");
  if (request.body.empty() || !IsStrictBase64(request.body)) return Text(400, "payload is not Base64");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  // The event must exist but need not be running, so a replay that arrives after the end is still
  // taken.
  if (!FindEvent(app, eventId)) return Text(404, "unknown event");
  // The delete and the insert belong together: they keep one replay per player and event, and a
  // failure between them must not cost the player the old one.
  SqliteTransaction transaction(*db_);
  db_->Prepare("DELETE FROM replays WHERE app = ? AND event_id = ? AND pid = ?")
      .Bind(1, app)
      .Bind(2, eventId)
      .Bind(3, pid)
      .Run();
  auto insert = db_->Prepare("INSERT INTO replays(app, event_id, pid, data) VALUES(?, ?, ?, ?) RETURNING id");
  insert.Bind(1, app).Bind(2, eventId).Bind(3, pid).Bind(4, request.body);
  if (!insert.Step()) return Text(500, "cannot store the replay");
  const int64_t id = insert.Int(0);
  // SQLite refuses to commit while a writing statement is still in progress, and the insert stays
  // so after its RETURNING row. The id is read first because the reset drops that row.
  insert.Reset();
  if (!transaction.Commit()) return Text(500, "cannot store the replay");
  StatusMessage status;
  status.success = true;
  status.message = std::to_string(id);
  return Record(status);
}

BackendStandIn::Answer BackendStandIn::Replay(const std::string& path) {
  // event_replays/<app>/event_id_<event>/<id>; the event id may hold "/", the app may not.
  const std::string rest = path.substr(std::string_view("event_replays/").size());
  // The first slash ends the app and the last one starts the id; what lies between is the event.
  // In "my+game/event_id_a/b/7" the slashes are at 7 and 20 and the event starts at 7 + 1 + 9 =
  // 17, so its id is the 3 characters "a/b".
  const size_t appEnd = rest.find('/');
  const size_t idStart = rest.rfind('/');
  constexpr std::string_view kEventPrefix = "event_id_";
  if (appEnd == std::string::npos || idStart == appEnd ||
      rest.compare(appEnd + 1, kEventPrefix.size(), kEventPrefix) != 0) {
    return Text(404, "no such replay");
  }
  const auto id = ParseNumber<int64_t>(std::string_view(rest).substr(idStart + 1));
  if (!id) return Text(404, "no such replay");
  const size_t eventStart = appEnd + 1 + kEventPrefix.size();
  if (eventStart > idStart) return Text(404, "no such replay");
  // The id alone finds the row; the app and event in the path must then match it, so a valid id
  // under another app or event gets the same 404 as an unknown one.
  auto find = db_->Prepare("SELECT app, event_id, data FROM replays WHERE id = ?");
  find.Bind(1, *id);
  if (!find.Step() || Plussed(find.Text(0)) != rest.substr(0, appEnd) ||
      find.Text(1) != rest.substr(eventStart, idStart - eventStart)) {
    return Text(404, "no such replay");
  }
  return Answer{200, find.Text(2), "text/plain"};
}
