#include "services/backend-standin/ReadDeadlineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWriteTimeoutMs = 5000;

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text);
    port = ntohs(in.sin6_port);
  }
  ip = text;
}

// A socket whose reads all end by one deadline.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

  bool is_readable() const override { return have_ > used_ || Wait(POLLIN, RemainingMs()); }
  bool is_writable() const override { return Wait(POLLOUT, kWriteTimeoutMs); }

  ssize_t read(char* ptr, size_t size) override {
    if (used_ == have_) {
      if (!Wait(POLLIN, RemainingMs())) return -1;
      const ssize_t got = recv(sock_, buffer_, sizeof buffer_, 0);
      if (got <= 0) return got;
      have_ = static_cast<size_t>(got);
      used_ = 0;
    }
    const size_t n = std::min(size, have_ - used_);
    std::memcpy(ptr, buffer_ + used_, n);
    used_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
  }

  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, ip, port);
  }

  socket_t socket() const override { return sock_; }

 private:
  int RemainingMs() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
  }

  bool Wait(short events, int timeoutMs) const {
    pollfd entry{sock_, events, 0};
    return poll(&entry, 1, timeoutMs) > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
  }

  socket_t sock_;
  Clock::time_point deadline_;
  char buffer_[4096];
  size_t have_ = 0;
  size_t used_ = 0;
};

}  // namespace

ReadDeadlineServer::ReadDeadlineServer(std::chrono::milliseconds readDeadline, size_t workers)
    : readDeadline_(readDeadline) {
  // cpp-httplib takes and deletes the queue.
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

void ReadDeadlineServer::CutConnections() {
  std::lock_guard lock(mutex_);
  for (socket_t sock : open_) shutdown(sock, SHUT_RDWR);
}

bool ReadDeadlineServer::process_and_close_socket(socket_t sock) {
  {
    std::lock_guard lock(mutex_);
    open_.insert(sock);
  }
  DeadlineStream stream(sock, Clock::now() + readDeadline_);
  bool closed = false;
  const bool ok = process_request(stream, true, closed, nullptr);
  {
    std::lock_guard lock(mutex_);
    open_.erase(sock);
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return ok;
}
