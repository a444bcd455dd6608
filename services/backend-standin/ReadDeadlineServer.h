#pragma once

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>

// An HTTP server (cpp-httplib) that reads each request under one deadline for its request line,
// headers and body together: a client that trickles its bytes is cut off when the deadline
// passes, however often it sends, and holds one worker of a pool that is larger than a handful of
// such clients, so it never stalls the others. One request per connection.
class ReadDeadlineServer : public httplib::Server {
 public:
  ReadDeadlineServer(std::chrono::milliseconds readDeadline, size_t workers);
  // Shuts every open connection (a stopping server waits on no client).
  void CutConnections();

 private:
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::milliseconds readDeadline_;
  std::mutex mutex_;
  std::set<socket_t> open_;
};
