/*
 * Runs an HTTP server on the loopback address that plays the game's backend for tests, with its
 * state in a SQLite database. Start loads the value table, opens or upgrades the database, binds
 * the port and listens on its own thread; Stop undoes this in reverse. A request passes through
 * Handle, which counts it, waits while answers are held and applies a set fault, and then through
 * Route, which checks it and calls the handler from the endpoint table. One mutex guards the
 * database, counters, faults and clock offset and stays locked while a request is answered, so
 * requests are answered one after the other.
 */
#include "services/backend-standin/BackendStandIn.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "services/backend-standin/ReadDeadlineServer.h"
#include "services/backend-standin/StandInRoutes.h"

using namespace standin;

namespace {

// Longest accepted query value, and most pairs in one query.
constexpr size_t kMaxValueBytes = 2048;
constexpr size_t kMaxParams = 64;
// Counters kept for at most this many paths (the known ones and the stored pictures).
constexpr size_t kMaxCountedPaths = 4096;
// Shared counter name for paths that CountedPath does not recognise, so made-up paths cannot fill
// the counter map.
constexpr const char* kOtherPath = "(other)";

// The database layout; "user_version" carries its version. A file of version 1 (players, nonces,
// pictures, saves and competitions only) is brought up to version 2 by kVersion2, one of version 2
// to version 3 (user challenges with their bodies and boards, online events, replays, and a rank
// index that holds what a board lists, so a listing reads the index alone) by kVersion3, one of
// version 3 to version 4 (each entry keeps its fields before the place ready encoded, filled in
// for the entries already there, and the rank index holds them first) by kVersion4Columns, the
// filling and kVersion4Index, one of version 4 to version 5 (the answers kept for the signatures of
// requests answered once per signature) by kVersion5.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE installs(install_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
CREATE TABLE social_ids(social_id TEXT PRIMARY KEY, pid TEXT NOT NULL);
CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE nonces(nonce TEXT PRIMARY KEY, issued_ms INTEGER NOT NULL);
CREATE INDEX nonces_by_age ON nonces(issued_ms);
CREATE TABLE images(name TEXT PRIMARY KEY, bytes BLOB NOT NULL);
CREATE TABLE saves(app TEXT NOT NULL, pid TEXT NOT NULL, record BLOB NOT NULL, PRIMARY KEY(app, pid));
CREATE TABLE competitions(app TEXT NOT NULL, idx INTEGER NOT NULL, start_ms INTEGER NOT NULL,
                          end_ms INTEGER NOT NULL, PRIMARY KEY(app, idx));
INSERT INTO counters(name, value) VALUES('next_pid', 100001);
)sql";
// The rank of an entry is stored, not computed when a board is read, so whatever changes a score
// must also keep the ranks right; BoardsConsistent states the rule. Among equal scores the lower
// seq comes first.
constexpr const char* kVersion2 = R"sql(
CREATE INDEX installs_by_pid ON installs(pid);
ALTER TABLE competitions ADD COLUMN prizes_done INTEGER NOT NULL DEFAULT 0;
CREATE TABLE boards(board_id INTEGER PRIMARY KEY, app TEXT NOT NULL, comp INTEGER NOT NULL, name TEXT NOT NULL,
                    country TEXT NOT NULL, UNIQUE(app, comp, name, country));
CREATE TABLE entries(board_id INTEGER NOT NULL, pid TEXT NOT NULL, score INTEGER NOT NULL CHECK(score >= 0),
                     seq INTEGER NOT NULL, rank INTEGER NOT NULL CHECK(rank >= 1), name TEXT NOT NULL,
                     country TEXT NOT NULL, stars TEXT NOT NULL, image TEXT NOT NULL, PRIMARY KEY(board_id, pid));
CREATE INDEX entries_by_rank ON entries(board_id, rank);
CREATE INDEX entries_by_score ON entries(board_id, score DESC, seq);
CREATE TABLE prizes(app TEXT NOT NULL, comp INTEGER NOT NULL, board TEXT NOT NULL, pid TEXT NOT NULL,
                    rank INTEGER NOT NULL, tier TEXT NOT NULL, coins INTEGER NOT NULL CHECK(coins >= 0),
                    cash INTEGER NOT NULL CHECK(cash >= 0), acked INTEGER NOT NULL DEFAULT 0,
                    PRIMARY KEY(app, comp, board, pid));
CREATE INDEX prizes_by_player ON prizes(app, pid, acked);
CREATE TABLE positions(app TEXT NOT NULL, name TEXT NOT NULL, record BLOB NOT NULL, PRIMARY KEY(app, name));
CREATE TABLE profiles(pid TEXT PRIMARY KEY, name TEXT NOT NULL, picture TEXT NOT NULL);
CREATE TABLE friends(pid TEXT NOT NULL, social_id TEXT NOT NULL, name TEXT NOT NULL, picture TEXT NOT NULL,
                     PRIMARY KEY(pid, social_id));
CREATE TABLE messages(id INTEGER PRIMARY KEY, app TEXT NOT NULL, pid TEXT NOT NULL, record BLOB NOT NULL,
                      sent_ms INTEGER NOT NULL, is_event INTEGER NOT NULL, is_read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX messages_by_player ON messages(app, pid, is_read);
CREATE TABLE challenges(id INTEGER PRIMARY KEY, likes INTEGER NOT NULL DEFAULT 0, ratings INTEGER NOT NULL DEFAULT 0,
                        rating_sum INTEGER NOT NULL DEFAULT 0, downloads INTEGER NOT NULL DEFAULT 0);
CREATE TABLE challenge_reports(id INTEGER PRIMARY KEY, challenge_id INTEGER NOT NULL, reporter TEXT NOT NULL,
                               message TEXT NOT NULL);
CREATE TABLE replay_likes(app TEXT NOT NULL, event_id TEXT NOT NULL, likes INTEGER NOT NULL,
                          PRIMARY KEY(app, event_id));
CREATE TABLE exchange_rates(currency TEXT PRIMARY KEY, usd_per_unit REAL NOT NULL CHECK(usd_per_unit > 0));
CREATE TABLE purchases(token TEXT PRIMARY KEY, app TEXT NOT NULL, pid TEXT NOT NULL, product TEXT NOT NULL,
                       verified_ms INTEGER NOT NULL);
INSERT INTO counters(name, value) VALUES('next_seq', 1);
PRAGMA user_version = 2;
)sql";
// SQLite adds a NOT NULL column only with a default that is not null, hence the empty and zero
// defaults; body may be null and is null for challenges that were there before. The rank index is
// dropped first because the new one takes the same name.
constexpr const char* kVersion3 = R"sql(
ALTER TABLE challenges ADD COLUMN app TEXT NOT NULL DEFAULT '';
ALTER TABLE challenges ADD COLUMN creator TEXT NOT NULL DEFAULT '';
ALTER TABLE challenges ADD COLUMN created_ms INTEGER NOT NULL DEFAULT 0;
ALTER TABLE challenges ADD COLUMN body BLOB;
DROP INDEX entries_by_rank;
CREATE INDEX entries_by_rank ON entries(board_id, rank, pid, name, country, stars, image, score);
CREATE INDEX challenges_by_app ON challenges(app, id);
CREATE INDEX challenges_by_creator ON challenges(app, creator, id);
CREATE TABLE challenge_scores(challenge_id INTEGER NOT NULL, pid TEXT NOT NULL, score REAL NOT NULL CHECK(score >= 0),
                              updated_ms INTEGER NOT NULL, PRIMARY KEY(challenge_id, pid));
CREATE INDEX challenge_scores_by_score ON challenge_scores(challenge_id, score DESC, updated_ms);
CREATE TABLE online_events(app TEXT NOT NULL, event_id TEXT NOT NULL, start_s INTEGER NOT NULL, end_s INTEGER NOT NULL,
                           record BLOB NOT NULL, PRIMARY KEY(app, event_id));
CREATE INDEX online_events_by_start ON online_events(app, start_s);
CREATE TABLE event_scores(app TEXT NOT NULL, event_id TEXT NOT NULL, pid TEXT NOT NULL,
                          score REAL NOT NULL CHECK(score >= 0), updated_ms INTEGER NOT NULL,
                          PRIMARY KEY(app, event_id, pid));
CREATE INDEX event_scores_by_score ON event_scores(app, event_id, score DESC, updated_ms);
CREATE TABLE replays(id INTEGER PRIMARY KEY, app TEXT NOT NULL, event_id TEXT NOT NULL, pid TEXT NOT NULL,
                     data TEXT NOT NULL);
PRAGMA user_version = 3;
)sql";
// Runs before FillEntryHeads, which needs the head column to exist. The empty default only lets
// the column be added to a table with rows.
constexpr const char* kVersion4Columns = R"sql(
ALTER TABLE entries ADD COLUMN head BLOB NOT NULL DEFAULT x'';
DROP INDEX entries_by_rank;
)sql";
// Runs after the heads are filled and sets the version last. The order of the columns matters:
// board_id and rank find and sort the rows, the others are there so that a listing need not go to
// the table.
constexpr const char* kVersion4Index = R"sql(
CREATE INDEX entries_by_rank ON entries(board_id, rank, head, image, pid, name, country, stars, score);
PRAGMA user_version = 4;
)sql";
// Answers are looked up by signature and removed by expiry, so each of the two has an index.
// AnswerOnce fills and clears the table.
constexpr const char* kVersion5 = R"sql(
CREATE TABLE signed_answers(sig TEXT PRIMARY KEY, expires_ms INTEGER NOT NULL, status INTEGER NOT NULL,
                            body BLOB NOT NULL, content_type TEXT NOT NULL);
CREATE INDEX signed_answers_by_expiry ON signed_answers(expires_ms);
PRAGMA user_version = 5;
)sql";

}  // namespace

// Only keeps the options; nothing is opened or bound until Start.
BackendStandIn::BackendStandIn(Options options) : options_(std::move(options)) {}

// Stops the server first, because its thread and its handlers use this object's members.
BackendStandIn::~BackendStandIn() { Stop(); }

// Opens the file, or a temporary database when the path is empty, and brings it to kSchemaVersion.
// The caller holds mutex_ and has already set table_, from which the exchange rates are written.
// On failure db_ is empty, which the other methods take as "no database".
bool BackendStandIn::OpenDatabase(std::string* reason) {
  running_.clear();
  db_ = SqliteDatabase::Open(options_.databasePath, reason);
  if (!db_) return false;
  const std::string name = options_.databasePath.empty() ? "the temporary database" : "'" + options_.databasePath + "'";
  // If a query yields no row, the -1 stays: the file then counts neither as fresh nor as an older
  // version and is refused below instead of being written to.
  int64_t found = -1;
  int64_t tableCount = -1;
  {
    // Statements end before the database may be dropped below.
    auto version = db_->Prepare("PRAGMA user_version");
    if (version.Step()) found = version.Int(0);
    auto tables = db_->Prepare("SELECT count(*) FROM sqlite_master");
    if (tables.Step()) tableCount = tables.Int(0);
  }
  // Version 0 alone does not prove a new file, since SQLite reports 0 for a database that never
  // set one. A file with version 0 and tables of its own is therefore refused, not filled with
  // ours.
  const bool fresh = found == 0 && tableCount == 0;
  if (fresh || (found >= 1 && found < kSchemaVersion)) {
    bool upgraded = false;
    {
      // The transaction ends before the database may be dropped below.
      SqliteTransaction transaction(*db_);
      // Each term skips its script when the file already has that layout, and the first failure
      // ends the chain before Commit. A file of version 3 skips the first three scripts, then gets
      // the head column, its filling, the new index and version 5. A fresh file has found 0 and
      // runs them all; kVersion1 sets no version itself because kVersion2 follows in the same
      // transaction.
      upgraded = (!fresh || db_->ExecuteScript(kVersion1, reason)) &&
                 (found >= 2 || db_->ExecuteScript(kVersion2, reason)) &&
                 (found >= 3 || db_->ExecuteScript(kVersion3, reason)) &&
                 (found >= 4 || (db_->ExecuteScript(kVersion4Columns, reason) && FillEntryHeads(reason) &&
                                 db_->ExecuteScript(kVersion4Index, reason))) &&
                 db_->ExecuteScript(kVersion5, reason) && transaction.Commit();
    }
    if (!upgraded) {
      // The failed step has left its own text in the reason, which is kept at the end of the
      // longer message.
      if (reason) *reason = "cannot create the tables of " + name + ": " + *reason;
      db_.reset();
      return false;
    }
    found = kSchemaVersion;
  }
  // Reached with a newer version, with a version below 1 in a file that has tables, or with -1.
  // The file is left as it was.
  if (found != kSchemaVersion) {
    if (reason) {
      *reason = name + " has schema version " + std::to_string(found) + "; this stand-in reads version " +
                std::to_string(kSchemaVersion) + " only";
    }
    db_.reset();
    return false;
  }
  // The exchange rates follow the table.
  SqliteTransaction transaction(*db_);
  // Emptied first, so a currency that is no longer in the table also leaves a database kept from
  // an earlier run. The deletion and the inserts share one transaction.
  db_->Prepare("DELETE FROM exchange_rates").Run();
  for (const auto& [currency, rate] : table_.usdPerUnit) {
    db_->Prepare("INSERT INTO exchange_rates(currency, usd_per_unit) VALUES(?, ?)")
        .Bind(1, currency)
        .BindReal(2, rate)
        .Run();
  }
  transaction.Commit();
  return true;
}

// Returns false with a reason when the key, table, database or port is not usable. The table is
// loaded before the database is opened, and the database before the port is bound, so the first
// request already finds both. After a successful Start, call Stop before starting again: assigning
// to a std::thread that is still joinable ends the program.
bool BackendStandIn::Start(std::string* reason) {
  if (options_.privateKey.empty()) {
    if (reason) *reason = "no private key is set";
    return false;
  }
  if (options_.table) {
    table_ = *options_.table;
  } else {
    // A table given in the options wins over a path, and a path over the default place. When there
    // is no path at all, table_ keeps the values it has.
    std::string path = options_.tablePath;
    if (path.empty()) path = StandInTable::DefaultPath().value_or("");
    if (!path.empty()) {
      auto table = StandInTable::Load(path, reason);
      if (!table) return false;
      table_ = std::move(*table);
    }
  }
  {
    // Stop leaves stopping_ set, and Handle would answer 503 to everything after a restart if it
    // were not cleared here.
    std::lock_guard lock(mutex_);
    stopping_ = false;
    if (!OpenDatabase(reason)) return false;
  }
  server_ = std::make_unique<ReadDeadlineServer>(options_.readDeadline, options_.workers, options_.maxWorkers);
  server_->set_payload_max_length(options_.maxBodyBytes);
  // One request per connection, so an idle client does not keep a worker busy waiting for its next
  // request.
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  // Methods with a body read it through the bounded reader.
  auto reading = [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& content) { HandleWithBody(request, response, content); };
  // The pattern takes every path, so unknown paths and wrong methods also reach Handle: they are
  // counted, can be given a fault, and get their 404 or 405 from Route.
  server_->Get(".*", handler);
  server_->Post(".*", reading);
  server_->Put(".*", reading);
  // A DELETE may come with or without a body, so it is registered with the reading handler and the
  // plain one.
  server_->Delete(".*", reading);
  server_->Delete(".*", handler);
  server_->Patch(".*", reading);
  server_->Options(".*", handler);
  if (options_.log) {
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      // The path comes without the query, so signatures and nonces stay out of the log line. The
      // check for an empty path is needed because substr(1) throws on an empty string.
      options_.log(request.method.substr(0, 10) + " /" + LoggedPath(request.path.substr(request.path.empty() ? 0 : 1)) +
                   " " + std::to_string(response.status));
    });
  }
  // Port 0 lets the system choose a free port, and port_ then holds the chosen one. A number
  // outside 0 to 65535 and a failed bind both become -1, so one check below covers every failure.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (options_.port < 0 || options_.port > 65535) {
    port_ = -1;
  } else {
    port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    if (reason) *reason = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    server_.reset();
    port_ = 0;
    return false;
  }
  server_->WidenListenQueue();
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stopping works only once the server runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Wakes held requests, stops the server, joins its thread, and only then drops the database.
// mutex_ must not be held during the join, because workers need it to finish in Handle. Calling
// this twice or without Start does no harm: the server is null and the thread not joinable.
void BackendStandIn::Stop() {
  {
    // The flag changes under the mutex, so a request that has just tested its wait condition
    // cannot fall asleep after the notification has passed.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  if (server_) {
    server_->stop();
    server_->CutConnections();
  }
  if (thread_.joinable()) thread_.join();
  server_.reset();
  // The lock is still needed with the server gone, since a test's own thread may be in PutImage,
  // openNonces or BoardsConsistent; these check db_ for null under the same lock.
  std::lock_guard lock(mutex_);
  db_.reset();
}

// Uses the port really bound, so with options_.port 0 it is meaningful only after Start. It ends
// in a slash because paths are kept without a leading one.
std::string BackendStandIn::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// A held request has already been counted, so a test can wait until RequestCount rises, change
// something, and then let the answer go. Waking the waiters with hold set is harmless, as they
// test the flag again.
void BackendStandIn::HoldAnswers(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  released_.notify_all();
}

// The path is written without its leading slash, as Handle looks it up. A fault replaces the whole
// answer: Route does not run, so no signature is checked and no nonce is spent. An empty optional
// removes the fault.
void BackendStandIn::SetFault(const std::string& path, std::optional<Fault> fault) {
  std::lock_guard lock(mutex_);
  if (fault) {
    faults_[path] = std::move(*fault);
  } else {
    faults_.erase(path);
  }
}

// The picture is served under "images/" plus its name, and a second one of the same name replaces
// the first. Without an open database the call does nothing, so it belongs after Start.
void BackendStandIn::PutImage(const std::string& name, std::vector<uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  if (!db_) return;
  db_->Prepare("INSERT OR REPLACE INTO images(name, bytes) VALUES(?, ?)").Bind(1, name).BindBlob(2, bytes).Run();
}

// Moves NowMs, and with it the age of nonces. Timestamps of signed requests are checked against
// the real clock, so clients need not shift theirs.
void BackendStandIn::AdvanceClock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  clockOffset_ += by;
}

// Unrecognised paths are added up under kOtherPath, so asking for such a path by its own name
// gives 0 even after it was requested.
int BackendStandIn::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requestCounts_.find(path);
  return it == requestCounts_.end() ? 0 : it->second;
}

// Route adds one for each refused signature, timestamp or nonce, and none for its 400, 404 and 405
// answers.
int BackendStandIn::refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

// Expired nonces stay in the table until NewNonce next clears them, so they are left out here by
// the same age rule as in UseNonce.
int BackendStandIn::openNonces() const {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  auto count = db_->Prepare("SELECT count(*) FROM nonces WHERE issued_ms >= ?");
  count.Bind(1, NowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count());
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

// Reads clockOffset_, so the caller holds mutex_.
int64_t BackendStandIn::NowMs() const {
  return RealNowMs() + std::chrono::duration_cast<std::chrono::milliseconds>(clockOffset_).count();
}

// Keeps the set of counter names bounded: known endpoints and stored pictures count under their
// own path, the rest under kOtherPath. It reads the database, so the caller holds mutex_. A
// picture asked for before PutImage stored it counts as other, and under its own path afterwards.
std::string BackendStandIn::CountedPath(const std::string& path) const {
  if (FindEndpoint(path) || path == kAdBundlePath) return path;
  if (path == kCouponPath) return path;
  if (path.rfind("images/", 0) == 0 && db_) {
    auto image = db_->Prepare("SELECT 1 FROM images WHERE name = ?");
    image.Bind(1, path.substr(7));
    if (image.Step()) return path;
  }
  return kOtherPath;
}

// Answers one request under mutex_, from counting to the end of the handler, so handlers may use
// db_ and the other shared members without locking. They must not call public methods that take
// the mutex again.
void BackendStandIn::Handle(const httplib::Request& request, httplib::Response& response) {
  // "/comp/lead" becomes "comp/lead", the form used in the endpoint table; "/" and an empty path
  // become an empty string.
  const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
  Answer answer;
  {
    std::unique_lock lock(mutex_);
    // A path that already has a counter goes on counting even when the map is full; only new names
    // are turned away at the limit.
    if (const std::string counted = CountedPath(path);
        requestCounts_.count(counted) || requestCounts_.size() < kMaxCountedPaths) {
      ++requestCounts_[counted];
    }
    // Waiting gives up the mutex, so meanwhile other requests are counted and a test can set
    // faults or release the hold.
    released_.wait(lock, [this] { return !hold_ || stopping_; });
    if (stopping_ || !db_) {
      response.status = 503;
      return;
    }
    // Looked up after the wait, so a fault set while the request was held still applies to it.
    if (auto fault = faults_.find(path); fault != faults_.end()) {
      answer = Answer{fault->second.status, fault->second.body, fault->second.contentType};
    } else {
      answer = Route(path, request);
    }
  }
  response.status = answer.status;
  // HTTP asks a 405 answer to name the allowed method. Paths that Route handles before the
  // endpoint table have no entry and get no such header.
  if (answer.status == 405) {
    if (const Endpoint* endpoint = FindEndpoint(path)) response.set_header("Allow", endpoint->method);
  }
  response.set_content(answer.body, answer.contentType);
}

// Reads the body completely before Handle takes the mutex, so a slow sender does not hold up other
// requests. Requests refused here never reach Handle and so are not counted.
void BackendStandIn::HandleWithBody(const httplib::Request& request, httplib::Response& response,
                                    const httplib::ContentReader& content) {
  if (request.is_multipart_form_data()) {
    response.status = 400;
    response.set_content("multipart bodies are not read", "text/plain");
    return;
  }
  std::string body;
  bool tooLarge = false;
  // A sized body above the limit is refused by its length before it is read; one sent in chunks
  // (or until the connection ends) as soon as it goes past the limit.
  const bool read = content([&](const char* data, size_t length) {
    // Subtracting avoids an overflow in the sum, and body never grows past the limit, so the
    // difference cannot wrap. With a limit of 100 and 90 bytes read, a piece of 10 fits and one of
    // 11 is refused.
    if (length > options_.maxBodyBytes - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (!read) {
    // tooLarge marks a body stopped by the check above, status 413 one the library refused by its
    // declared length. Any other failed read is a broken body.
    if (tooLarge || response.status == 413) {
      response.status = 413;
      response.set_content("body too large", "text/plain");
    } else {
      response.status = 400;
      response.set_content("unreadable body", "text/plain");
    }
    return;
  }
  // The request is const, so a copy carries the body; CheckSignature and the handlers read it from
  // there.
  httplib::Request withBody = request;
  withBody.body = std::move(body);
  Handle(withBody, response);
}

// Finds the entry whose path matches exactly, or returns null. The entries are static, so the
// pointer stays valid and no lock is needed. A last "true" after the handler marks endpoints
// answered once per signature; these take no nonce, so a repeated request gets the kept answer
// where an endpoint with a nonce would refuse it.
const BackendStandIn::Endpoint* BackendStandIn::FindEndpoint(const std::string& path) {
  using B = BackendStandIn;
  // path, method, signed, body signed, nonce, handler
  static const Endpoint kEndpoints[] = {
      {"users/getId", "GET", true, false, false, &B::GetId},
      {"login/fb", "GET", true, false, false, &B::FacebookLogin},
      {"client/nonce", "GET", false, false, false, &B::Nonce},
      {"client/time", "GET", false, false, false, &B::Time},
      {"cs/get", "GET", true, false, true, &B::GetSave},
      {"cs/update", "POST", true, true, true, &B::UpdateSave},
      {"cs/getProfiles", "GET", true, false, false, &B::FriendProfiles},
      {"comp/active", "GET", true, false, false, &B::ActiveCompetition},
      {"comp/lead", "GET", true, false, false, &B::Leaderboards},
      {"comp/segmentedLead", "GET", true, false, false, &B::SegmentedLeaderboards},
      {"comp/update", "GET", true, false, true, &B::UpdateScore},
      {"comp/getPrizes", "GET", true, false, false, &B::GetPrizes},
      {"comp/ackPrizes", "GET", true, false, false, &B::AckPrizes, true},
      {"comp/getPositions", "POST", true, true, false, &B::PlayerPositionList},
      {"getposition", "GET", true, false, false, &B::AppDataPositions},
      {"facebook/getPlayingFriends", "GET", true, false, false, &B::PlayingFriends},
      {"facebook/getInvitableFriends", "GET", true, false, false, &B::InvitableFriendsList},
      {"facebook/getPlayerProfile", "GET", true, false, false, &B::PlayerProfile},
      {"messages/getMessages", "GET", true, false, false, &B::PlayerMessages},
      {"messages/markAsRead", "GET", true, false, false, &B::MarkMessagesRead},
      {"getMessage", "GET", true, false, false, &B::AppMessages},
      {"messageforevent", "GET", true, false, false, &B::EventMessages},
      {"updateMessage", "GET", true, false, false, &B::UpdateMessageRead},
      {"insertMessage", "GET", true, false, false, &B::InsertMessage, true},
      {"setlikelevel", "GET", true, false, true, &B::LikeChallenge},
      {"setratinglevel", "GET", true, false, true, &B::RateChallenge},
      {"incDownloadCount", "GET", true, false, true, &B::CountDownload},
      {"createchallengereport", "POST", true, false, false, &B::ReportChallenge, true},
      {"likereplay", "GET", true, false, true, &B::LikeReplay},
      {"createuserchallenge", "POST", true, true, true, &B::CreateUserChallenge},
      {"getuserchallenge", "GET", true, false, false, &B::AppChallenges},
      {"getchallengesforplayer", "GET", true, false, false, &B::PlayerChallenges},
      {"getchallengefromid", "GET", true, false, false, &B::SingleChallenge},
      {"uploadleaderboard", "GET", true, false, true, &B::ChallengeScore},
      {"getonlineevents", "GET", true, false, false, &B::OnlineEvents},
      {"geteventslead", "GET", true, false, false, &B::EventLeaderboard},
      {"updatechallengescore", "GET", true, false, true, &B::EventScore},
      {"savedata", "POST", true, true, true, &B::SaveReplay},
      {"ia/exchange", "GET", false, false, false, &B::ExchangeCurrency},
      {"ia/play/verify", "POST", true, true, false, &B::VerifyPurchase},
  };
  for (const auto& endpoint : kEndpoints) {
    if (path == endpoint.path) return &endpoint;
  }
  return nullptr;
}

// Picks the answer; the caller holds mutex_ and has checked db_. Paths outside the endpoint table
// are served first and skip the checks below. For the others the cheap checks on method and size
// come before the hashing, and the nonce comes last because checking it spends it: a request
// refused for its signature leaves its nonce usable.
BackendStandIn::Answer BackendStandIn::Route(const std::string& path, const httplib::Request& request) {
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  if (path.rfind("images/", 0) == 0) {
    if (request.method != "GET") return Text(405, "wrong method");
    auto image = db_->Prepare("SELECT bytes FROM images WHERE name = ?");
    image.Bind(1, path.substr(7));
    if (!image.Step()) return Text(404, "no such picture");
    const auto bytes = image.Blob(0);
    return Answer{200, std::string(bytes.begin(), bytes.end()), "image/png"};
  }
  if (path.rfind("event_replays/", 0) == 0) return request.method == "GET" ? Replay(path) : Text(405, "wrong method");
  if (path == kAdBundlePath) return request.method == "GET" ? AdBundleArchive(request) : Text(405, "wrong method");
  if (path.rfind("gs/v1/", 0) == 0) return GameServices(path.substr(6), request);
  if (path == kCouponPath) return request.method == "GET" ? Coupon(request) : Text(405, "wrong method");
  const Endpoint* endpoint = FindEndpoint(path);
  if (!endpoint) return Text(404, "unknown endpoint");
  if (request.method != endpoint->method) return Text(405, "wrong method");
  if (request.params.size() > kMaxParams) return Text(400, "too many values");
  for (const auto& [key, value] : request.params) {
    if (key.size() > 64 || value.size() > kMaxValueBytes) return Text(400, "value too long");
    if (!IsUtf8(key) || !IsUtf8(value)) return Text(400, "value not UTF-8");
  }
  // The timestamp is part of the signed text, so it is looked at only once the signature holds.
  if (endpoint->isSigned) {
    if (auto refused = CheckSignature(request, endpoint->signsBody)) {
      ++refusals_;
      return Text(403, *refused);
    }
    if (auto refused = CheckTimestamp(request)) {
      ++refusals_;
      return Text(403, *refused);
    }
  }
  // The nonce is spent before the handler runs, so even a request that the handler refuses needs a
  // new one for its next try.
  if (endpoint->needsNonce && !UseNonce(request.get_param_value("nonce"))) {
    ++refusals_;
    return Text(409, "unknown or used nonce");
  }
  if (endpoint->oncePerSignature) return AnswerOnce(*endpoint, request);
  return (this->*endpoint->handle)(request);
}

// Gives a repeated request the first answer without running the handler again, so a client that
// lost the answer can resend the same request and the change is still made once. Only answers from
// 200 to 299 are kept.
BackendStandIn::Answer BackendStandIn::AnswerOnce(const Endpoint& endpoint, const httplib::Request& request) {
  // Checked by CheckSignature and CheckTimestamp: the decoded signature stands for what was signed.
  const std::string& target = request.target;
  // Decoded, so that the same signature written with different percent escapes finds the same row.
  // The 5 skips "&sig=".
  const std::string sig = PercentDecode(std::string_view(target).substr(target.rfind("&sig=") + 5)).value_or("");
  const int64_t signedAt = ParseUtcTimestamp(request.get_param_value("timestamp")).value_or(0);
  // The real clock, as in CheckTimestamp, because the expiry comes from the request's own
  // timestamp. AdvanceClock therefore does not age kept answers.
  const int64_t now = RealNowMs();
  // The limit matches CheckTimestamp. With a window of 300000 ms and a request signed at 1000000,
  // the row expires at 1300000: at that moment both the request and the row still count, one
  // millisecond later neither does.
  db_->Prepare("DELETE FROM signed_answers WHERE expires_ms < ?").Bind(1, now).Run();
  auto kept = db_->Prepare("SELECT status, body, content_type FROM signed_answers WHERE sig = ?");
  kept.Bind(1, sig);
  if (kept.Step()) {
    const auto body = kept.BlobView(1);
    return Answer{static_cast<int>(kept.Int(0)), std::string(body.begin(), body.end()), kept.Text(2)};
  }
  // The change and its kept answer are stored together, or neither is.
  SqliteTransaction transaction(*db_);
  Answer answer = (this->*endpoint.handle)(request);
  if (answer.status < 200 || answer.status >= 300) return answer;  // nothing applied: a repeat runs again
  const int64_t window = std::chrono::duration_cast<std::chrono::milliseconds>(options_.timestampWindow).count();
  if (!db_->Prepare("INSERT INTO signed_answers(sig, expires_ms, status, body, content_type) VALUES(?, ?, ?, ?, ?)")
           .Bind(1, sig)
           .Bind(2, signedAt + window)
           .Bind(3, int64_t{answer.status})
           .BindBlob(4, std::vector<uint8_t>(answer.body.begin(), answer.body.end()))
           .Bind(5, answer.contentType)
           .Run() ||
      !transaction.Commit()) {
    return Text(500, "cannot keep the answer");
  }
  return answer;
}

// Returns nothing when the signature holds, otherwise the reason. The signed text is the raw
// target up to "&sig=", then the body where the endpoint signs it, then the private key. For
// "/cs/get?ap=K&nonce=N&sig=S" that is "/cs/get?ap=K&nonce=N" and the key. The target is taken
// undecoded because the client signed exactly those characters.
std::optional<std::string> BackendStandIn::CheckSignature(const httplib::Request& request, bool signsBody) const {
  const std::string& target = request.target;
  // The signature must be the last value: everything behind this point is read as part of it, so
  // "&sig=S&x=1" is compared as "S&x=1" and refused.
  const size_t at = target.rfind("&sig=");
  if (at == std::string::npos) return "missing signature";
  const auto sig = PercentDecode(std::string_view(target).substr(at + 5));
  if (!sig) return "bad signature";
  if (!request.has_param("ap") || request.get_param_value("ap") != options_.publicKey) return "unknown public key";
  const std::string expected =
      Sha256Base64(target.substr(0, at) + (signsBody ? request.body : std::string()) + options_.privateKey);
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes are compared first.
  // Its running time does not depend on where the two differ.
  if (sig->size() != expected.size() || CRYPTO_memcmp(sig->data(), expected.data(), expected.size()) != 0) {
    return "bad signature";
  }
  return std::nullopt;
}

// Accepts a difference up to and including the window, in either direction, so a client clock that
// runs ahead is treated like one that lags.
std::optional<std::string> BackendStandIn::CheckTimestamp(const httplib::Request& request) const {
  const auto at = ParseUtcTimestamp(request.get_param_value("timestamp"));
  if (!at) return "missing or unreadable timestamp";
  const int64_t window = std::chrono::duration_cast<std::chrono::milliseconds>(options_.timestampWindow).count();
  if (std::llabs(*at - RealNowMs()) > window) return "timestamp outside the window";
  return std::nullopt;
}

// Issues 16 random bytes as 32 hex digits and stores them with the time of issue. The caller holds
// mutex_. Clearing, making room and storing form one transaction.
std::string BackendStandIn::NewNonce() {
  unsigned char bytes[16];
  RAND_bytes(bytes, sizeof bytes);
  static const char* digits = "0123456789abcdef";
  std::string nonce;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    nonce += digits[b >> 4];
    nonce += digits[b & 15];
  }
  const int64_t now = NowMs();
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count();
  SqliteTransaction transaction(*db_);
  // Expired nonces go before the count, so they do not push out ones that can still be used.
  db_->Prepare("DELETE FROM nonces WHERE issued_ms < ?").Bind(1, now - lifetime).Run();
  auto count = db_->Prepare("SELECT count(*) FROM nonces");
  const int64_t open = count.Step() ? count.Int(0) : 0;
  // Removes enough for the new nonce to fit as well. With a limit of 100 and 100 open, one goes
  // and the new one makes 100 again; with 103 open, perhaps after the limit was lowered, four go.
  if (open >= static_cast<int64_t>(options_.maxOpenNonces)) {
    // The oldest make room.
    db_->Prepare("DELETE FROM nonces WHERE nonce IN (SELECT nonce FROM nonces ORDER BY issued_ms LIMIT ?)")
        .Bind(1, open - static_cast<int64_t>(options_.maxOpenNonces) + 1)
        .Run();
  }
  db_->Prepare("INSERT INTO nonces(nonce, issued_ms) VALUES(?, ?)").Bind(1, nonce).Bind(2, now).Run();
  transaction.Commit();
  return nonce;
}

// One DELETE both checks and spends the nonce, so it cannot be used twice: the second try changes
// no row. A nonce exactly as old as the lifetime still counts, as it does in NewNonce.
bool BackendStandIn::UseNonce(const std::string& nonce) {
  // A request without the parameter arrives here as an empty string. Issued nonces have 32
  // characters, so longer texts than 64 need no query.
  if (nonce.empty() || nonce.size() > 64) return false;
  const int64_t lifetime = std::chrono::duration_cast<std::chrono::milliseconds>(options_.nonceLifetime).count();
  auto use = db_->Prepare("DELETE FROM nonces WHERE nonce = ? AND issued_ms >= ?");
  use.Bind(1, nonce).Bind(2, NowMs() - lifetime);
  return use.Run() && db_->Changes() == 1;
}

// Answers a request in the same process, without a socket, by filling in what the server would
// have parsed. It enters at Handle, so counting, holds and faults apply, but not the body checks
// of HandleWithBody. The database must be open, otherwise the status is 503.
BackendStandIn::Served BackendStandIn::Serve(const std::string& method, const std::string& target,
                                             const std::string& body) {
  httplib::Request request;
  request.method = method;
  request.target = target;
  request.body = body;
  const size_t question = target.find('?');
  // Without a question mark the position is npos and the whole target is the path. The false keeps
  // a plus sign in the path as it is.
  request.path = httplib::detail::decode_url(target.substr(0, question), false);
  if (question != std::string::npos) httplib::detail::parse_query_text(target.substr(question + 1), request.params);
  httplib::Response response;
  Handle(request, response);
  return Served{response.status, response.body};
}

// Tells whether the stored ranks of every board run from 1 to its number of entries and follow the
// scores. True when there are no entries, false without a database.
bool BackendStandIn::BoardsConsistent() const {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  // Per board: as many distinct ranks as entries, the last one the count, and no entry with more
  // coins (or as many, reached earlier) behind another.
  auto counts = db_->Prepare(
      "SELECT count(*) FROM (SELECT board_id FROM entries GROUP BY board_id "
      "HAVING count(*) != count(DISTINCT rank) OR max(rank) != count(*) OR min(rank) != 1)");
  // The three conditions together leave only the ranks 1 to n. Ranks 1, 2, 2 fail with two
  // distinct values for three entries; ranks 1, 3 fail because the highest is not 2.
  if (!counts.Step() || counts.Int(0) != 0) return false;
  // Comparing neighbours is enough, since the order carries over from pair to pair once the ranks
  // have no gaps. Two entries with score 50, seq 9 at rank 1 and seq 4 at rank 2, are counted as
  // out of order.
  auto order = db_->Prepare(
      "SELECT count(*) FROM entries a JOIN entries b ON a.board_id = b.board_id AND b.rank = a.rank + 1 "
      "WHERE b.score > a.score OR (b.score = a.score AND b.seq < a.seq)");
  return order.Step() && order.Int(0) == 0;
}
