/*
 * Serves each accepted connection on one pool worker, for a single request whose reads share one
 * deadline. A worker runs process_and_close_socket, which wraps the socket in a DeadlineStream,
 * lets the library read and answer through it, then closes it. The set of open sockets, kept under
 * the server's mutex, lets CutConnections wake workers that are blocked on a client. The pool has
 * a mutex of its own for its queue, counts and thread lists.
 */
#include "services/backend-standin/ReadDeadlineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Applies to each wait for room to write, not to the whole answer; the read deadline doesn't limit
// writes.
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

  // One recv takes up to 4096 bytes and later calls are served from them, so the library's
  // byte-by-byte header reading doesn't cost a system call per byte. May return less than asked:
  // with 100 bytes buffered, a request for 4000 gets 100. Gives 0 when the peer has closed and -1
  // once the deadline passes.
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
    // May send only part; the count tells the caller. Without MSG_NOSIGNAL, writing to a client
    // that has gone would raise SIGPIPE and could end the process.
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
    // Never negative, since poll would take that as waiting forever.
    return static_cast<int>(std::max<long long>(0, left));
  }

  bool Wait(short events, int timeoutMs) const {
    pollfd entry{sock_, events, 0};
    // A hang-up or error counts as ready, so the following recv or send reports it at once.
    return poll(&entry, 1, timeoutMs) > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
  }

  socket_t sock_;
  Clock::time_point deadline_;
  char buffer_[4096];
  size_t have_ = 0;
  size_t used_ = 0;
};

// The server's task queue: `base` workers always, one more for a job that finds none idle up to
// `most`; a worker above the base that has been idle for kIdleExit leaves. Jobs run in the order
// they came.
class GrowingPool : public httplib::TaskQueue {
 public:
  static constexpr std::chrono::seconds kIdleExit{10};

  GrowingPool(size_t base, size_t most) : base_(std::max<size_t>(1, base)), most_(std::max(base_, most)) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < base_; ++i) StartWorker();
  }
  ~GrowingPool() override { shutdown(); }
  GrowingPool(const GrowingPool&) = delete;
  GrowingPool& operator=(const GrowingPool&) = delete;

  void enqueue(std::function<void()> job) override {
    std::lock_guard lock(mutex_);
    // These threads gave up the mutex before it could be taken here, so joining them under it
    // cannot deadlock.
    for (std::thread& gone : exited_) gone.join();
    exited_.clear();
    jobs_.push_back(std::move(job));
    // Compared with the queue's length because a woken worker counts as idle until it runs: with
    // one idle worker and two jobs queued, 1 < 2 starts another.
    if (idle_ < jobs_.size() && live_ < most_ && !stopping_) StartWorker();
    wake_.notify_one();
  }

  // Runs the jobs still queued, then ends every worker.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    wake_.notify_all();
    // No worker starts or leaves the lists once stopping.
    for (std::thread& worker : workers_) worker.join();
    for (std::thread& gone : exited_) gone.join();
  }

 private:
  using Worker = std::list<std::thread>::iterator;

  // Needs mutex_ held: the new thread blocks on it until its handle is stored in the list, so it
  // can't move an empty entry to exited_.
  void StartWorker() {
    workers_.emplace_back();
    const Worker self = std::prev(workers_.end());
    ++live_;
    *self = std::thread([this, self] { Work(self); });
  }

  void Work(Worker self) {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      const auto ready = [this] { return !jobs_.empty() || stopping_; };
      bool woke = true;
      if (live_ > base_) {
        woke = wake_.wait_for(lock, kIdleExit, ready);
      } else {
        wake_.wait(lock, ready);
      }
      --idle_;
      if (!woke) {
        // Checked again because several may time out together: with 34 live and a base of 32, two
        // leave and a third stays.
        if (live_ <= base_) continue;
        // Joined by the next job or the shutdown.
        --live_;
        exited_.splice(exited_.end(), workers_, self);
        return;
      }
      // Stopping ends a worker only once the queue is empty, so queued jobs still run.
      if (jobs_.empty()) return;  // stopping
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t base_;
  const size_t most_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::list<std::thread> workers_;
  std::list<std::thread> exited_;
  size_t live_ = 0;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace

ReadDeadlineServer::ReadDeadlineServer(std::chrono::milliseconds readDeadline, size_t workers, size_t maxWorkers)
    : readDeadline_(readDeadline) {
  // cpp-httplib takes and deletes the queue.
  new_task_queue = [workers, maxWorkers] { return new GrowingPool(workers, maxWorkers); };
  // Called on the listening socket only, before its bind.
  set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listening_ = sock;
  });
}

void ReadDeadlineServer::WidenListenQueue() {
  // Listening again on a listening socket only changes its queue.
  if (listening_ != INVALID_SOCKET) ::listen(listening_, SOMAXCONN);
}

void ReadDeadlineServer::CutConnections() {
  std::lock_guard lock(mutex_);
  // Only shut down, not closed: the worker still owns the descriptor, and its pending poll
  // returns.
  for (socket_t sock : open_) shutdown(sock, SHUT_RDWR);
}

bool ReadDeadlineServer::process_and_close_socket(socket_t sock) {
  {
    std::lock_guard lock(mutex_);
    open_.insert(sock);
  }
  // The deadline starts when a worker takes the connection; time spent queued doesn't count.
  DeadlineStream stream(sock, Clock::now() + readDeadline_);
  bool closed = false;
  const bool ok = process_request(stream, true, closed, nullptr);
  {
    std::lock_guard lock(mutex_);
    // Removed before the close, as the system may then reuse the number for a new connection.
    open_.erase(sock);
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return ok;
}
