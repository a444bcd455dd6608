#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "save/records/ProtoSerializer.h"

namespace services::testing {

// A record's bytes as a text body.
template <class T>
std::string Bytes(const T& record) {
  const auto bytes = ProtoSerializer::Encode(record);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// An HTTP server on 127.0.0.1 with fixed answers per path; it counts the requests and keeps the
// query of the last one per path. "client/nonce" answers "n-1", "n-2", ... unless given an answer.
class Loopback {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };
  using Query = std::multimap<std::string, std::string>;

  Loopback();
  ~Loopback();
  Loopback(const Loopback&) = delete;
  Loopback& operator=(const Loopback&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void Answer(const std::string& path, Reply reply);
  int Count(const std::string& path) const;
  // The value of the key in the last query of the path; none when it was not sent.
  std::optional<std::string> Value(const std::string& path, const std::string& key) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> counts_;
  std::map<std::string, Query> queries_;
  int nonces_ = 0;
};

}  // namespace services::testing
