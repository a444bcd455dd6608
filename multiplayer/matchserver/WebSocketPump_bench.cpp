// The connection's pumps on loopback at a 60 Hz frame loop, against an echo server on its own
// thread, plain and over TLS. Every frame the loop queues one 256-byte record with SendWrite,
// steps the engine, takes the echoed records and sleeps to the next 1/60 s tick. Counters: the
// engine frames and the records the write pump sent per second (the reference is the frame rate
// measured in the same run: the pump takes a record one frame after the previous one completed,
// so it sends at most one every other frame), and the hand-over delay from the I/O thread's
// receipt of an echo to the main thread's FillAndClearMessages, as a share of the 1/60 s frame.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "multiplayer/match-server/TestCertificate.h"
#include "multiplayer/matchserver/WebSocketConnection.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Steady = std::chrono::steady_clock;
using matchserver::WebSocketConnection;

constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr int kFrames = 240;  // 4 s of frames per iteration

// Echoes every frame of one connection back as it came, until the connection ends.
class EchoServer {
 public:
  explicit EchoServer(const TestCertificate* certificate)
      : acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)) {
    if (certificate) {
      tls_.emplace(ssl::context::tls_server);
      tls_->use_certificate_chain(net::buffer(certificate->certificatePem));
      tls_->use_private_key(net::buffer(certificate->privateKeyPem), ssl::context::pem);
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~EchoServer() {
    beast::error_code ignored;
    acceptor_.close(ignored);
    if (thread_.joinable()) thread_.join();
  }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }

 private:
  template <typename Stream>
  static void Echo(Stream& ws) {
    beast::error_code ec;
    ws.accept(ec);
    beast::flat_buffer buffer;
    while (!ec) {
      ws.read(buffer, ec);
      if (ec) break;
      ws.binary(ws.got_binary());
      ws.write(buffer.data(), ec);
      buffer.consume(buffer.size());
    }
  }
  void Serve() {
    beast::error_code ec;
    tcp::socket socket(io_);
    acceptor_.accept(socket, ec);
    if (ec) return;
    if (!tls_) {
      websocket::stream<tcp::socket> ws(std::move(socket));
      return Echo(ws);
    }
    websocket::stream<ssl::stream<tcp::socket>> ws(std::move(socket), *tls_);
    ws.next_layer().handshake(ssl::stream_base::server, ec);
    if (!ec) Echo(ws);
  }

  net::io_context io_;
  tcp::acceptor acceptor_;
  std::optional<ssl::context> tls_;
  std::thread thread_;
};

// Argument 0: plain ws://; 1: wss:// with the server's certificate checked.
void BM_PumpAt60Hz(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const bool secure = state.range(0) == 1;
  engine::Runtime::Reset();
  const TestCertificate certificate = TestCertificate::Make({"127.0.0.1"});
  WebSocketConnection::SetTrustedCertificates(secure ? certificate.certificatePem : std::string());
  auto server = std::make_unique<EchoServer>(secure ? &certificate : nullptr);
  engine::Ref<WebSocketConnection> connection = WebSocketConnection::Create();
  connection->Connect(std::string(secure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(server->port()) + "/");
  for (int i = 0; i < 600 && connection->state() == WebSocketConnection::State::Connecting; ++i) {
    engine::Runtime::Step(1.0f / 60.0f);
    std::this_thread::sleep_for(kFrame);
  }
  if (connection->state() != WebSocketConnection::State::Connected) {
    state.SkipWithError("the connection did not open");
    return;
  }
  int64_t frames = 0, sent = 0, failed = 0;
  double seconds = 0;
  std::vector<double> handover;
  std::vector<matchserver::WebSocketRecMessage> received;
  for (auto _ : state) {
    const auto start = Steady::now();
    auto tick = start;
    for (int f = 0; f < kFrames; ++f) {
      matchserver::WebSocketSendMessage message;
      message.byteData = std::vector<uint8_t>(256, static_cast<uint8_t>(f));
      message.onSent = [&](bool ok) { ++(ok ? sent : failed); };
      connection->SendWrite(std::move(message));
      engine::Runtime::Step(1.0f / 60.0f);
      connection->FillAndClearMessages(received);
      const auto now = WebSocketConnection::Now();
      for (const auto& record : received) {
        handover.push_back(std::chrono::duration<double>(now - record.time).count() /
                           std::chrono::duration<double>(kFrame).count());
      }
      ++frames;
      tick += kFrame;
      std::this_thread::sleep_until(tick);
    }
    seconds += std::chrono::duration<double>(Steady::now() - start).count();
  }
  connection->DestroyConnection();
  engine::Runtime::Reset();
  server.reset();
  WebSocketConnection::SetTrustedCertificates("");
  if (failed > 0) state.SkipWithError("a send failed");
  std::sort(handover.begin(), handover.end());
  const auto at = [&](double share) {
    return handover.empty() ? 0.0
                            : handover[std::min(handover.size() - 1, static_cast<size_t>(share * handover.size()))];
  };
  double mean = 0;
  for (double h : handover) mean += h;
  state.counters["frames_per_s"] = frames / seconds;
  state.counters["sent_per_s"] = sent / seconds;
  state.counters["sent_per_frame"] = frames > 0 ? static_cast<double>(sent) / frames : 0;
  state.counters["handover_mean_of_frame"] = handover.empty() ? 0 : mean / handover.size();
  state.counters["handover_p99_of_frame"] = at(0.99);
  state.counters["handover_worst_of_frame"] = handover.empty() ? 0 : handover.back();
  state.counters["echoes"] = static_cast<double>(handover.size());
}
BENCHMARK(BM_PumpAt60Hz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
