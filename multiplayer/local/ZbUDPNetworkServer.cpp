/*
 * Runs the UDP end of the local link: it binds the first free port of a range, reads datagrams
 * without blocking and hands them to the registered handlers. Update drives it once a frame, first
 * receiving, then continuing queued broadcasts, then ticking the handlers. Callbacks may add or
 * remove handlers or close the sockets, so the loops work on copies or compare socketCloses_
 * before they go on. Sends and broadcasts leave through the main socket; the second socket only
 * listens, and exists only when the server is bound to a single address.
 */
#include "multiplayer/local/ZbUDPNetworkServer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/backend/ZbServerConstants.h"

namespace {

// Addresses and ports are kept in host byte order in this code; the socket calls want network
// order, so both are swapped here.
sockaddr_in SocketAddress(ZbIPAddress address, int32_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(address.ipAddress);
  return a;
}

int OpenSocket() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return fd;
  const int on = 1;
  // With address reuse off, binding a port that another socket holds fails, which is how
  // StartServer knows to try the next one.
  const int off = 0;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &off, sizeof off);
  return fd;
}

bool BindTo(int fd, ZbIPAddress address, int32_t port) {
  const sockaddr_in a = SocketAddress(address, port);
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

}  // namespace

// A handler that belongs to no server accepts nothing; otherwise the application names must be
// equal.
bool MessageHandler::CanAcceptMessage(const UDPMessageBase& message) const {
  return server && message.app == server->appName;
}

std::vector<uint8_t> MessageHandler::Bytes(UDPMessageBase& message) const {
  // Writes the server's name into the caller's message, because the receiving side matches on it
  // in CanAcceptMessage.
  if (server) message.app = server->appName;
  return message.SerializeToBytes();
}

void ZbUDPNetworkServer::Awake() {
  if (const auto text = engine::CommandLine::Option("lan-address")) {
    // Text that does not parse leaves the address as it was.
    if (const auto address = ZbIPAddress::Parse(*text)) listenAddress = *address;
  }
  if (const auto text = engine::CommandLine::Option("lan-broadcast")) {
    if (const auto address = ZbIPAddress::Parse(*text)) broadcastAddress = *address;
  }
}

void ZbUDPNetworkServer::StartServer() {
  // Makes a second start possible: the old sockets, port and queued broadcasts are dropped first.
  CloseSockets();
  if (appName.empty()) {
    if (const auto constants = ZbServerConstants::instance()) appName = constants->appName;
  }
  // Collects this machine's IPv4 addresses so that IsOwn can recognise the server's own broadcasts
  // when they come back.
  localAddresses_ = {ZbIPAddress::Loopback(), listenAddress};
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
      if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
      const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
      localAddresses_.push_back({ntohl(in->sin_addr.s_addr)});
    }
    ::freeifaddrs(list);
  }
  socket_ = OpenSocket();
  if (socket_ < 0) {
    engine::Log::Error(std::string("exception: no socket: ") + std::strerror(errno));
  } else {
    bool bound = false;
    // The upper end is included: with firstPort 7000 and maxNumberOfPortsToCheck 10, ports 7000 to
    // 7010 are tried, eleven in all.
    for (int32_t port = firstPort; port <= firstPort + maxNumberOfPortsToCheck && !bound; ++port) bound = Bind(port);
    if (bound) {
      engine::Log::Info("listening at: " + localEndPoint()->ToString());
    } else {
      // Port 0 stands for not bound: localEndPoint is then empty and DoReceieveMessages returns at
      // once.
      port_ = 0;
      engine::Log::Info("Didn't find available port");
    }
  }
  currentId = engine::Random::Range(1, 1000);
}

bool ZbUDPNetworkServer::Bind(int32_t port) {
  if (!BindTo(socket_, listenAddress, port)) return false;
  if (!(listenAddress == ZbIPAddress::Any())) {
    // A socket bound to one address hears no broadcast: a second one on the broadcast address.
    const int fd = OpenSocket();
    // Both sockets must get the same port, since peers send their broadcasts and their direct
    // messages to one port number.
    if (fd < 0 || !BindTo(fd, broadcastAddress, port)) {
      if (fd >= 0) ::close(fd);
      // The first socket is bound now: start again with a fresh one.
      ::close(socket_);
      socket_ = OpenSocket();
      return false;
    }
    broadcastSocket_ = fd;
  }
  port_ = port;
  return true;
}

std::optional<ZbIPEndPoint> ZbUDPNetworkServer::localEndPoint() const {
  if (socket_ < 0 || port_ == 0) return std::nullopt;
  return ZbIPEndPoint{listenAddress, port_};
}

void ZbUDPNetworkServer::CloseSockets() {
  if (socket_ >= 0) ::close(socket_);
  if (broadcastSocket_ >= 0) ::close(broadcastSocket_);
  socket_ = broadcastSocket_ = -1;
  // Counted rather than judged by descriptor, as a socket opened right afterwards may get the same
  // number. Drain compares this count to notice a close made by a handler.
  ++socketCloses_;
  port_ = 0;
  broadcasts_.clear();
}

void ZbUDPNetworkServer::EndServer() {
  broadcasts_.clear();
  // The list is emptied before the callbacks, so a handler that calls RemoveHandler from its
  // callback finds nothing, while this copy keeps the handlers alive. The sockets close only
  // afterwards, so a handler can still send a last message.
  const std::vector<std::shared_ptr<MessageHandler>> removed = std::move(handlers);
  handlers.clear();
  const engine::Ref<ZbUDPNetworkServer> self(this);
  for (const auto& handler : removed) handler->OnRemovedFromServer(self);
  CloseSockets();
}

void ZbUDPNetworkServer::AddHandler(std::shared_ptr<MessageHandler> handler) {
  if (!handler) return;
  // Listed before the callback, so the handler can already be found while it runs. Nothing checks
  // for duplicates: a handler added twice is listed twice, and RemoveHandler takes out one entry.
  handlers.push_back(handler);
  handler->OnAddedToServer(engine::Ref<ZbUDPNetworkServer>(this));
}

void ZbUDPNetworkServer::RemoveHandler(const MessageHandler* handler) {
  const auto found =
      std::find_if(handlers.begin(), handlers.end(), [handler](const auto& h) { return h.get() == handler; });
  if (found == handlers.end()) return;
  // Holds the handler through its callback, as the list may have had the last reference.
  const std::shared_ptr<MessageHandler> kept = *found;
  handlers.erase(found);
  kept->OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer>(this));
}

MessageHandler* ZbUDPNetworkServer::FindMessageHandlerForMessage(const UDPMessageBase& message) const {
  // The first handler that accepts gets the message, so the order of adding decides between two
  // that would.
  for (const auto& handler : handlers) {
    if (handler->CanAcceptMessage(message)) return handler.get();
  }
  return nullptr;
}

bool ZbUDPNetworkServer::SendMessage(ZbIPAddress destination, int32_t port, std::span<const uint8_t> bytes) {
  if (socket_ < 0) return false;
  const sockaddr_in to = SocketAddress(destination, port);
  const ssize_t sent =
      ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (sent < 0) {
    engine::Log::Info("Sock Error Code " + std::to_string(errno));
    engine::Log::Error(std::string("send to ") + destination.ToString() + ":" + std::to_string(port) +
                       " failed: " + std::strerror(errno));
    return false;
  }
  ++counts.sent;
  return true;
}

void ZbUDPNetworkServer::SendBroadcast(std::vector<uint8_t> bytes) {
  // Goes behind broadcasts still waiting; the call below sends at once as much as the socket
  // takes.
  broadcasts_.push_back({std::move(bytes), firstPort});
  DoBroadcastMessage();
}

void ZbUDPNetworkServer::DoBroadcastMessage() {
  while (!broadcasts_.empty() && socket_ >= 0) {
    Broadcast& run = broadcasts_.front();
    // One copy goes to each port a server may have bound. nextPort stays in the queue entry, so a
    // run stopped by a full socket buffer resumes at the port that was not sent.
    while (run.nextPort <= firstPort + maxNumberOfPortsToCheck) {
      const sockaddr_in to = SocketAddress(broadcastAddress, run.nextPort);
      const ssize_t sent =
          ::sendto(socket_, run.bytes.data(), run.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the next frame goes on
      if (sent < 0) {
        engine::Log::Info("Sock Error Code " + std::to_string(errno));
        engine::Log::Error("broadcast to port " + std::to_string(run.nextPort) + " failed: " + std::strerror(errno));
      } else {
        ++counts.sent;
      }
      // Also reached after a failure other than a full buffer, so one bad port is logged and
      // passed over instead of holding up the queue.
      ++run.nextPort;
    }
    broadcasts_.pop_front();
  }
}

bool ZbUDPNetworkServer::IsOwn(ZbIPEndPoint source) const {
  // The port must match as well, so another server on this machine, on a different port, is still
  // heard.
  if (port_ == 0 || source.Port != port_) return false;
  return std::any_of(localAddresses_.begin(), localAddresses_.end(),
                     [&](const ZbIPAddress& a) { return a == source.Address; });
}

void ZbUDPNetworkServer::HandleDatagram(std::span<const uint8_t> bytes, ZbIPEndPoint source) {
  try {
    if (IsOwn(source)) {
      ++counts.own;
      return;
    }
    // One message is reused for every datagram to keep its buffers; its contents last only until
    // the next one is read.
    UDPMessageBase& message = received_;
    UDPMessageBase::ReadDatagram(bytes, message);
    message.senderAddress = source.Address;
    message.senderPort = source.Port;
    MessageHandler* handler = FindMessageHandlerForMessage(message);
    if (handler == nullptr) {
      ++counts.refused;
      return;
    }
    ++counts.received;
    handler->OnMessageReceived(message);
  } catch (const std::exception& e) {
    ++counts.refused;
    engine::Log::Error(std::string("exception: ") + e.what() + " (from " + source.ToString() + ")");
  }
}

// Buffers for reading up to 16 datagrams with one system call, 16 * 1025 = 16400 bytes, kept
// between frames. The headers point into the other arrays, and Ready sets them again before each
// read because the call overwrites the address lengths.
struct ZbUDPNetworkServer::Batch {
  static constexpr int kSize = 16;
  static constexpr size_t kStride = UDPMessageBase::kMaxDatagramBytes + 1;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kStride * kSize);
  std::array<sockaddr_in, kSize> sources{};
  std::array<iovec, kSize> vectors{};
  std::array<mmsghdr, kSize> headers{};

  // The headers a read fills, reset for the next one.
  mmsghdr* Ready() {
    for (int i = 0; i < kSize; ++i) {
      vectors[i] = {bytes.data() + kStride * static_cast<size_t>(i), kStride};
      headers[i] = {};
      headers[i].msg_hdr.msg_name = &sources[i];
      headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
      headers[i].msg_hdr.msg_iov = &vectors[i];
      headers[i].msg_hdr.msg_iovlen = 1;
    }
    return headers.data();
  }
};

// Both are defined here because destroying batch_ needs the complete Batch, which only this file
// has.
ZbUDPNetworkServer::ZbUDPNetworkServer() = default;
ZbUDPNetworkServer::~ZbUDPNetworkServer() = default;

// Reads until the socket is empty, the budget is used up or the sockets are closed, and returns
// how many datagrams it took, refused ones included. A budget of 40 is read as 16, 16 and 8.
int ZbUDPNetworkServer::Drain(int fd, int budget) {
  if (!batch_) batch_ = std::make_unique<Batch>();
  Batch& batch = *batch_;
  const int64_t opened = socketCloses_;
  int handled = 0;
  while (handled < budget && opened == socketCloses_) {
    const int wanted = std::min(Batch::kSize, budget - handled);
    // One call reads what waits, up to a batch; a short batch means the socket is empty.
    const int n = ::recvmmsg(fd, batch.Ready(), static_cast<unsigned>(wanted), MSG_TRUNC | MSG_DONTWAIT, nullptr);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK)
        engine::Log::Error(std::string("exception: ") + std::strerror(errno));
      break;
    }
    for (int i = 0; i < n; ++i) {
      // A handler may have closed the sockets: the rest of the batch goes with them.
      if (opened != socketCloses_) return handled;
      ++handled;
      const sockaddr_in& from = batch.sources[i];
      // With MSG_TRUNC this is the datagram's real length, which may exceed its buffer. The check
      // below must therefore come before the span is made.
      const size_t size = batch.headers[i].msg_len;
      const ZbIPEndPoint source{{ntohl(from.sin_addr.s_addr)}, ntohs(from.sin_port)};
      if (size > UDPMessageBase::kMaxDatagramBytes) {
        ++counts.refused;
        engine::Log::Error("exception: oversized datagram of " + std::to_string(size) + " bytes (from " +
                           source.ToString() + ")");
        continue;
      }
      HandleDatagram(std::span<const uint8_t>(static_cast<const uint8_t*>(batch.vectors[i].iov_base), size), source);
    }
    if (n < wanted) break;
  }
  return handled;
}

void ZbUDPNetworkServer::DoReceieveMessages() {
  if (socket_ < 0 || port_ == 0) return;
  // One socket: a single read, which also tells that nothing waits.
  if (broadcastSocket_ < 0) {
    Drain(socket_, kMaxDatagramsPerFrame);
    return;
  }
  // Two: one call asks both whether anything waits, so an idle frame costs a single call.
  std::array<pollfd, 2> waiting{{{socket_, POLLIN, 0}, {broadcastSocket_, POLLIN, 0}}};
  const int64_t opened = socketCloses_;
  if (::poll(waiting.data(), waiting.size(), 0) <= 0) return;
  int handled = 0;
  if (waiting[0].revents != 0) handled = Drain(socket_, kMaxDatagramsPerFrame);
  // The second socket gets what the first left of the frame's budget. It is skipped if a handler
  // closed the sockets meanwhile, since the poll result then belongs to sockets that are gone.
  if (waiting[1].revents != 0 && opened == socketCloses_) Drain(broadcastSocket_, kMaxDatagramsPerFrame - handled);
}

void ZbUDPNetworkServer::Update() {
  DoReceieveMessages();
  DoBroadcastMessage();
  // Handlers may remove themselves (or others) from their timers.
  ticking_ = handlers;
  const float seconds = engine::Time::unscaledDeltaTime();
  for (const auto& handler : ticking_) {
    // A handler removed earlier in this loop is still in the copy but no longer in handlers, so it
    // is skipped. One added during the loop gets its first tick in the next frame.
    if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) handler->Tick(seconds);
  }
  // Lets go of the extra references, so removed handlers are not kept alive until the next frame.
  ticking_.clear();
}

void ZbUDPNetworkServer::OnDestroy() {
  EndServer();
  BehaviourSingleton<ZbUDPNetworkServer>::OnDestroy();
}
