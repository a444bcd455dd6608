#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "save/records/CloudSyncRecords.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// A local stand-in for the game's back end: an HTTP server (cpp-httplib) on 127.0.0.1 that keeps
// its state in memory and answers with record bytes. It checks the signature of every signed
// request (its "ap" and its "sig" over the path, the query, the body and the private key) and
// issues one-use nonces that the cloud-save requests must carry. One server serves any number of
// clients; installs can be linked to one player id so that two game folders share a cloud save.
//
// Endpoints (below the base address): "users/getId" (signed: installId, app, optional fbIdForApp
// and gId; a Pid), "client/nonce" (a nonce as text), "client/time" (milliseconds since 1970 as
// text), "cs/get" (signed, nonce; the stored CloudSyncData, with its snapshot id and GUID when
// addSnapshotInfo=true), "cs/update" (signed POST of the payload's Base64 text, nonce; stores it
// and answers with what is stored), "images/<name>" (a stored picture). Nothing else of the real
// back end (leaderboards, prizes, friends, messages, logins) is answered: those give 404.
//
// Refusals: 403 for a bad or missing signature or public key, 409 for an unknown or used nonce,
// 400 for missing or unreadable values, 404 for an unknown path or picture.
class BackendStandIn {
 public:
  struct Options {
    std::string privateKey;
    std::string publicKey;
    // 0 picks a free port.
    int port = 0;
  };

  // A fixed answer for one path, instead of the normal one.
  struct Fault {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };

  explicit BackendStandIn(Options options);
  ~BackendStandIn();
  BackendStandIn(const BackendStandIn&) = delete;
  BackendStandIn& operator=(const BackendStandIn&) = delete;

  // Binds 127.0.0.1 and serves on a thread of its own; false (with a reason) when the port cannot
  // be bound or no private key is set.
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

  // Requests that reached the path, refused or not.
  int RequestCount(const std::string& path) const;
  // Requests refused for their signature or nonce.
  int refusals() const;
  std::optional<CloudSyncData> StoredSave(const std::string& app, const std::string& pid) const;

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
  };

  void Handle(const httplib::Request& request, httplib::Response& response);
  Answer Route(const std::string& path, const httplib::Request& request);
  std::optional<std::string> CheckSignature(const httplib::Request& request) const;
  bool UseNonce(const std::string& nonce);
  std::string NewNonce();
  Answer GetId(const httplib::Request& request);
  Answer GetSave(const httplib::Request& request);
  Answer UpdateSave(const httplib::Request& request);

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool hold_ = false;
  bool stopping_ = false;
  std::map<std::string, Fault> faults_;
  std::map<std::string, std::vector<uint8_t>> images_;
  std::map<std::string, std::string> pidOfInstall_;
  std::map<std::string, std::string> pidOfSocialId_;
  std::set<std::string> nonces_;
  std::map<std::pair<std::string, std::string>, CloudSyncData> saves_;
  std::map<std::string, int> requestCounts_;
  int refusals_ = 0;
  int nextPid_ = 100001;
};
