#include "services/testing/LoopbackServer.h"

#include <chrono>

namespace services::testing {

Loopback::Loopback() {
  auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    const std::string path = request.path.substr(1);
    ++counts_[path];
    queries_[path] = Query(request.params.begin(), request.params.end());
    Reply reply{404, ""};
    if (auto it = replies_.find(path); it != replies_.end()) {
      reply = it->second;
    } else if (path == "client/nonce") {
      reply = {200, "n-" + std::to_string(++nonces_)};
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/octet-stream");
  };
  // One request a connection: a stop then waits for no idle connection.
  server_.set_keep_alive_max_count(1);
  server_.Get(".*", handle);
  server_.Post(".*", handle);
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Loopback::~Loopback() {
  server_.stop();
  thread_.join();
}

void Loopback::Answer(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

int Loopback::Count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

std::optional<std::string> Loopback::Value(const std::string& path, const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto query = queries_.find(path);
  if (query == queries_.end()) return std::nullopt;
  auto it = query->second.find(key);
  if (it == query->second.end()) return std::nullopt;
  return it->second;
}

}  // namespace services::testing
