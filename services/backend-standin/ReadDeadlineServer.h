#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>

// An HTTP server (cpp-httplib) that reads each request under one deadline for its request line,
// headers and body together: a client that trickles its bytes is cut off when the deadline
// passes, however often it sends. Each connection holds one worker while it is read and answered;
// the pool keeps `workers` and grows by one for a connection that finds none idle, up to
// `maxWorkers` (the extra ones leave once idle for a while), so slow clients take a worker each
// without making the others wait behind them until there are more than `maxWorkers` of them.
// One request per connection.
class ReadDeadlineServer : public httplib::Server {
 public:
  ReadDeadlineServer(std::chrono::milliseconds readDeadline, size_t workers, size_t maxWorkers);
  // Shuts every open connection (a stopping server waits on no client).
  void CutConnections();
  // After a bind: lets the system queue as many connections not yet accepted as it allows (the
  // library listens with a queue of 5, so a burst of clients would wait on dropped handshakes).
  void WidenListenQueue();

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::milliseconds readDeadline_;
  socket_t listening_ = INVALID_SOCKET;
  std::mutex mutex_;
  std::set<socket_t> open_;
};
