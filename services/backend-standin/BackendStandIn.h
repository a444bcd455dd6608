#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "save/records/CloudSyncRecords.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

class ReadDeadlineServer;
class SqliteDatabase;

// A local stand-in for the game's back end: an HTTP server (cpp-httplib) on 127.0.0.1 that keeps
// its state in an SQLite database and answers with record bytes. It checks the signature of every
// signed request (its "ap" and its "sig" over the path, the query, the body and the private key)
// and the signed "timestamp" against a window around its own time, and issues one-use nonces that
// the cloud-save requests must carry. One server serves any number of clients; installs can be
// linked to one player id so that two game folders share a cloud save.
//
// Endpoints (below the base address): "users/getId" (signed: installId, app, optional fbIdForApp
// and gId; a Pid), "client/nonce" (a nonce as text), "client/time" (milliseconds since 1970 as
// text), "cs/get" (signed, nonce; the stored CloudSyncData, with its snapshot id and GUID when
// addSnapshotInfo=true), "cs/update" (signed POST of the payload's Base64 text, nonce; stores it
// and answers with what is stored), "comp/active" (signed: app; the running competition as a
// CompetitionMessage, seconds to its end by the stand-in's clock), "images/<name>" (a stored
// picture). Nothing else of the real back end (leaderboards, positions, prizes, friends,
// messages, logins, challenges, exchange) is answered yet: those give 404.
//
// Refusals: 400 for missing, over-long, non-UTF-8 or unreadable values, 403 for a bad or missing
// signature or public key or a timestamp outside the window, 404 for an unknown path or picture,
// 405 for a wrong method (before any nonce is used), 409 for an unknown, expired or used nonce,
// 413 for a body above the limit. A client that has not sent its whole request by the read
// deadline is cut off. Issued nonces are bounded in number and expire; request counters are kept
// only for the known paths and the stored pictures. The private key is never stored or logged.
class BackendStandIn {
 public:
  struct Options {
    std::string privateKey;
    std::string publicKey;
    // 0 picks a free port.
    int port = 0;
    // The database file that keeps the state across restarts; empty for a temporary one.
    std::string databasePath;
    // One line per request ("GET /cs/get 200"), without its query; none when empty.
    std::function<void(const std::string&)> log;
    std::chrono::milliseconds readDeadline{5000};
    size_t workers = 32;
    size_t maxBodyBytes = 1024 * 1024;
    size_t maxOpenNonces = 10000;
    std::chrono::seconds nonceLifetime{600};
    std::chrono::seconds timestampWindow{900};
    // Competitions follow one another, each this long, from the first request of an app.
    std::chrono::seconds competitionLength{7 * 24 * 3600};

    // The defaults with the two keys.
    static Options WithKeys(std::string privateKey, std::string publicKey) {
      Options options;
      options.privateKey = std::move(privateKey);
      options.publicKey = std::move(publicKey);
      return options;
    }
  };

  // A fixed answer for one path, instead of the normal one.
  struct Fault {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };

  // The version of the database layout this stand-in reads and writes.
  static constexpr int kSchemaVersion = 1;

  explicit BackendStandIn(Options options);
  ~BackendStandIn();
  BackendStandIn(const BackendStandIn&) = delete;
  BackendStandIn& operator=(const BackendStandIn&) = delete;

  // Opens the database and binds 127.0.0.1, then serves on threads of its own; false (with a
  // reason) when no private key is set, the database cannot be opened or has another schema
  // version, or the port cannot be bound.
  bool Start(std::string* reason = nullptr);
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/".
  std::string baseUrl() const;

  // While held, every answer waits until released (or the server stops).
  void HoldAnswers(bool hold);
  // Answers the path (e.g. "cs/get") with the fault until cleared with none.
  void SetFault(const std::string& path, std::optional<Fault> fault);
  void PutImage(const std::string& name, std::vector<uint8_t> bytes);
  // Gives the install the player id (as a second device of that player).
  void LinkInstall(const std::string& installId, const std::string& pid);
  // Moves the stand-in's own clock (nonce lifetimes, competitions) on; the timestamp window keeps
  // real time.
  void AdvanceClock(std::chrono::seconds by);

  // Requests that reached the path, refused or not; unknown paths all count under "(other)".
  int RequestCount(const std::string& path) const;
  // Requests refused for their signature, timestamp or nonce.
  int refusals() const;
  // Nonces issued and not yet used or expired.
  int openNonces() const;
  std::optional<CloudSyncData> StoredSave(const std::string& app, const std::string& pid) const;

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };

  bool OpenDatabase(std::string* reason);
  void Handle(const httplib::Request& request, httplib::Response& response);
  Answer Route(const std::string& path, const httplib::Request& request);
  std::optional<std::string> CheckSignature(const httplib::Request& request) const;
  std::optional<std::string> CheckTimestamp(const httplib::Request& request) const;
  bool UseNonce(const std::string& nonce);
  std::string NewNonce();
  int64_t NowMs() const;
  std::string CountedPath(const std::string& path) const;
  std::optional<std::string> PidOf(const char* table, const std::string& id) const;
  void SetPidOf(const char* table, const std::string& id, const std::string& pid);
  std::optional<CloudSyncData> LoadSave(const std::string& app, const std::string& pid) const;
  bool StoreSave(const std::string& app, const std::string& pid, const CloudSyncData& data);
  Answer GetId(const httplib::Request& request);
  Answer GetSave(const httplib::Request& request);
  Answer UpdateSave(const httplib::Request& request);
  struct Competition {
    int32_t index = 0;
    int64_t startMs = 0;
    int64_t endMs = 0;
  };
  std::optional<Competition> CurrentCompetition(const std::string& app);
  Answer ActiveCompetition(const httplib::Request& request);

  Options options_;
  std::unique_ptr<ReadDeadlineServer> server_;
  std::unique_ptr<SqliteDatabase> db_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool hold_ = false;
  bool stopping_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> requestCounts_;
  int refusals_ = 0;
  std::chrono::seconds clockOffset_{0};
};
