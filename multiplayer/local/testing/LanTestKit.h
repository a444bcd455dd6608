#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

namespace lan_testing {

// A UDP socket bound to an address and port for a test; closed with the object.
class TakenPort {
 public:
  TakenPort(uint32_t address, int port) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(address);
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  }
  ~TakenPort() { ::close(fd_); }
  TakenPort(const TakenPort&) = delete;
  TakenPort& operator=(const TakenPort&) = delete;
  bool bound() const { return bound_; }

 private:
  int fd_ = -1;
  bool bound_ = false;
};

constexpr uint32_t kLoopback = 0x7F000001u;
constexpr uint32_t kLoopbackBroadcast = 0x7FFFFFFFu;

// The first port of 11 in a row that are free on 127.0.0.1 and on the loopback broadcast
// address, so a test's links meet nobody else's.
inline int FreePortRange() {
  std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int base = 20000 + static_cast<int>(random() % 4000) * 10;
    bool free = true;
    for (int p = base; p <= base + ZbUDPNetworkServer::maxNumberOfPortsToCheck && free; ++p) {
      TakenPort unicast(kLoopback, p);
      TakenPort broadcast(kLoopbackBroadcast, p);
      free = unicast.bound() && broadcast.bound();
    }
    if (free) return base;
  }
  return 0;
}

// A link on loopback: 127.0.0.1 beside the loopback broadcast address, from the test's port range.
inline engine::Ref<ZbUDPNetworkServer> MakeLink(const char* name, int firstPort, bool start = true) {
  auto link = engine::GameObject::Create(name)->AddComponent<ZbUDPNetworkServer>();
  link->listenAddress = ZbIPAddress::Loopback();
  link->broadcastAddress = ZbIPAddress{kLoopbackBroadcast};
  link->firstPort = firstPort;
  link->appName = "Demo";
  if (start) link->StartServer();
  return link;
}

// Frames of 1/60 s, each a little later on the wall clock so datagrams arrive.
inline void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine::Runtime::Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

}  // namespace lan_testing
