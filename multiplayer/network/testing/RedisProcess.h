#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// A redis-server of the test's own on 127.0.0.1 and a free port, without persistence; stopped
// when this goes.
class RedisProcess {
 public:
  RedisProcess();
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  bool running() const { return pid_ > 0; }
  uint16_t port() const { return port_; }
  const std::string& error() const { return error_; }

  // Kills it (as a crash would) and starts it again on the same port, empty; false when it
  // does not come back.
  bool Restart();

  // A free TCP port of 127.0.0.1 (free when asked).
  static uint16_t FreePort();

 private:
  // Starts redis-server on port_; its pid, or -1.
  pid_t Launch();

  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string error_;
};
