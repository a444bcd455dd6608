// Players and their ids: "users/getId", "login/fb", "client/nonce", "client/time".

#include <openssl/crypto.h>

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/FriendsRecords.h"
#include "services/models/Pid.h"

// A table name cannot be bound as an SQL parameter, so the name picks one of two fixed statements.
// Anything other than "installs" means social_ids.
std::optional<std::string> BackendStandIn::PidOf(const char* table, const std::string& id) const {
  const bool install = std::string_view(table) == "installs";
  auto find = db_->Prepare(install ? "SELECT pid FROM installs WHERE install_id = ?"
                                   : "SELECT pid FROM social_ids WHERE social_id = ?");
  find.Bind(1, id);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

void BackendStandIn::SetPidOf(const char* table, const std::string& id, const std::string& pid) {
  // LinkInstall and LinkSocialId call this without checking the database, so the check is here.
  if (!db_) return;
  const bool install = std::string_view(table) == "installs";
  db_->Prepare(install ? "INSERT OR REPLACE INTO installs(install_id, pid) VALUES(?, ?)"
                       : "INSERT OR REPLACE INTO social_ids(social_id, pid) VALUES(?, ?)")
      .Bind(1, id)
      .Bind(2, pid)
      .Run();
}

// A player exists only through the ids that name it. Once SetPidOf has moved a player's last
// install or social id to another pid, the old pid is unknown here, though its messages and scores
// stay stored.
bool BackendStandIn::KnownPlayer(const std::string& pid) const {
  if (pid.empty()) return false;
  auto find = db_->Prepare("SELECT 1 FROM installs WHERE pid = ? LIMIT 1");
  find.Bind(1, pid);
  if (find.Step()) return true;
  auto social = db_->Prepare("SELECT 1 FROM social_ids WHERE pid = ? LIMIT 1");
  social.Bind(1, pid);
  return social.Step();
}

// The counter holds the next pid to hand out: at 100001, this returns "100001" and leaves 100002.
// The read and the update need one transaction, or two callers could get the same pid.
std::string BackendStandIn::NewPid() {
  auto next = db_->Prepare("SELECT value FROM counters WHERE name = 'next_pid'");
  const int64_t value = next.Step() ? next.Int(0) : 100001;
  db_->Prepare("UPDATE counters SET value = ? WHERE name = 'next_pid'").Bind(1, value + 1).Run();
  return std::to_string(value);
}

// The player of the social ids (the first known one), else of the install, else a new one; the
// install and the social ids then all name it. Runs inside the caller's transaction.
std::optional<std::string> BackendStandIn::PlayerFor(const std::string& installId,
                                                     const std::vector<std::string>& socialIds) {
  std::optional<std::string> pid;
  for (const auto& id : socialIds) {
    // A parameter missing from the request arrives as an empty string; looking it up or linking it
    // would tie unrelated players together.
    if (id.empty()) continue;
    if (auto found = PidOf("social_ids", id)) pid = found;
  }
  // The install counts only when no social id is known. If the install names 100001 and the social
  // id names 100002, the answer is 100002 and the install is moved to it below.
  if (!pid) pid = PidOf("installs", installId);
  if (!pid) pid = NewPid();
  SetPidOf("installs", installId, *pid);
  for (const auto& id : socialIds) {
    if (!id.empty()) SetPidOf("social_ids", id, *pid);
  }
  return pid;
}

BackendStandIn::Answer BackendStandIn::GetId(const httplib::Request& request) {
  const std::string installId = request.get_param_value("installId");
  if (installId.empty()) return Text(400, "installId missing");
  // Covers the lookup, the pid counter and the links, so that a new pid is not handed out without
  // its links being stored.
  SqliteTransaction transaction(*db_);
  const auto pid = PlayerFor(installId, {request.get_param_value("fbIdForApp"), request.get_param_value("gId")});
  if (!pid || !transaction.Commit()) return Text(500, "cannot store the player");
  Pid answer;
  answer.pid = *pid;
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::FacebookLogin(const httplib::Request& request) {
  const std::string installId = request.get_param_value("installId");
  if (installId.empty()) return Text(400, "installId missing");
  // The token is compared and dropped: never stored, logged or answered.
  const std::string token = request.get_param_value("accessToken");
  const std::string& expected = options_.testAccessToken;
  // With no test token set, every login is refused. The lengths must be compared first because
  // CRYPTO_memcmp reads the same number of bytes from both; its running time does not depend on
  // where they differ.
  if (expected.empty() || token.size() != expected.size() ||
      CRYPTO_memcmp(token.data(), expected.data(), expected.size()) != 0) {
    return Text(401, "the social network does not know this token");
  }
  SqliteTransaction transaction(*db_);
  // The social id comes from the options, not from the request, so with one set, installs that log
  // in end up on the same player.
  const auto pid = PlayerFor(installId, {options_.testSocialId});
  if (!pid || !transaction.Commit()) return Text(500, "cannot store the player");
  FBLogin answer;
  answer.fbId = options_.testSocialId;
  answer.pid = *pid;
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::Nonce(const httplib::Request&) { return Text(200, NewNonce()); }

// Milliseconds, while the server time in OnlineEvents and AppDataPositions is in seconds.
BackendStandIn::Answer BackendStandIn::Time(const httplib::Request&) { return Text(200, std::to_string(NowMs())); }

// Takes the lock because SetPidOf does not. The pid need not exist before: linking it is what
// makes KnownPlayer accept it.
void BackendStandIn::LinkInstall(const std::string& installId, const std::string& pid) {
  std::lock_guard lock(mutex_);
  SetPidOf("installs", installId, pid);
}

void BackendStandIn::LinkSocialId(const std::string& socialId, const std::string& pid) {
  std::lock_guard lock(mutex_);
  SetPidOf("social_ids", socialId, pid);
}
