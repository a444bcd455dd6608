#include "multiplayer/network/testing/RedisProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

uint16_t RedisProcess::FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

pid_t RedisProcess::Launch() {
  const std::string port = std::to_string(port_);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port", port.c_str(), "--save", "", "--appendonly",
           "no", "--loglevel", "warning", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return -1;
  // Up when it answers.
  for (int wait = 0; wait < 200; ++wait) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;
    redisContext* c = redisConnect("127.0.0.1", port_);
    const bool up = c && !c->err;
    if (c) redisFree(c);
    if (up) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

RedisProcess::RedisProcess() {
  for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
    port_ = FreePort();
    pid_ = Launch();
  }
  if (pid_ <= 0) error_ = "redis-server did not come up on 127.0.0.1";
}

bool RedisProcess::Restart() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The port may take a moment to be free again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    pid_ = Launch();
    if (pid_ > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = "redis-server did not come back on port " + std::to_string(port_);
  return false;
}

RedisProcess::~RedisProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}
