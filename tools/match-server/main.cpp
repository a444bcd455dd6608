// The test-only match server program: match-server --port=N [--host=127.0.0.1] [--silent]
// [--error-answers] [--turns=N]. Its rooms play a scripted bocce match. Runs until stopped.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "models/bocce/BocceModelTypes.h"
#include "multiplayer/match-server/MatchTestServer.h"
#include "multiplayer/matchserver/ZbServTypes.h"
#include "tools/match-server/BocceTestGame.h"

namespace {

// The signal handlers do nothing but set this flag; volatile sig_atomic_t is the type the language
// allows a handler to write.
volatile std::sig_atomic_t stop = 0;

// Accepts plain digits only, so a sign or a space fails. The limit of nine digits keeps the
// largest value, 999999999, inside a 32-bit int, and out keeps its old value on failure.
bool Number(std::string_view text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Types are registered before the server starts, since its games encode and decode through
  // ProtoSerializer.
  ProtoSerializer::AddTypes(&ZbServ::AddZbServTypes);
  ProtoSerializer::AddTypes(&bocce::AddBocceModelTypes);
  MatchTestServerOptions options;
  int turns = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const size_t eq = arg.find('=');
    const std::string_view key = arg.substr(0, eq);
    // Without '=' the key is the whole argument and the value is empty, so --silent passes while
    // --silent=1 ends as a bad option.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : arg.substr(eq + 1);
    int n = 0;
    bool ok = true;
    if (key == "--port") {
      ok = Number(value, n) && n <= 65535;
      // A number above 65535 is cut short here, but ok is already false and the program exits
      // before the port is used.
      options.port = static_cast<uint16_t>(n);
    } else if (key == "--host") {
      options.host = std::string(value);
    } else if (key == "--silent" && value.empty()) {
      options.silent = true;
    } else if (key == "--error-answers" && value.empty()) {
      options.errorAnswers = true;
    } else if (key == "--turns") {
      ok = Number(value, turns) && turns > 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "Unknown or bad option: " << arg << "\n";
      return 2;
    }
  }
  options.makeGame = [turns] { return std::make_unique<BocceTestGame>(2, turns); };
  MatchTestServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::cerr << error << "\n";
    return 1;
  }
  // std::endl flushes, so a program reading this output through a pipe gets the address at once.
  std::cout << "Match server on " << server.address() << std::endl;
  std::signal(SIGINT, [](int) { stop = 1; });
  std::signal(SIGTERM, [](int) { stop = 1; });
  while (!stop) pause();
  server.Stop();
  return 0;
}
